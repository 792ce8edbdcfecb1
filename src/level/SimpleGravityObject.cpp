/*
 * Splits the motion over two frame steps: OnFrame updates the velocity, and OnLateFrame moves by
 * it through the Controller2D, then reads the collisions to stop the fall and notify what lies
 * below. Hits and AddForce replace the velocity outright, so they show at the next move.
 */
#include "level/SimpleGravityObject.h"

#include "core/IStandOnEvent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "player/Controller2D.h"

namespace game {

void SimpleGravityObject::DeclareFields(engine::Fields<SimpleGravityObject>& f) {
  f("soundHit", &SimpleGravityObject::soundHit);
  f("gravity", &SimpleGravityObject::gravity);
  f("canBeHit", &SimpleGravityObject::canBeHit);
  f("forceBeHit", &SimpleGravityObject::forceBeHit);
}

void SimpleGravityObject::OnCreate() {
  if (!controller) controller = object().Get<Controller2D>();
}

void SimpleGravityObject::OnFrame() {
  const float dt = engine::Time::deltaTime();
  Controller2D* c = controller.get();
  const bool grounded = c && c->collisions.below;
  // The contact flag is the one left by the last move; on the ground the smoothing time is half
  // that in the air.
  velocity.x = engine::math::SmoothDamp(velocity.x, 0.0f, velocityXSmoothing, grounded ? 0.1f : 0.2f, dt);
  velocity.y -= gravity * dt;
}

void SimpleGravityObject::OnLateFrame() {
  Controller2D* c = controller.get();
  if (!c) return;
  c->Move(velocity * engine::Time::deltaTime(), false);
  // Without this, gravity would keep adding up while the crate rests.
  if (c->collisions.above || c->collisions.below) velocity.y = 0.0f;
  if (!c->collisions.below) return;
  engine::Collider* under = c->collisions.ClosestHit.collider.get();
  if (!under) return;
  for (IStandOnEvent* e : under->object().GetAll<IStandOnEvent>()) e->StandOnEvent(&object());
}

void SimpleGravityObject::TakeDamage(int32_t, engine::vec2, engine::SceneObject* instigator, engine::vec3) {
  if (!canBeHit || !instigator) return;
  // An instigator at exactly the same x counts as being on the left and pushes to the right.
  const float dir = instigator->transform().position().x <= transform().position().x ? 1.0f : -1.0f;
  velocity = engine::vec3(forceBeHit.x * dir, forceBeHit.y * dir, 0.0f);
  SoundManager::PlaySfx(soundHit);
}

}  // namespace game
