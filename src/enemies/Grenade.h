#pragma once
// A thrown or dropped bomb. It bounces about until it touches ground, then its fuse burns for
// delayBlowOnGrounded seconds (the animation speeds up meanwhile) and it explodes: everything
// damageable of collisionLayer within radius takes makeDamage once, the explosion effects land on
// the ground below, the blast sounds and the grenade is gone. Init can make it blow at once.
#include <vector>

#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Collider;
class RigidBody;
}  // namespace engine

namespace game {

class Grenade : public engine::Component {
 public:
  // Radius of the ground test around the grenade when it touches something.
  static constexpr float kGroundCheckRadius = 0.2f;

  float delayBlowOnGrounded = 0.5f;
  Clip soundDestroy;
  std::vector<engine::Ref<engine::SceneObject>> DestroyFX;
  engine::LayerMask collisionLayer;
  int makeDamage = 100;
  float radius = 3.0f;
  bool isBlowingUp = false;
  engine::Ref<engine::RigidBody> rig;
  engine::Ref<engine::Animator> anim;

  static void DeclareFields(engine::Fields<Grenade>& f);
  static void DeclareMethods(engine::Methods<Grenade>& m);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnCollisionEnter(const engine::Collision& c) override;

  void Init(float _delayBlowOnGrounded, int damage, float _radius, bool blowImmediately);
  void DoExplosion();
  bool exploded() const { return exploded_; }

 private:
  engine::Routine CheckGround();
  engine::Routine Fuse();
  bool exploded_ = false;
  std::vector<engine::Collider*> hits_;
};

}  // namespace game
