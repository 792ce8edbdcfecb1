#pragma once
// A fire jet: every few seconds it bursts into a column of flame, and its animation's last frame
// puts it out again. A hero standing in the flame while it burns is hurt once per burst.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

class FlameFire : public engine::Component {
 public:
  float fireRate = 3.0f;
  int damageToPlayer = 50;
  engine::Ref<engine::Animator> anim;
  bool isFiring = false;

  static void DeclareFields(engine::Fields<FlameFire>& f);
  static void DeclareMethods(engine::Methods<FlameFire>& m);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerStay(engine::Collider& other) override;

  void Fire();
  // The end frame of the fire animation.
  void Stopped();

 private:
  bool hurtThisBurst_ = false;
};

}  // namespace game
