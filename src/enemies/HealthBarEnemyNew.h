#pragma once
// The small health bar floating over an enemy. It is an object of its own that follows its
// target; it shows fully for showTime seconds after each change, then fades out over hideSpeed
// seconds, and it is removed when the health it shows runs out.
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

class HealthBarEnemyNew : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> healthBar;  // the fill's pivot at its left edge; x scale = fill
  float showTime = 1.0f;
  float hideSpeed = 0.5f;  // seconds the fade-out takes
  engine::Ref<engine::SpriteRenderer> backgroundImage;
  engine::Ref<engine::SpriteRenderer> barImage;
  engine::Color oriBGImage = engine::Color::White();
  engine::Color oriBarImage = engine::Color::White();
  engine::Ref<engine::SceneObject> target;
  engine::vec3 offset{0.0f};

  static void DeclareFields(engine::Fields<HealthBarEnemyNew>& f);
  static void DeclareMethods(engine::Methods<HealthBarEnemyNew>& m);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void Init(engine::SceneObject* target, engine::vec3 offset);
  // A bar for `target` from the "HealthBar" resource, floating at `offset`; null (reported once)
  // when the template is missing or carries no bar.
  static HealthBarEnemyNew* CreateFor(engine::SceneObject& target, engine::vec2 offset);
  // Shows `fraction` of a full bar; 0 or less removes the bar.
  void UpdateValue(float fraction);
  void HideBar();
  // The fill shown now (the fill pivot's horizontal scale).
  float Fill() const;

 private:
  void SetFill(float fraction);
  bool shown_ = false;  // UpdateValue ran before the first frame
};

}  // namespace game
