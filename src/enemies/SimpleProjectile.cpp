/*
 * Flies one pooled shot and ends it no more than once per life. OnEnable resets the per-life
 * state, then OnFrame counts down, moves the shot in one of three ways and sweeps for contacts.
 * Contacts, incoming damage and the timer all lead to DestroyProjectile, while a homing shot that
 * loses its target goes through Fizzle instead. Both exits set isDestroy and switch the object
 * off, and the hit handlers check that flag first.
 */
#include "enemies/SimpleProjectile.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/SpawnSystemHelper.h"
#include "enemies/Grenade.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ScreenShake.h"
#include "player/Player.h"

namespace game {

using engine::vec2;
using engine::vec3;

// The countdown and the isDestroy flag are left out because they are per-life state, which
// OnEnable sets.
void SimpleProjectile::DeclareFields(engine::Fields<SimpleProjectile>& f) {
  f("DestroyEffect", &SimpleProjectile::DestroyEffect);
  f("pointToGivePlayer", &SimpleProjectile::pointToGivePlayer);
  f("timeToLive", &SimpleProjectile::timeToLive);
  f("newBulletEffect", &SimpleProjectile::newBulletEffect);
  f("soundHitEnemy", &SimpleProjectile::soundHitEnemy);
  f("soundHitEnemyVolume", &SimpleProjectile::soundHitEnemyVolume);
  f("soundHitNothing", &SimpleProjectile::soundHitNothing);
  f("soundHitNothingVolume", &SimpleProjectile::soundHitNothingVolume);
}

void SimpleProjectile::DeclareMethods(engine::Methods<SimpleProjectile>& m) {
  m("DestroyProjectile", &SimpleProjectile::DestroyProjectile);
}

void SimpleProjectile::OnEnable() {
  Projectile::OnEnable();
  isDestroy = false;
  isDetect = false;
  // A reused copy still carries the spent counter of its last flight, so without this it would end
  // on its first frame.
  timeLiveCounter = timeToLive;
}

void SimpleProjectile::OnFrame() {
  float dt = engine::Time::deltaTime();
  timeLiveCounter -= dt;
  // Time is checked before movement, so on its last frame the shot neither moves nor sweeps. A
  // powered shot that times out still releases its payload.
  if (timeLiveCounter <= 0.0f) {
    DestroyProjectile();
    return;
  }
  engine::Transform& t = transform();
  if (isDetect) {
    engine::SceneObject* aim = target.get();
    // isDetect stays set for the rest of this life, so losing the target ends the shot rather than
    // returning it to the radar.
    if (!aim || !aim->activeInHierarchy()) {
      Fizzle();
      return;
    }
    vec2 here(t.position());
    vec2 there(aim->transform().position());
    vec2 next = engine::math::MoveTowards(here, there, Speed * dt);
    t.SetPosition(vec3(next, 0.0f));
    vec2 d = there - next;
    // At the exact target position there is no direction to take an angle from, so the old heading
    // stays.
    if (d.x != 0.0f || d.y != 0.0f)
      t.SetEulerAngles(vec3(0.0f, 0.0f, std::atan2(d.y, d.x) * 180.0f / static_cast<float>(M_PI)));
    // Dropping the target on arrival lets this frame's sweep still score a hit; if none ends the
    // shot, the next frame fizzles it.
    if (glm::length(there - next) < 0.1f) target = nullptr;
  } else if (isUseRadar) {
    LookForTarget();
    vec2 dir = Direction();
    // The inherited part is added before scaling and only to x: direction (1, 0), inherited x 0.5
    // and Speed 10 give 15 units per second.
    vec2 v((dir.x + InitialVelocity().x) * Speed, dir.y * Speed);
    t.Translate(vec3(v * dt, 0.0f), engine::Space::World);
  } else {
    t.Translate(t.right() * (Speed * dt), engine::Space::World);
  }
  SweepAndDispatch();
}

void SimpleProjectile::LookForTarget() {
  vec2 dir = Direction();
  float len = glm::length(dir);
  // The circle's centre lies one radius ahead, so a radius of 3 covers from the shot itself to 6
  // units in front. A zero direction centres it on the shot and avoids dividing by zero.
  vec2 ahead = len > 0.0f ? dir / len * radarRadius : vec2(0.0f);
  vec2 center = vec2(transform().position()) + ahead;
  engine::Physics::OverlapCircleAll(center, radarRadius, LayerCollision, radarHits_);
  const int platform = engine::Layers::Index("Platform");
  for (engine::Collider* c : radarHits_) {
    engine::SceneObject& o = c->object();
    if (&o == &object() || o.layer() == platform) continue;
    // Shots of the same owner are passed over, so a volley does not home in on itself. The first
    // collider left after these tests is taken, whatever its distance.
    if (auto* p = o.Get<Projectile>(); p && p->IgnoresSiblingShots() && p->Owner() == Owner()) continue;
    isDetect = true;
    target = &o;
    return;
  }
}

// Ends the shot without sound or payload, unlike DestroyProjectile.
void SimpleProjectile::Fizzle() {
  if (SpawnSystemHelper* pool = SpawnSystemHelper::Instance.get(); pool && DestroyEffect) {
    if (engine::SceneObject* fx = pool->GetNextObject(DestroyEffect, false)) {
      fx->transform().SetPosition(transform().position());
      fx->SetActive(true);
    }
  }
  isDestroy = true;
  object().SetActive(false);
}

void SimpleProjectile::OnCollideTakeDamage(const engine::RaycastHit& hit, ICanTakeDamage& contract) {
  if (isDestroy) return;
  contract.TakeDamage(Damage, vec2(0.0f), Owner(), vec3(hit.point, 0.0f));
  if (Owner() && Owner()->Get<Player>()) engine::ScreenShake::Shake(0.1f, 60.0f, 1.5f);
  SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
  DestroyProjectile();
}

void SimpleProjectile::OnCollideOther(const engine::RaycastHit&) {
  if (isDestroy) return;
  SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
  DestroyProjectile();
}

bool SimpleProjectile::IsHeroShot(const engine::SceneObject* instigator) {
  if (!instigator) return false;
  if (instigator->Get<Player>()) return true;
  // Ownership is followed one step only: a shot whose owner is the hero counts, a shot owned by
  // another shot does not.
  if (auto* p = instigator->Get<Projectile>(); p && p->Owner() && p->Owner()->Get<Player>()) return true;
  return false;
}

// The damage amount is ignored: one hit of any strength ends the shot.
void SimpleProjectile::TakeDamage(int32_t, vec2, engine::SceneObject* instigator, vec3) {
  if (isDestroy) return;
  if (pointToGivePlayer != 0 && IsHeroShot(instigator))
    if (GameManager* gm = GameManager::Instance.get()) gm->AddPoint(pointToGivePlayer);
  SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
  DestroyProjectile();
}

void SimpleProjectile::DestroyProjectile() {
  if (isDestroy) return;
  // Set before the effect and payload, so an explosion that reaches back to this shot finds it
  // already ended.
  isDestroy = true;
  vec3 at = transform().position();
  if (SpawnSystemHelper* pool = SpawnSystemHelper::Instance.get(); pool && DestroyEffect) {
    if (engine::SceneObject* fx = pool->GetNextObject(DestroyEffect, false)) {
      // Placed before it is switched on, so the effect does not start at its previous spot.
      fx->transform().SetPosition(at);
      fx->SetActive(true);
    }
  }
  if (isPower && newBulletEffect) {
    engine::SceneObject& payload = engine::Clone(*newBulletEffect, at, engine::quat(1, 0, 0, 0));
    if (Grenade* g = payload.Get<Grenade>()) g->DoExplosion();
  }
  object().SetActive(false);
}

}  // namespace game
