/*
 * Runs a grenade from its first ground contact to its blast. OnCollisionEnter starts CheckGround,
 * which lights the Fuse only on ground, and the Fuse ends in DoExplosion, which Init can also call
 * directly. isBlowingUp keeps a single fuse burning, and exploded_ lets the blast happen once.
 */
#include "enemies/Grenade.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/ICanTakeDamage.h"
#include "core/SpawnSystemHelper.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace game {

using engine::vec2;
using engine::vec3;

void Grenade::DeclareFields(engine::Fields<Grenade>& f) {
  f("delayBlowOnGrounded", &Grenade::delayBlowOnGrounded);
  f("soundDestroy", &Grenade::soundDestroy);
  f("DestroyFX", &Grenade::DestroyFX);
  f("collisionLayer", &Grenade::collisionLayer);
  f("makeDamage", &Grenade::makeDamage);
  f("radius", &Grenade::radius);
}

void Grenade::DeclareMethods(engine::Methods<Grenade>& m) {
  m("DoExplosion", &Grenade::DoExplosion);
}

void Grenade::OnCreate() {
  if (!rig) rig = Get<engine::RigidBody>();
}

void Grenade::OnFirstFrame() {
  anim = Get<engine::Animator>();
}

void Grenade::OnCollisionEnter(const engine::Collision&) {
  if (isBlowingUp || exploded_) return;
  StartRoutine(CheckGround());
}

engine::Routine Grenade::CheckGround() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm || isBlowingUp) co_return;
  // Touching a wall or a body away from the ground ends this check without lighting anything; the
  // next contact tries again.
  if (!engine::Physics::OverlapCircle(vec2(transform().position()), kGroundCheckRadius, gm->groundLayer))
    co_return;
  // Set before the fuse starts waiting, so bounces during the burn do not light a second one.
  isBlowingUp = true;
  co_await Fuse();
}

engine::Routine Grenade::Fuse() {
  float burnt = 0.0f;
  while (burnt < delayBlowOnGrounded) {
    if (engine::Animator* a = anim.get())
      a->speed = engine::math::Lerp(a->speed, 3.0f, 2.0f * engine::Time::deltaTime());
    co_await engine::NextFrame();
    burnt += engine::Time::deltaTime();
  }
  DoExplosion();
}

void Grenade::Init(float _delayBlowOnGrounded, int damage, float _radius, bool blowImmediately) {
  delayBlowOnGrounded = _delayBlowOnGrounded;
  makeDamage = damage;
  radius = _radius;
  if (blowImmediately) DoExplosion();
}

void Grenade::DoExplosion() {
  if (exploded_) return;
  exploded_ = true;
  // Stops a fuse still burning when the blast was set off some other way.
  StopAllRoutines();
  vec2 at(transform().position());
  engine::Physics::OverlapCircleAll(at, std::max(radius, 0.0f), collisionLayer, hits_);
  // One hit per object, however many colliders it has in the blast.
  std::vector<engine::Ref<engine::SceneObject>> hit;
  // Targets are gathered as references before any damage is dealt, because one hit may destroy
  // another target; the loop below checks each again just before hitting it.
  for (engine::Collider* c : hits_) {
    engine::SceneObject* o = &c->object();
    if (std::find_if(hit.begin(), hit.end(), [o](auto& r) { return r.get() == o; }) != hit.end()) continue;
    hit.emplace_back(o);
  }
  for (auto& r : hit) {
    engine::SceneObject* o = r.get();
    if (!o || o->IsDestroyed()) continue;
    if (ICanTakeDamage* d = o->Get<ICanTakeDamage>())
      d->TakeDamage(makeDamage, vec2(0.0f), &object(), vec3(0.0f));
  }
  GameManager* gm = GameManager::Instance.get();
  SpawnSystemHelper* pool = SpawnSystemHelper::Instance.get();
  for (auto& fxTemplate : DestroyFX) {
    if (!fxTemplate || !pool) continue;
    vec3 place(at, 0.0f);
    if (gm) {
      // Looks up to 100 units down for ground; without any, the effect stays at the grenade's own
      // position.
      engine::RaycastHit ground = engine::Physics::Raycast(at, vec2(0.0f, -1.0f), 100.0f, gm->groundLayer);
      if (ground) place = vec3(ground.point, 0.0f);
    }
    if (engine::SceneObject* fx = pool->GetNextObject(fxTemplate, false)) {
      // The pooled effect is fetched inactive and placed first, so it starts at the blast and not
      // where it was last used.
      fx->transform().SetPosition(place);
      fx->SetActive(true);
    }
  }
  SoundManager::PlaySfx(soundDestroy);
  engine::Destroy(object());
}

}  // namespace game
