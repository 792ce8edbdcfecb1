#pragma once
// A sign that teaches a control. It fades in when the hero comes near and shows its tip (the
// touch tip, or the keys when the keyboard or a controller is in use); the control it teaches
// stays hidden until the hero first reaches it. It can keep a helper pickup at hand while the hero
// is near.
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ItemType;

enum class SetButton { None = 0, Jump = 1, Weapon = 2, Dash = 3 };
enum class DetectZone { Circle = 0, Box = 1 };

class InformationSign : public engine::Component {
 public:
  SetButton activeButton = SetButton::None;
  DetectZone detectZone = DetectZone::Circle;
  float radius = 1.0f;
  float detectHigh = 3.0f;  // box height; the box is 1 wide
  Clip sound;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::SceneObject> inforContainer;
  engine::Color oriColor = engine::Color::White();
  engine::Color colorTransparent = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
  bool playerInArea = false;
  engine::Ref<engine::SceneObject> mobileTut;
  engine::Ref<engine::SceneObject> windowsTut;
  bool spawnItem = false;
  engine::Ref<ItemType> item;
  float spawnDelay = 2.0f;
  engine::vec2 localOffset{0.0f, 0.5f};
  engine::vec2 forceSpawn{0.0f, 3.0f};  // kept for the level files; the push is fixed
  engine::Ref<ItemType> currentItemAvailable;
  bool isSpawning = false;

  static void DeclareFields(engine::Fields<InformationSign>& f);
  static void DeclareMethods(engine::Methods<InformationSign>& m);

  void OnFirstFrame() override;

  void CheckPlayerInRange();
  void SpawnDartHelperInvoke();

 private:
  bool HeroInRange() const;
  void TurnControl(bool on);
  void ShowTipForInput();
};

}  // namespace game
