/*
 * Runs a cover-based enemy as one repeating attack routine driven by a target probe. OnFrame asks
 * the probe for a target and starts Attack when none is running. Attack shows the enemy, turns it
 * to the hero and triggers the throw animation, while the shot itself leaves in AnimThrow. The
 * collider follows the same rhythm, so hits land only while the enemy is up. TakeDamage ends the
 * cycle for good: it sets isDead, which the other entry points check, and stops the routine before
 * the body is launched.
 */
#include "enemies/EnemyHitAndHide.h"

#include <algorithm>
#include <cmath>

#include "enemies/CheckTargetHelper.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyKindHelpers.h"
#include "enemies/EnemyPooling.h"
#include "enemies/HealthBarEnemyNew.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "player/Controller2D.h"
#include "player/Player.h"
#include "player/Projectile.h"

namespace game {

using engine::vec2;
using engine::vec3;

// State such as currentHealth, healthBar and controller is not declared here, because OnFirstFrame
// fills it in.
void EnemyHitAndHide::DeclareFields(engine::Fields<EnemyHitAndHide>& f) {
  f("dieBehavior", &EnemyHitAndHide::dieBehavior);
  f("showRandomMin", &EnemyHitAndHide::showRandomMin);
  f("showRandomMax", &EnemyHitAndHide::showRandomMax);
  f("projectile", &EnemyHitAndHide::projectile);
  f("throwPoint", &EnemyHitAndHide::throwPoint);
  f("DestroyEffect", &EnemyHitAndHide::DestroyEffect);
  f("destroyTime", &EnemyHitAndHide::destroyTime);
  f("health", &EnemyHitAndHide::health);
  f("healthBarOffset", &EnemyHitAndHide::healthBarOffset);
  f("soundHit", &EnemyHitAndHide::soundHit);
  f("soundDead", &EnemyHitAndHide::soundDead);
  f("soundThrow", &EnemyHitAndHide::soundThrow);
  f("checkTargetHelper", &EnemyHitAndHide::checkTargetHelper);
  f("anim", &EnemyHitAndHide::anim);
  f("col", &EnemyHitAndHide::col);
}

void EnemyHitAndHide::DeclareMethods(engine::Methods<EnemyHitAndHide>& m) {
  // DestroyObject is asked for by this exact string in TakeDamage's CallLater, so the two must be
  // renamed together or the dead body is not removed.
  m("AnimThrow", &EnemyHitAndHide::AnimThrow);
  m("DestroyObject", &EnemyHitAndHide::DestroyObject);
}

void EnemyHitAndHide::OnFirstFrame() {
  // The fraction is dropped before scaling: a health of 50.9 goes in as 50.
  maxHealth_ = static_cast<float>(
      Enemy::ScaledHealth(static_cast<int32_t>(std::trunc(health)), Enemy::HealthMultiplier()));
  currentHealth = maxHealth_;
  // References set beforehand are kept; the object's own components only fill the empty ones.
  if (!checkTargetHelper) checkTargetHelper = Get<CheckTargetHelper>();
  if (!anim) anim = Get<engine::Animator>();
  if (!col) col = Get<engine::Collider>();
  if (!controller) controller = Get<Controller2D>();
  if (engine::Collider* c = col.get()) c->SetEnabled(false);  // hidden in its cover
  healthBar = HealthBarEnemyNew::CreateFor(object(), healthBarOffset);
  started_ = true;
}

void EnemyHitAndHide::OnFrame() {
  if (!started_ || isDead) return;
  CheckTargetHelper* probe = checkTargetHelper.get();
  isDetectPlayer = probe && probe->CheckTarget(1) != nullptr;
  // isAttacking stays true through the hidden pause at the end of Attack, so seeing the hero every
  // frame still gives one routine at a time.
  if (isDetectPlayer && !isAttacking) StartRoutine(Attack());
}

// One full cycle: up at 0 s, throw triggered at 0.5 s, hidden again at 2 s, then a pause of
// showRandomMin to showRandomMax. With the default 1 and 2 the next cycle can start 3 to 4 seconds
// after this one began.
engine::Routine EnemyHitAndHide::Attack() {
  isAttacking = true;
  while (!isDetectPlayer) co_await engine::WaitSeconds(0.1f);
  if (engine::Animator* a = anim.get()) a->SetBool("showUp", true);
  if (engine::Collider* c = col.get()) c->SetEnabled(true);
  co_await engine::WaitSeconds(0.5f);
  FaceHero();
  if (isDead) co_return;
  if (engine::Animator* a = anim.get()) a->SetTrigger("throw");
  co_await engine::WaitSeconds(1.5f);
  if (engine::Animator* a = anim.get()) a->SetBool("showUp", false);
  if (engine::Collider* c = col.get()) c->SetEnabled(false);
  // The std::max keeps the range valid when the maximum is set below the minimum: 3 and 2 give
  // exactly 3.
  co_await engine::WaitSeconds(engine::Random::Range(showRandomMin, std::max(showRandomMin, showRandomMax)));
  isAttacking = false;
}

void EnemyHitAndHide::FaceHero() {
  Player* hero = LevelHero();
  if (!hero) return;
  // Our art faces right; facing left is a half turn about the vertical axis.
  const bool heroRight = hero->transform().position().x >= transform().position().x;
  // The angle is set outright instead of being flipped, so repeated calls do no harm. A hero at
  // the same x counts as being on the right.
  transform().SetRotation(engine::math::Euler(0.0f, heroRight ? 0.0f : 180.0f, 0.0f));
}

void EnemyHitAndHide::AnimThrow() {
  if (isDead) return;
  Player* hero = LevelHero();
  if (!hero) return;
  const engine::SceneObject& from = throwPoint ? *throwPoint : object();
  const vec3 at = from.transform().position();
  // The copy is placed switched off so that its rotation and Initialize data are in place before
  // SetActive lets it run.
  engine::SceneObject* shot = PlacePooled(projectile, at, false);
  if (!shot) return;  // no template, or none in the pool: no throw (said once)
  SoundManager::PlaySfx(soundThrow);
  // This is the identity rotation; it clears any turn the pooled copy still has from an earlier
  // use.
  shot->transform().SetRotation(engine::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The aim runs from the throw point to the hero's body centre and keeps its length: from (5, 2)
  // to (2, 1) it is (-3, -1).
  const vec3 aim = hero->BodyCenter() - at;
  if (Projectile* p = shot->Get<Projectile>())
    p->Initialize(&object(), vec2(aim), vec2(0.0f), false, false, -1, -1.0f);
  shot->SetActive(true);
}

void EnemyHitAndHide::TakeDamage(int32_t damage, vec2, engine::SceneObject*, vec3) {
  if (isDead) return;
  // Health may go below zero here, so the bar's share is clamped: 10 left minus 30 is -20, shown
  // as 0.
  currentHealth -= static_cast<float>(damage);
  if (HealthBarEnemyNew* bar = healthBar.get())
    bar->UpdateValue(maxHealth_ > 0.0f ? std::clamp(currentHealth / maxHealth_, 0.0f, 1.0f) : 0.0f);
  if (currentHealth > 0.0f) {
    SoundManager::PlaySfx(soundHit);
    return;
  }
  // Set before the rest of the death steps, so a further hit returns at the top and the drop and
  // sound happen once.
  isDead = true;
  SoundManager::PlaySfx(soundDead);
  // Ends a waiting Attack, which would otherwise switch the collider back on or play its show and
  // hide steps on a dead body.
  StopAllRoutines();
  // Knocked out of its cover: the body flies up and falls through the floor.
  engine::RigidBody* body = Get<engine::RigidBody>();
  // An existing body is reused, and one is added only when the object has none.
  if (!body) body = &object().Add<engine::RigidBody>();
  body->SetBodyType(engine::RigidBodyType::Dynamic);
  body->SetGravityScale(2.0f);
  body->SetVelocity(vec2(0.0f, 5.0f));
  SwitchOffColliders(object());
  DropItem(object());
  switch (dieBehavior) {
    case DIEBEHAVIOR::BLOWUP:
      PlacePooled(DestroyEffect, transform().position());
      engine::Destroy(object());
      break;
    case DIEBEHAVIOR::FALLOUT:
      if (Controller2D* c = controller.get()) c->HandlePhysic = false;
      // Replaces the 5 set above, so this kind of death flies higher than NORMAL.
      body->SetVelocity(vec2(0.0f, 8.0f));
      CallLater("DestroyObject", 1.0f);
      break;
    case DIEBEHAVIOR::NORMAL:
      CallLater("DestroyObject", 1.0f);
      break;
  }
}

void EnemyHitAndHide::DestroyObject() {
  engine::Destroy(object());
}

}  // namespace game
