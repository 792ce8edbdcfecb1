/*
 * Holds a group of monsters and bodies until a Player enters the trigger, then lets them go once.
 * OnFirstFrame schedules Hold, OnTriggerEnter wakes the monsters and starts Release, and isWorked
 * orders the two: after it is set, neither a late Hold nor another entry has an effect.
 */
#include "enemies/MonsterTriggerHelper.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "player/Player.h"

namespace game {

void MonsterTriggerHelper::DeclareFields(engine::Fields<MonsterTriggerHelper>& f) {
  f("Monsters", &MonsterTriggerHelper::Monsters);
  f("rigidbodyObjs", &MonsterTriggerHelper::rigidbodyObjs);
  f("delayActiveRigidbody", &MonsterTriggerHelper::delayActiveRigidbody);
}

void MonsterTriggerHelper::DeclareMethods(engine::Methods<MonsterTriggerHelper>& m) {
  // OnFirstFrame asks for Hold by this name, so the two strings must match.
  m("Hold", &MonsterTriggerHelper::Hold);
}

void MonsterTriggerHelper::OnFirstFrame() {
  CallLater("Hold", 0.1f);
}

void MonsterTriggerHelper::Hold() {
  if (isWorked) return;  // the hero was quicker than the hold
  for (auto& m : Monsters)
    if (engine::SceneObject* o = m.get()) o->SetActive(false);
  for (auto& r : rigidbodyObjs)
    if (engine::RigidBody* b = r.get()) {
      b->SetBodyType(engine::RigidBodyType::Kinematic);
      b->SetVelocity(engine::vec2(0.0f));  // a held body does not drift on
      b->SetAngularVelocity(0.0f);
    }
}

void MonsterTriggerHelper::OnTriggerEnter(engine::Collider& other) {
  if (isWorked || !other.object().Get<Player>()) return;
  isWorked = true;
  for (auto& m : Monsters)
    if (engine::SceneObject* o = m.get()) o->SetActive(true);
  StartRoutine(Release());
}

engine::Routine MonsterTriggerHelper::Release() {
  for (auto& r : rigidbodyObjs) {
    if (engine::RigidBody* b = r.get()) {
      b->SetBodyType(engine::RigidBodyType::Dynamic);
      // Cleared again so that the body starts from rest when the physics takes over.
      b->SetVelocity(engine::vec2(0.0f));
    }
    // The first body goes at once and the next ones at 0.2 s, 0.4 s and so on by default; an empty
    // reference still uses up its turn.
    co_await engine::WaitSeconds(delayActiveRigidbody);
  }
}

}  // namespace game
