#pragma once
// A pendulum (a log or a blade on a rope) that swings between -angle and +angle for good, set
// going at start or by the first hit, which swings it away from the side it came from.
#include <memory>
#include <vector>

#include "core/ICanTakeDamage.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
struct Material;
}  // namespace engine

namespace game {

enum class StartRotate { AutoRotate = 0, HitToRotate = 1 };
enum class StartDirection { Left = 0, Right = 1 };

class SmartRotationObject : public engine::Component, public ICanTakeDamage {
 public:
  Clip soundHit;
  StartRotate startAction = StartRotate::AutoRotate;
  StartDirection startDirection = StartDirection::Right;
  bool disableColliderWhenWork = false;
  float angle = 45.0f;
  float speed = 1.0f;  // degrees per second
  float easeAmount = 0.0f;
  float from = 0.0f;
  float to = 0.0f;
  float percentBetweenWaypoints = 0.0f;
  bool isWorking = false;
  bool drawLine = false;
  std::vector<engine::Ref<engine::SceneObject>> objectLocalWaypoints;
  float lineWidth = 0.2f;
  std::shared_ptr<engine::Material> lineMat;
  float offsetLineZ = -1.0f;
  engine::Ref<engine::LineRenderer> lineRen;

  static void DeclareFields(engine::Fields<SmartRotationObject>& f);
  static void DeclareMethods(engine::Methods<SmartRotationObject>& m);

  void OnFirstFrame() override;
  void OnFrame() override;

  void Work(StartDirection moveDirection);
  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;

 private:
  void Begin();
  void FollowLine();
};

}  // namespace game
