/*
 * Keeps a hanging monster's rope drawn and handles its death, while DetectMonsterFalling starts
 * its drop. The two classes share just the rigid body: the detector switches it to dynamic, and
 * that body type doubles as the record that the drop has happened. TakeDamage acts once, guarded
 * by isDead_, and leaves the object in place for a second so the final throw can be seen.
 */
#include "enemies/MonsterIV.h"

#include "core/GameManager.h"
#include "enemies/EnemyKindHelpers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/LineRenderer.h"

namespace game {

using engine::vec2;
using engine::vec3;

void MonsterIV::DeclareFields(engine::Fields<MonsterIV>& f) {
  f("soundDead", &MonsterIV::soundDead);
  f("deadFx", &MonsterIV::deadFx);
  f("scoreRewarded", &MonsterIV::scoreRewarded);
  f("linePoint", &MonsterIV::linePoint);
  f("line", &MonsterIV::line);
  f("springJoint", &MonsterIV::springJoint);
  f("rig", &MonsterIV::rig);
}

void MonsterIV::DeclareMethods(engine::Methods<MonsterIV>& m) {
  m("DestroyObject", &MonsterIV::DestroyObject);
}

void MonsterIV::OnCreate() {
  if (!rig) rig = Get<engine::RigidBody>();
  if (!springJoint) springJoint = Get<engine::SpringJoint>();
  if (!line) line = Get<engine::LineRenderer>();
}

void MonsterIV::OnLateFrame() {
  engine::LineRenderer* l = line.get();
  // A line switched off at death is left alone, as is one without an anchor to start from.
  if (!l || !l->enabled() || !linePoint) return;
  l->useWorldSpace = true;
  l->SetPositionCount(2);
  l->SetPosition(0, linePoint->transform().position());
  l->SetPosition(1, transform().position());
}

void MonsterIV::TakeDamage(int32_t, vec2, engine::SceneObject*, vec3) {
  if (isDead_ || object().IsDestroyed()) return;
  isDead_ = true;
  SoundManager::PlaySfx(soundDead);
  if (GameManager* gm = GameManager::Instance.get()) gm->AddPoint(scoreRewarded);
  if (deadFx) engine::Clone(*deadFx, transform().position(), transform().rotation());
  DropItem(object());
  SwitchOffColliders(object());
  // The spring is released before the throw, or it would pull against the upward push.
  if (engine::SpringJoint* j = springJoint.get()) j->SetEnabled(false);
  if (engine::LineRenderer* l = line.get()) l->SetEnabled(false);
  if (engine::RigidBody* body = rig.get()) {
    // The monster may be hit before its detector has dropped it, so the body is made dynamic here
    // for the push to move it. Clearing the velocity makes the throw start from rest, however the
    // monster was swinging.
    body->SetBodyType(engine::RigidBodyType::Dynamic);
    body->SetVelocity(vec2(0.0f));
    body->AddForce(vec2(0.0f, 300.0f));
  }
  CallLater("DestroyObject", 1.0f);
}

void MonsterIV::DestroyObject() {
  engine::Destroy(object());
}

void DetectMonsterFalling::DeclareFields(engine::Fields<DetectMonsterFalling>& f) {
  f("monsterIV", &DetectMonsterFalling::monsterIV);
  f("soundShowUp", &DetectMonsterFalling::soundShowUp);
}

void DetectMonsterFalling::OnTriggerEnter(engine::Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  engine::RigidBody* body = monsterIV.get();
  // Once dropped there is nothing more to show.
  if (!body || body->bodyType() == engine::RigidBodyType::Dynamic) return;
  SoundManager::PlaySfx(soundShowUp);
  body->SetBodyType(engine::RigidBodyType::Dynamic);
}

}  // namespace game
