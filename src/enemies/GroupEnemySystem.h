#pragma once
// An ambush zone: groups of enemies wait frozen in the level until the hero walks in. Play then
// pauses while the camera glances at what is coming, with a warning sign and a siren; the
// enemies wake all at once or group by group in a set order, each next group when the current
// one is gone; when the last is gone a "clean" sign shows and the hero may get the level's key.
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "enemies/GroupMiniEnemy.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

namespace game {

class CameraFollow;

enum class SHOWENEMYTYPE : int32_t { ShowAll = 0, OneByOne = 1 };
enum class GETKEYTYPE : int32_t { KEY = 0, NOKEY = 1 };

class GroupEnemySystem : public engine::Component {
 public:
  SHOWENEMYTYPE showEnemyType = SHOWENEMYTYPE::ShowAll;
  bool isWorked = false;
  std::vector<GroupMiniEnemy> EnemyGroup;
  std::vector<int> showOrderGroup;  // 1-based group numbers
  bool sendMessage = false;
  std::string trySendAMessage = "Play";
  int currentGroup = 0;
  Clip soundShowUp;
  Clip soundWarning;
  Clip soundClean;
  Clip soundGetKey;
  engine::Ref<engine::AudioSource> soundWarningScr;
  engine::Ref<engine::SceneObject> targetCameraLook;  // none: the zone itself
  bool isCameraLooking = false;
  engine::Ref<CameraFollow> mainCamera;
  engine::vec3 mainCameraStartPoint{0.0f};
  float moveCameraPercent = 0.0f;
  bool moveCameraToTarget = true;
  float moveCameraSpeed = 5.0f;
  GETKEYTYPE getKeyType = GETKEYTYPE::KEY;
  std::vector<engine::Ref<engine::Component>> listMono;
  std::vector<engine::Ref<engine::SceneObject>> listEnemyNeedKill;
  bool isFinishUse = false;
  engine::Ref<engine::SceneObject> lastEnemyPosition;
  bool isShowingNextGroup = false;

  static constexpr const char* kWrongOrder = "WRONG SET ORDER, MUST LOWER THAN OR EQUAL ENEMY GROUP NUMBER";

  static void DeclareFields(engine::Fields<GroupEnemySystem>& f);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;

  engine::Routine ShowNextGroup();
  void ShowAllEnemy();
  void KillTheLastEnemyEvent();

  // The components the zone switches off to freeze an enemy: its behaviours, not its body,
  // shape, picture, animation or sound.
  static bool IsBehaviour(const engine::Component& c);

 private:
  engine::Routine SetUpCo();
  engine::Routine EnterCo();
  void Glance();
  void Watch();
  void Wake(engine::SceneObject& enemy);
  void ActivateGroup(int number);
  engine::vec3 LookPoint() const;
  bool entered_ = false;
};

}  // namespace game
