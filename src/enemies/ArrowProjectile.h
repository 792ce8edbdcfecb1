#pragma once
// The arrow or cannonball of an artillery piece: a dynamic body that the physics engine flies
// along its arc. Whatever damageable thing it hits dies at once and the arrow blows up straight
// away; anything else stops it, it sticks there (moving with what it hit) and blows up 3 seconds
// later through a grenade of its own.
#include "core/IListener.h"
#include "core/SoundManager.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "player/Projectile.h"

namespace engine {
class RigidBody;
}

namespace game {

class Grenade;

class ArrowProjectile : public Projectile, public IListener {
 public:
  // How long an arrow stuck in the ground waits before it blows up.
  static constexpr float kStuckDelay = 3.0f;

  bool parentToHitObject = true;
  bool destroyWhenContact = false;
  engine::Ref<engine::SceneObject> DestroyEffect;
  float timeToLive = 3.0f;
  float timeToLiveCounter = 0.0f;
  Clip soundHitEnemy;
  Clip soundHitNothing;
  engine::Ref<engine::SceneObject> _grenade;
  int explosionDamage = 100;
  float explosionRadius = 1.0f;
  engine::Ref<engine::RigidBody> rig;
  bool isStopMoving = false;

  static void DeclareFields(engine::Fields<ArrowProjectile>& f);

  void OnEnable() override;

  void Init(engine::vec2 velocityForce, float gravityScale);
  engine::Routine DestroyProjectile(float delay);
  bool ended() const { return ending_; }
  // A copy made for one shot (not taken from the pool) is removed at its end instead of parked.
  void SetDestroyAtEnd(bool d) { destroyAtEnd_ = d; }

  void IOnStopMovingOn() override { isStopMoving = true; }
  void IOnStopMovingOff() override { isStopMoving = false; }

 protected:
  void OnCollideTakeDamage(const engine::RaycastHit& hit, ICanTakeDamage& contract) override;
  void OnCollideOther(const engine::RaycastHit& hit) override;

 private:
  void End(float delay);
  bool ending_ = false;
  bool destroyAtEnd_ = false;
};

}  // namespace game
