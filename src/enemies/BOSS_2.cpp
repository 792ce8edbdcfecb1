/*
 * Runs a standing boss that faces the hero every frame and attacks in a loop that renews itself.
 * Play opens the loop; AttackCo fires the animation trigger, waits, then calls StartAttack for the
 * next round. ThrowStone, registered by name, makes the stone, so the loop itself only sets the
 * rhythm. TakeDamage updates the health display and handles death; isDead then stops turning, new
 * rounds and throws.
 */
#include "enemies/BOSS_2.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyPooling.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/StandingBossParts.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

using engine::vec2;
using engine::vec3;

namespace {
const engine::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);
}

void BOSS_2::DeclareFields(engine::Fields<BOSS_2>& f) {
  f("isBoss", &BOSS_2::isBoss);
  f("anim", &BOSS_2::anim);
  f("health", &BOSS_2::health);
  f("currentHealth", &BOSS_2::currentHealth);
  f("deadSound", &BOSS_2::deadSound);
  f("throwSound", &BOSS_2::throwSound);
  f("hurtSound", &BOSS_2::hurtSound);
  f("healthBarOffset", &BOSS_2::healthBarOffset);
  f("deadFX", &BOSS_2::deadFX);
  f("Stone", &BOSS_2::Stone);
  f("attackPoint", &BOSS_2::attackPoint);
  f("MinAttackTime", &BOSS_2::MinAttackTime);
  f("MaxAttackTime", &BOSS_2::MaxAttackTime);
  f("isDead", &BOSS_2::isDead);
  f("blinking", &BOSS_2::blinking);
  f("characterImage", &BOSS_2::characterImage);
  f("whiteMaterial", &BOSS_2::whiteMaterial);
  f("bossIcon", &BOSS_2::bossIcon);
}

void BOSS_2::DeclareMethods(engine::Methods<BOSS_2>& m) {
  m("Play", &BOSS_2::Play);
  m("ThrowStone", &BOSS_2::ThrowStone);
  m("DisableBoss", &BOSS_2::DisableBoss);
}

void BOSS_2::OnCreate() {
  // Only empty references are filled, so an animator assigned through the declared fields is kept.
  if (!rig) rig = Get<engine::RigidBody>();
  if (!anim) anim = Get<engine::Animator>();
}

void BOSS_2::OnFirstFrame() {
  // TakeDamage can run this before the engine does; a second pass would refill the health and
  // create another bar.
  if (started_) return;
  started_ = true;
  currentHealth = health;
  healthBar = HealthBarEnemyNew::CreateFor(object(), healthBarOffset);
  if (engine::SpriteRenderer* body = characterImage.get()) objMat = body->material;
}

void BOSS_2::ShowBossBar() {
  if (isBoss) standing_boss::ShowOnScreenBar(bossIcon, health);
}

float BOSS_2::HealthFraction() const {
  return standing_boss::HealthFraction(currentHealth, health);
}

void BOSS_2::OnFrame() {
  if (isDead) return;
  GameManager* gm = GameManager::Instance.get();
  engine::SceneObject* hero = gm ? gm->PlayerObject() : nullptr;
  if (!hero) return;
  // The picture faces left: a positive scale looks left, towards a hero on that side.
  vec3 s = transform().localScale();
  // The scale may already be negative from an earlier turn, hence the absolute value. With a scale
  // of 1.5 and the boss at x 10, a hero at 4 gives 1.5 and a hero at 12 gives -1.5.
  const float x = std::abs(s.x);
  s.x = transform().position().x > hero->transform().position().x ? x : -x;
  transform().SetLocalScale(s);
}

void BOSS_2::Play() {
  if (playing_ || isDead) return;
  playing_ = true;
  ShowBossBar();
  StartAttack();
}

void BOSS_2::StartAttack() {
  // Sorting the bounds lets them be entered either way round: 4 and 2 still draw between 2 and 4.
  const float lo = std::min(MinAttackTime, MaxAttackTime);
  const float hi = std::max(MinAttackTime, MaxAttackTime);
  // Each round overwrites the handle, so it refers to the newest one, which is the one a death has
  // to stop.
  attackRoutine_ = StartRoutine(AttackCo(engine::Random::Range(lo, hi)));
}

engine::Routine BOSS_2::AttackCo(float delay) {
  // The trigger comes before the wait, so the delay is the gap after an attack, not a pause ahead
  // of the first.
  if (engine::Animator* a = anim.get()) a->SetTrigger("Attack");
  co_await engine::WaitSeconds(delay);
  co_await engine::WaitUntil([] {
    GameManager* gm = GameManager::Instance.get();
    return gm && gm->State == GameState::Playing;
  });
  if (isDead) co_return;
  StartAttack();
}

void BOSS_2::ThrowStone() {
  if (isDead) return;
  SoundManager::PlaySfx(throwSound);
  if (!Stone) return;
  const vec3 at = attackPoint ? attackPoint->transform().position() : transform().position();
  engine::Clone(*Stone, at, kNoRotation);
}

void BOSS_2::DisableBoss() {
  standing_boss::Remove(*this, deadFX);
}

void BOSS_2::TakeDamage(int32_t damage, vec2 /*force*/, engine::SceneObject* /*instigator*/,
                        vec3 /*hitPoint*/) {
  if (isDead) return;
  // Before the first frame currentHealth is still 0; starting here makes an early hit count
  // against full health.
  if (!started_) OnFirstFrame();
  currentHealth = Enemy::HealthAfter(currentHealth, damage);
  isDead = currentHealth < 1;
  standing_boss::ShowHealth(healthBar.get(), isBoss && playing_, currentHealth, health);

  if (!isDead) {
    StartRoutine(standing_boss::Blink(isBlinking, blinking, characterImage, whiteMaterial, objMat));
    SoundManager::PlaySfx(hurtSound);
    return;
  }

  // A dead golem throws nothing more: its rhythm ends here, not 2 s later with its removal.
  if (attackRoutine_) StopRoutine(attackRoutine_);
  attackRoutine_ = {};
  SoundManager::PlaySfx(deadSound);
  if (engine::Animator* a = anim.get()) a->SetTrigger("Dead");
  for (engine::BoxCollider* b : object().GetAll<engine::BoxCollider>()) b->SetEnabled(false);
  for (engine::CircleCollider* c : object().GetAll<engine::CircleCollider>()) c->SetEnabled(false);
  // With its colliders off, a dynamic body would fall through the floor; a kinematic one ignores
  // gravity.
  if (engine::RigidBody* r = rig.get()) r->SetBodyType(engine::RigidBodyType::Kinematic);
  standing_boss::Finish(*this, isBoss);
}

}  // namespace game
