/*
 * Flies an arrow once and ends it. OnEnable resets its state, Init gives the body its speed, and a
 * hit goes through End to DestroyProjectile, which stops the body, shows the effect, makes the
 * grenade and puts the arrow away. ending_ makes the first hit the only one that counts until the
 * next enable.
 */
#include "enemies/ArrowProjectile.h"

#include <limits>

#include "core/ICanTakeDamage.h"
#include "core/SpawnSystemHelper.h"
#include "enemies/Grenade.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace game {

using engine::vec2;
using engine::vec3;

void ArrowProjectile::DeclareFields(engine::Fields<ArrowProjectile>& f) {
  f("parentToHitObject", &ArrowProjectile::parentToHitObject);
  f("destroyWhenContact", &ArrowProjectile::destroyWhenContact);
  f("DestroyEffect", &ArrowProjectile::DestroyEffect);
  f("timeToLive", &ArrowProjectile::timeToLive);
  f("soundHitEnemy", &ArrowProjectile::soundHitEnemy);
  f("soundHitNothing", &ArrowProjectile::soundHitNothing);
  f("_grenade", &ArrowProjectile::_grenade);
  f("explosionDamage", &ArrowProjectile::explosionDamage);
  f("explosionRadius", &ArrowProjectile::explosionRadius);
}

void ArrowProjectile::OnEnable() {
  Projectile::OnEnable();
  timeToLiveCounter = timeToLive;
  ending_ = false;
  if (!rig) rig = Get<engine::RigidBody>();
  // The previous flight left the body kinematic, so a reused arrow would not fall without this.
  if (engine::RigidBody* r = rig.get()) r->SetBodyType(engine::RigidBodyType::Dynamic);
}

void ArrowProjectile::Init(vec2 velocityForce, float gravityScale) {
  if (!rig) rig = Get<engine::RigidBody>();
  if (engine::RigidBody* r = rig.get()) {
    r->SetBodyType(engine::RigidBodyType::Dynamic);
    r->SetGravityScale(gravityScale);
    r->SetVelocity(velocityForce);
  }
}

void ArrowProjectile::OnCollideTakeDamage(const engine::RaycastHit& hit, ICanTakeDamage& contract) {
  if (ending_) return;
  contract.TakeDamage(std::numeric_limits<int32_t>::max(), vec2(0.0f), Owner(), vec3(hit.point, 0.0f));
  SoundManager::PlaySfx(soundHitEnemy, 0.5f);
  End(0.0f);
}

void ArrowProjectile::OnCollideOther(const engine::RaycastHit& hit) {
  if (ending_) return;
  SoundManager::PlaySfx(soundHitNothing, 0.5f);
  // Stop where the sweep met the surface, not where the body got to inside it.
  transform().SetPosition(vec3(hit.point, 0.0f));
  if (parentToHitObject)
    if (engine::Collider* c = hit.collider.get()) transform().SetParent(&c->object().transform(), true);
  End(kStuckDelay);
}

void ArrowProjectile::End(float delay) {
  // Set here as well as in the routine, so a second hit is refused whenever the routine first
  // runs.
  ending_ = true;
  StartRoutine(DestroyProjectile(delay));
}

engine::Routine ArrowProjectile::DestroyProjectile(float delay) {
  ending_ = true;
  if (engine::RigidBody* r = rig.get()) {
    r->SetVelocity(vec2(0.0f));
    r->SetAngularVelocity(0.0f);
    // A kinematic body no longer falls, so the arrow stays put while it waits.
    r->SetBodyType(engine::RigidBodyType::Kinematic);
  }
  // destroyWhenContact skips the wait altogether, so even a stuck arrow ends at once instead of
  // after kStuckDelay.
  if (!destroyWhenContact) co_await engine::WaitSeconds(delay);
  // Read after the wait, since the object it stuck to may have carried it along.
  vec3 at = transform().position();
  if (SpawnSystemHelper* pool = SpawnSystemHelper::Instance.get(); pool && DestroyEffect) {
    if (engine::SceneObject* fx = pool->GetNextObject(DestroyEffect, false)) {
      // The effect is taken inactive and placed before it is enabled, so it does not start at its
      // old place.
      fx->transform().SetPosition(at);
      fx->SetActive(true);
    }
  }
  if (_grenade) {
    engine::SceneObject& g = engine::Clone(*_grenade, at, engine::quat(1, 0, 0, 0));
    if (Grenade* gr = g.Get<Grenade>()) gr->Init(0.0f, explosionDamage, explosionRadius, true);
  }
  // Back to the pool's parking place, free of what it stuck to.
  transform().SetParent(nullptr, true);
  if (destroyAtEnd_)
    engine::Destroy(object());
  else
    object().SetActive(false);
}

}  // namespace game
