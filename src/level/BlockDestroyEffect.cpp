/*
 * Launches an object with a random velocity and torque, then runs two countdowns on it: one until
 * its collider is switched on, one until its sprite starts to fade. The first frame caches the
 * body, collider and sprite that the later frames use. Both countdowns are taken straight off the
 * declared fields, so those hold the time left, not the original setting, once frames have run.
 */
#include "level/BlockDestroyEffect.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void BlockDestroyEffect::DeclareFields(engine::Fields<BlockDestroyEffect>& f) {
  f("forceMin", &BlockDestroyEffect::forceMin);
  f("forceMax", &BlockDestroyEffect::forceMax);
  f("torqueMin", &BlockDestroyEffect::torqueMin);
  f("torqueMax", &BlockDestroyEffect::torqueMax);
  f("timeToLive", &BlockDestroyEffect::timeToLive);
  f("alpha", &BlockDestroyEffect::alpha);
  f("delayToCollision", &BlockDestroyEffect::delayToCollision);
}

void BlockDestroyEffect::OnFirstFrame() {
  rig = object().Get<engine::RigidBody>();
  col = object().Get<engine::Collider>();
  sprite = object().GetInChildren<engine::SpriteRenderer>();
  if (engine::Collider* c = col.get()) c->SetEnabled(false);
  if (engine::SpriteRenderer* s = sprite.get()) color_ = s->color;
  if (engine::RigidBody* r = rig.get()) {
    r->SetVelocity(engine::vec2(engine::Random::Range(forceMin.x, forceMax.x),
                                engine::Random::Range(forceMin.y, forceMax.y)));
    r->AddTorque(engine::Random::Range(torqueMin, torqueMax));
  }
}

void BlockDestroyEffect::OnFrame() {
  if (gone_) return;
  const float dt = engine::Time::deltaTime();
  timeToLive -= dt;
  delayToCollision -= dt;
  if (delayToCollision <= 0.0f)
    if (engine::Collider* c = col.get(); c && !c->enabled()) c->SetEnabled(true);
  if (timeToLive > 0.0f) return;
  // Each frame keeps 95% of alpha, so from 1.0 it goes 0.95, 0.9025 and so on, and drops below the
  // 0.05 limit on the 59th step.
  alpha = alpha + (0.0f - alpha) * 0.05f;
  if (engine::SpriteRenderer* s = sprite.get()) {
    engine::Color c = color_;
    c.a = alpha;
    s->color = c;
  }
  if (alpha < 0.05f) {
    gone_ = true;
    engine::Destroy(object());
  }
}

}  // namespace game
