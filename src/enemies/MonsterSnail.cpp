/*
 * Counts hits rather than damage, and when one is left it clears isPlaying and starts a timed
 * coroutine. BackToAlive refills the hits if it runs to its end, and Dead cancels it if the last
 * hit lands first.
 */
#include "enemies/MonsterSnail.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace game {

void MonsterSnail::DeclareFields(engine::Fields<MonsterSnail>& f) {
  f("anim", &MonsterSnail::anim);
  f("timeBackToAlive", &MonsterSnail::timeBackToAlive);
}

void MonsterSnail::Start() {
  healthType = HealthType::HitToKill;
  EnemyAI::Start();
  if (!anim) anim = Get<engine::Animator>();
}

void MonsterSnail::SetHitBool(bool v) {
  if (engine::Animator* a = anim.get())
    if (a->HasParameter("hit")) a->SetBool("hit", v);
}

void MonsterSnail::HitEvent() {
  EnemyAI::HitEvent();
  if (currentHitLeft == 1 && !isDead) {
    SetHitBool(true);
    SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
    isPlaying = false;
    if (const engine::SceneObject* fx = HurtEffect.get())
      engine::Clone(*fx, transform().position(), transform().rotation());
    StartRoutine(BackToAlive());
  } else if (isDead) {
    Dead();
  }
}

engine::Routine MonsterSnail::BackToAlive() {
  isSocking = true;
  // The last second is kept for the shake: 3.0 waits 2 s and then 1 s, while 0.4 waits 0 s and
  // still shakes for 1 s.
  co_await engine::WaitSeconds(std::max(timeBackToAlive - 1.0f, 0.0f));
  if (engine::Animator* a = anim.get()) a->SetTrigger("shake");
  co_await engine::WaitSeconds(1.0f);
  SetHitBool(false);
  isSocking = false;
  currentHitLeft = maxHitToKill;
}

void MonsterSnail::Dead() {
  if (deathDone_) return;
  // A pending BackToAlive would otherwise clear "hit" and refill currentHitLeft on a dead snail.
  StopAllRoutines();
  EnemyAI::Dead();
  SetForce(0.0f, 5.0f);
  SetHandlePhysic(false);
}

void MonsterSnail::OnRespawn() {
  // Dead may have cancelled the coroutine that clears this.
  SetHitBool(false);
  SetHandlePhysic(true);
}

}  // namespace game
