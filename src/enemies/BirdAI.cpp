/*
 * Adds a chase and a falling death to EnemyAI. While chasing, LateUpdate moves the bird itself and
 * skips the base movement; otherwise the base runs. Dead switches to falling, and OnRespawn resets
 * the chase and gravity for another life.
 */
#include "enemies/BirdAI.h"

#include <cmath>

#include "core/GameManager.h"
#include "enemies/MonsterSimpleAI.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

using engine::vec3;

void BirdAI::DeclareFields(engine::Fields<BirdAI>& f) {
  f("chasePlayer", &BirdAI::chasePlayer);
  f("chaseSpeed", &BirdAI::chaseSpeed);
  f("offsetPlayerY", &BirdAI::offsetPlayerY);
  f("finishDistance", &BirdAI::finishDistance);
  f("animator", &BirdAI::animator);
  f("hitEventName", &BirdAI::hitEventName);
  f("deadEventName", &BirdAI::deadEventName);
}

void BirdAI::Start() {
  EnemyAI::Start();
  if (!animator) animator = Get<engine::Animator>();
}

void BirdAI::LateUpdate() {
  GameManager* gm = GameManager::Instance.get();
  engine::SceneObject* hero = gm ? gm->PlayerObject() : nullptr;
  if (isChasing_ && isPlaying && hero && gm->State == GameState::Playing) {
    const vec3 own = transform().position();
    const vec3 target = hero->transform().position() + vec3(0.0f, offsetPlayerY, 0.0f);
    // Distance is measured to the hero, while the flight aims offsetPlayerY above him. With both
    // values at 0.5, the bird stops chasing about where it reaches its aim point, and the base
    // update takes over.
    if (glm::distance(own, hero->transform().position()) > finishDistance) {
      transform().SetPosition(engine::math::MoveTowards(own, target, chaseSpeed * engine::Time::deltaTime()));
      // Our art looks right: a bird right of the hero turns its picture round to face him.
      vec3 s = transform().localScale();
      _directionFace = own.x > hero->transform().position().x ? -1.0f : 1.0f;
      s.x = std::abs(s.x) * _directionFace;
      transform().SetLocalScale(s);
      return;
    }
  }
  EnemyAI::LateUpdate();
}

void BirdAI::HitEvent() {
  EnemyAI::HitEvent();
  if (isDead) Dead();
  SendAnimTrigger(animator.get(), hitEventName);
}

void BirdAI::Dead() {
  // Death can be reached more than once, also through HitEvent; the guard prevents a second
  // trigger and hop.
  if (deathDone_) return;
  SendAnimTrigger(animator.get(), deadEventName);
  EnemyAI::Dead();
  // Set after the base's Dead, so the bird's own gravity and hop are applied last.
  gravity = kDeadGravity;
  isChasing_ = false;
  SetForce(0.0f, kDeadHop);
  SetHandlePhysic(false);
}

void BirdAI::OnRespawn() {
  gravity = 0.0f;
  isChasing_ = false;
  SetHandlePhysic(true);
}

}  // namespace game
