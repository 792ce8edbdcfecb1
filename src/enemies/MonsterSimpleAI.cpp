/*
 * Runs the EnemyAI hit and death steps and follows each with an animator trigger. A fatal hit
 * reaches Dead from HitEvent once the base step has left isDead set.
 */
#include "enemies/MonsterSimpleAI.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

namespace game {

void SendAnimTrigger(engine::Animator* animator, const std::string& name) {
  if (animator && name != "n/a" && !name.empty()) animator->SetTrigger(name);
}

void MonsterSimpleAI::DeclareFields(engine::Fields<MonsterSimpleAI>& f) {
  f("animator", &MonsterSimpleAI::animator);
  f("hitEventName", &MonsterSimpleAI::hitEventName);
  f("deadEventName", &MonsterSimpleAI::deadEventName);
}

void MonsterSimpleAI::Start() {
  EnemyAI::Start();
  if (!animator) animator = Get<engine::Animator>();
}

void MonsterSimpleAI::HitEvent() {
  EnemyAI::HitEvent();
  if (isDead) Dead();
  SendAnimTrigger(animator.get(), hitEventName);
}

void MonsterSimpleAI::Dead() {
  // Once deathDone_ is set, a repeated call neither runs the base death nor sends the trigger
  // again.
  if (deathDone_) return;
  EnemyAI::Dead();
  SendAnimTrigger(animator.get(), deadEventName);
}

void MonsterSimpleAI::OnRespawn() {
  SetHandlePhysic(true);
}

}  // namespace game
