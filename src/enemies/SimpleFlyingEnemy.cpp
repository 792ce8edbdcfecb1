/*
 * Flies a patrol inside a box around its starting point, hurts the hero on contact and removes
 * itself after death. OnFirstFrame fixes the box and the scaled health, so it has to run before
 * movement or damage. TakeDamage sets isDead once, which ends the patrol and the contact damage
 * and leaves OnFrame only the fall of a FALLOUT body. The stop events freeze a living flyer
 * through isStop without touching its position or targets, so it carries on from there.
 */
#include "enemies/SimpleFlyingEnemy.h"

#include <cmath>

#include "core/GameManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyPooling.h"
#include "enemies/HealthBarEnemyNew.h"
#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "player/Controller2D.h"
#include "player/Player.h"

namespace game {

using engine::vec2;
using engine::vec3;

void SimpleFlyingEnemy::DeclareFields(engine::Fields<SimpleFlyingEnemy>& f) {
  f("dieBehavior", &SimpleFlyingEnemy::dieBehavior);
  f("minX", &SimpleFlyingEnemy::minX);
  f("maxX", &SimpleFlyingEnemy::maxX);
  f("minY", &SimpleFlyingEnemy::minY);
  f("maxY", &SimpleFlyingEnemy::maxY);
  f("speedY", &SimpleFlyingEnemy::speedY);
  f("speedX", &SimpleFlyingEnemy::speedX);
  f("isMovingRight", &SimpleFlyingEnemy::isMovingRight);
  f("isMovingTop", &SimpleFlyingEnemy::isMovingTop);
  f("health", &SimpleFlyingEnemy::health);
  f("healthBarOffset", &SimpleFlyingEnemy::healthBarOffset);
  f("DestroyEffect", &SimpleFlyingEnemy::DestroyEffect);
  f("soundHit", &SimpleFlyingEnemy::soundHit);
  f("soundDead", &SimpleFlyingEnemy::soundDead);
  f("makeDamage", &SimpleFlyingEnemy::makeDamage);
  f("rateDamage", &SimpleFlyingEnemy::rateDamage);
}

void SimpleFlyingEnemy::DeclareMethods(engine::Methods<SimpleFlyingEnemy>& m) {
  // TakeDamage schedules the removal by this name, so the strings must match.
  m("DestroyObject", &SimpleFlyingEnemy::DestroyObject);
}

void SimpleFlyingEnemy::OnFirstFrame() {
  controller = Get<Controller2D>();
  const vec3 p = transform().position();
  // The limits are distances from the start: at x = 10 with both set to 3, the sweep runs from 7
  // to 13.
  targetRight = p.x + maxX;
  targetLeft = p.x - minX;
  targetTop = p.y + maxY;
  targetBottom = p.y - minY;
  // Kept apart from the health field as the full value that the bar's fraction is measured
  // against.
  maxHealth_ = Enemy::ScaledHealth(health, Enemy::HealthMultiplier());
  currentHealth = maxHealth_;
  healthBar = HealthBarEnemyNew::CreateFor(object(), healthBarOffset);
}

void SimpleFlyingEnemy::OnFrame() {
  const float dt = engine::Time::deltaTime();
  // Tested before isStop, so a body goes on falling even while movement is stopped.
  if (isDead) {
    if (dieBehavior == DIEBEHAVIOR::FALLOUT) {
      // With the launch speed of 8, the body rises for about 0.23 s and nearly one unit before it
      // drops.
      velocity.y -= 35.0f * dt;
      if (Controller2D* c = controller.get())
        c->Move(velocity * dt, false);
      else
        transform().Translate(velocity * dt, engine::Space::World);
    }
    return;
  }
  if (!isPlaying || isStop) return;
  vec3 p = transform().position();
  p.x += (isMovingRight ? speedX : -speedX) * dt;
  // Each limit is tested only while flying towards it. Overshooting 13 to 13.1 turns the flyer
  // once, and the next frame, still near 13, does not turn it back.
  if (isMovingRight && p.x >= targetRight)
    isMovingRight = false;
  else if (!isMovingRight && p.x <= targetLeft)
    isMovingRight = true;
  const float targetY = isMovingTop ? targetTop : targetBottom;
  // Covers a share of the remaining gap each frame, 3 * 0.02 = 6% at 50 frames a second, so the
  // bob slows as it nears its target.
  p.y = engine::math::Lerp(p.y, targetY, speedY * dt);
  // The easing only creeps up on the target, so the turn needs a margin. With the defaults, one
  // swing of about 6 units takes roughly 1.4 s.
  if (std::abs(p.y - targetY) < kTurnDistanceY) isMovingTop = !isMovingTop;
  transform().SetPosition(p);
  // Our art looks right: flying left turns the picture round.
  vec3 s = transform().localScale();
  // Taking the absolute value first keeps the size and makes the result independent of the current
  // facing.
  s.x = std::abs(s.x) * (isMovingRight ? 1.0f : -1.0f);
  transform().SetLocalScale(s);
}

void SimpleFlyingEnemy::OnTriggerStay(engine::Collider& other) {
  if (isDead || makeDamage <= 0) return;
  Player* hero = other.object().Get<Player>();
  if (!hero || !hero->isPlaying()) return;
  const int hiding = engine::Layers::Index("HidingZone");
  // Index can be negative, and the first test keeps such a value from matching a layer.
  if (hiding >= 0 && hero->object().layer() == hiding) return;
  const float now = static_cast<float>(engine::Time::time());
  // Zero means no hit yet, so the first contact hurts at once; after a hit at 5.0 s with a rate of
  // 0.2, the next can land at 5.2 s.
  if (nextDamage > 0.0f && now < nextDamage) return;
  nextDamage = now + rateDamage;
  hero->TakeDamage(makeDamage, vec2(0.0f), &object(), transform().position());
}

void SimpleFlyingEnemy::TakeDamage(int32_t damage, vec2, engine::SceneObject*, vec3) {
  if (isDead) return;
  currentHealth = Enemy::HealthAfter(currentHealth, damage);
  if (HealthBarEnemyNew* bar = healthBar.get())
    bar->UpdateValue(static_cast<float>(currentHealth) / static_cast<float>(maxHealth_));
  // The bar is updated before this test, so it also shows the fatal hit.
  if (currentHealth > 0) {
    SoundManager::PlaySfx(soundHit);
    return;
  }
  isPlaying = false;
  // Set before the item message and the effects, so a hit arriving during them returns at the top.
  isDead = true;
  SoundManager::PlaySfx(soundDead);
  engine::SendNamed(object(), "SpawnItem");
  // A dead flyer touches nothing: no contact damage, no second hit.
  for (engine::BoxCollider* b : object().GetAll<engine::BoxCollider>()) b->SetEnabled(false);
  for (engine::CircleCollider* b : object().GetAll<engine::CircleCollider>()) b->SetEnabled(false);
  switch (dieBehavior) {
    case DIEBEHAVIOR::BLOWUP:
      // The effect is a separate pooled object, so it can outlast the flyer destroyed on the next
      // line.
      PlacePooled(DestroyEffect, transform().position());
      engine::Destroy(object());
      break;
    case DIEBEHAVIOR::FALLOUT:
      if (Controller2D* c = controller.get()) c->HandlePhysic = false;
      // Replaces any earlier velocity with a small hop, which OnFrame then turns into a fall until
      // the delayed removal.
      velocity = vec3(0.0f, 8.0f, 0.0f);
      CallLater("DestroyObject", kRemoveDelay);
      break;
    case DIEBEHAVIOR::NORMAL:
      // OnFrame does not move a body of this kind, so it stays where it died for kRemoveDelay.
      CallLater("DestroyObject", kRemoveDelay);
      break;
  }
}

void SimpleFlyingEnemy::DestroyObject() {
  engine::Destroy(object());
}

void SimpleFlyingEnemy::IOnStopMovingOn() {
  // Stops the animation as well as the flight; IOnStopMovingOff undoes both.
  if (engine::Animator* a = Get<engine::Animator>()) a->SetEnabled(false);
  isStop = true;
}

void SimpleFlyingEnemy::IOnStopMovingOff() {
  if (engine::Animator* a = Get<engine::Animator>()) a->SetEnabled(true);
  isStop = false;
}

}  // namespace game
