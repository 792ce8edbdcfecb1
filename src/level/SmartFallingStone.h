#pragma once
// A boulder that, on its first impact, throws up dust, shakes the screen, and starts rolling to
// the right; the rolling-stone warning goes away then.
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class RigidBody;
}

namespace game {

class SmartFallingStone : public engine::Component {
 public:
  engine::Ref<engine::RigidBody> rig;
  float torgeForce = 100.0f;
  engine::vec2 addForcePosition{0.0f, 0.5f};
  bool isWorked = false;
  engine::Ref<engine::SceneObject> hitGroundFX;  // a pooled template
  Clip soundHitGround;
  bool playEarthQuakeOnHit = true;
  float _eqTime = 0.1f;
  float _eqSpeed = 60.0f;
  float _eqSize = 1.0f;

  static void DeclareFields(engine::Fields<SmartFallingStone>& f);

  void OnCreate() override;
  void OnCollisionEnter(const engine::Collision& c) override;
};

}  // namespace game
