/*
 * Runs a bridge section through shaking, falling and returning. StandOnEvent leads to Work, which
 * starts FallCo; after its wait FallCo sets falling_, and OnFrame moves the section from then on.
 * RespawnPos undoes it all, called by timer or by IOnRespawn depending on respawnType. isWorking
 * stays set from Work to RespawnPos, so standing on the section again in between does nothing.
 */
#include "level/Bridge.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace game {

void Bridge::DeclareFields(engine::Fields<Bridge>& f) {
  f("respawnType", &Bridge::respawnType);
  f("delayRespawn", &Bridge::delayRespawn);
  f("delayFalling", &Bridge::delayFalling);
  f("soundBridge", &Bridge::soundBridge);
}

void Bridge::DeclareMethods(engine::Methods<Bridge>& m) {
  m("Work", &Bridge::Work);
  m("RespawnPos", &Bridge::RespawnPos);
}

void Bridge::OnCreate() {
  rig = object().Get<engine::RigidBody>();
  box = object().Get<engine::BoxCollider>();
  anim = object().Get<engine::Animator>();
  oriPos = transform().position();
}

void Bridge::OnFrame() {
  if (!falling_) return;
  const float dt = engine::Time::deltaTime();
  const float scale = rig ? rig->gravityScale() : 1.0f;
  // The speed is updated before the move: with gravity (0, -10), scale 1 and dt 0.1, the first
  // step sets -1 and moves the section by -0.1.
  fallVelocity_ += engine::Physics::gravity() * scale * dt;
  transform().Translate(engine::vec3(fallVelocity_ * dt, 0.0f));
}

void Bridge::StandOnEvent(engine::SceneObject*) {
  Work();
}

void Bridge::Work() {
  if (isWorking) return;
  isWorking = true;
  SoundManager::PlaySfx(soundBridge);
  if (engine::Animator* a = anim.get()) a->SetTrigger("Shake");
  StartRoutine(FallCo());
}

engine::Routine Bridge::FallCo() {
  co_await engine::WaitSeconds(delayFalling);
  // With its only collider off the section has no physics shape left to simulate, so it falls
  // here, under the world's gravity scaled by its body's gravity scale.
  if (engine::BoxCollider* b = box.get()) b->SetEnabled(false);
  falling_ = true;
  fallVelocity_ = engine::vec2(0.0f);
  if (respawnType == RespawnType::AfterTime) CallLater("RespawnPos", delayRespawn);
}

void Bridge::IOnRespawn() {
  if (respawnType == RespawnType::PlayerDead && isWorking) RespawnPos();
}

void Bridge::RespawnPos() {
  // A respawn can arrive while FallCo is still waiting out delayFalling; left running, it would
  // drop the section just after it was put back.
  StopAllRoutines();
  falling_ = false;
  transform().SetPositionAndRotation(oriPos, engine::quat(1, 0, 0, 0));
  if (engine::BoxCollider* b = box.get()) b->SetEnabled(true);
  if (engine::RigidBody* r = rig.get()) {
    r->SetBodyType(engine::RigidBodyType::Kinematic);
    r->SetVelocity(engine::vec2(0.0f));
    r->SetAngularVelocity(0.0f);
  }
  isWorking = false;
  if (engine::Animator* a = anim.get()) a->SetTrigger("reset");
}

}  // namespace game
