/*
 * Carries a fish from waiting to leap to death. MonsterFishDetect calls Attack, which turns the
 * fish by the angle worked out in OnFirstFrame and starts Leap; after the delay Leap makes the
 * body dynamic and pushes it. TakeDamage ends this at any stage, and isDead_ keeps later hits and
 * attacks from having an effect.
 */
#include "enemies/MonsterFish.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "enemies/EnemyKindHelpers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "player/Player.h"

namespace game {

using engine::vec2;
using engine::vec3;

void MonsterFish::DeclareFields(engine::Fields<MonsterFish>& f) {
  f("Attackdirection", &MonsterFish::Attackdirection);
  f("AttackForce", &MonsterFish::AttackForce);
  f("delayAttack", &MonsterFish::delayAttack);
  f("soundAttack", &MonsterFish::soundAttack);
  f("soundDead", &MonsterFish::soundDead);
  f("deadFx", &MonsterFish::deadFx);
  f("scoreRewarded", &MonsterFish::scoreRewarded);
  f("rig", &MonsterFish::rig);
}

void MonsterFish::DeclareMethods(engine::Methods<MonsterFish>& m) {
  m("DestroyObject", &MonsterFish::DestroyObject);
}

void MonsterFish::OnFirstFrame() {
  if (!rig) rig = Get<engine::RigidBody>();
  // The unsigned angle between the fish's head (its left) and the attack direction.
  const float len = std::sqrt(Attackdirection.x * Attackdirection.x + Attackdirection.y * Attackdirection.y);
  float angle = 0.0f;
  if (len > 0.0f) {
    // This is the cosine between left (-1, 0) and the attack direction. For the default (0, 1) it
    // is 0, so the angle is 90 and rotation -90, a clockwise quarter turn that brings the head
    // from left to up. The clamp keeps rounding from pushing acos out of its range.
    const float c = std::clamp(-Attackdirection.x / len, -1.0f, 1.0f);
    angle = std::acos(c) * 180.0f / static_cast<float>(M_PI);
  }
  rotation = -angle;
  started_ = true;
}

void MonsterFish::Attack() {
  if (attacked_ || isDead_) return;
  // The detector may fire before the first frame, when rotation would still be zero. Running the
  // setup twice gives the same result.
  if (!started_) OnFirstFrame();
  attacked_ = true;
  transform().Rotate(vec3(0.0f, 0.0f, rotation));
  StartRoutine(Leap());
}

engine::Routine MonsterFish::Leap() {
  co_await engine::WaitSeconds(delayAttack);
  if (isDead_) co_return;
  SoundManager::PlaySfx(soundAttack);
  engine::RigidBody* body = rig.get();
  if (!body) co_return;
  body->SetBodyType(engine::RigidBodyType::Dynamic);
  // Pushed towards its head, in its own turned frame.
  body->AddForce(vec2(transform().TransformDirection(vec3(-AttackForce, 0.0f, 0.0f))));
}

void MonsterFish::TakeDamage(int32_t, vec2, engine::SceneObject*, vec3) {
  if (isDead_ || object().IsDestroyed()) return;
  isDead_ = true;
  // A fish hit during its wait must not be thrown afterwards, so the pending leap is stopped.
  StopAllRoutines();
  SoundManager::PlaySfx(soundDead);
  DropItem(object());
  if (GameManager* gm = GameManager::Instance.get()) gm->AddPoint(scoreRewarded);
  if (deadFx) engine::Clone(*deadFx, transform().position(), transform().rotation());
  if (engine::RigidBody* body = rig.get()) {
    body->SetVelocity(vec2(0.0f));
    body->SetAngularVelocity(0.0f);
    body->SetBodyType(engine::RigidBodyType::Kinematic);
  }
  SwitchOffColliders(object());
  CallLater("DestroyObject", kRemoveDelay);
}

void MonsterFish::DestroyObject() {
  engine::Destroy(object());
}

void MonsterFishDetect::DeclareFields(engine::Fields<MonsterFishDetect>& f) {
  f("monsterFish", &MonsterFishDetect::monsterFish);
}

void MonsterFishDetect::OnTriggerEnter(engine::Collider& other) {
  // The hero is recognised by the Player component on the collider's own object; others entering
  // the zone are ignored.
  if (!other.object().Get<Player>()) return;
  if (MonsterFish* fish = monsterFish.get()) fish->Attack();
}

}  // namespace game
