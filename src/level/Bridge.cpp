#include "level/Bridge.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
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
  if (engine::RigidBody* r = rig.get()) r->SetBodyType(engine::RigidBodyType::Dynamic);
  if (engine::BoxCollider* b = box.get()) b->SetEnabled(false);
  if (respawnType == RespawnType::AfterTime) CallLater("RespawnPos", delayRespawn);
}

void Bridge::RespawnPos() {
  StopAllRoutines();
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
