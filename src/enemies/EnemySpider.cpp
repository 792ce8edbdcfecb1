/*
 * Moves a spider between two fixed world points with one endless routine, started on the first
 * frame or by the probe. OnFirstFrame must fix the points before Drop or DrawThread uses them.
 * While the spider lives, OnFrame redraws the thread and asks the probe; once isDead is set it
 * only integrates the fall. Death and disabling both stop the routine and clear isMoving.
 */
#include "enemies/EnemySpider.h"

#include <algorithm>

#include "enemies/CheckTargetHelper.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyPooling.h"
#include "enemies/HealthBarEnemyNew.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"

namespace game {

using engine::vec2;
using engine::vec3;

void EnemySpider::DeclareFields(engine::Fields<EnemySpider>& f) {
  f("attackType", &EnemySpider::attackType);
  f("speedDown", &EnemySpider::speedDown);
  f("speedUp", &EnemySpider::speedUp);
  f("waitAtBottom", &EnemySpider::waitAtBottom);
  f("waitAtTop", &EnemySpider::waitAtTop);
  f("DestroyEffect", &EnemySpider::DestroyEffect);
  f("destroyTime", &EnemySpider::destroyTime);
  f("health", &EnemySpider::health);
  f("healthBarOffset", &EnemySpider::healthBarOffset);
  f("localUpPoint", &EnemySpider::localUpPoint);
  f("localDownPoint", &EnemySpider::localDownPoint);
  f("soundAttack", &EnemySpider::soundAttack);
  f("soundHit", &EnemySpider::soundHit);
  f("soundDie", &EnemySpider::soundDie);
  f("lineRen", &EnemySpider::lineRen);
  f("checkTargetHelper", &EnemySpider::checkTargetHelper);
}

void EnemySpider::OnFirstFrame() {
  maxHealth_ = Enemy::ScaledHealth(health, Enemy::HealthMultiplier());
  currentHealth = maxHealth_;
  // Fixed once as world points, so later movement does not shift them. With the default offsets, a
  // spider at (4, 7) moves between (4, 7) and (4, 4).
  upPoint = transform().position() + vec3(localUpPoint, 0.0f);
  downPoint = transform().position() + vec3(localDownPoint, 0.0f);
  started_ = true;
  if (!lineRen) lineRen = Get<engine::LineRenderer>();
  if (attackType == AttackType::Auto) StartDrop();
  healthBar = HealthBarEnemyNew::CreateFor(object(), healthBarOffset);
  if (attackType == AttackType::DetectPlayer && !checkTargetHelper)
    checkTargetHelper = Get<CheckTargetHelper>();
  DrawThread();
}

void EnemySpider::StartDrop() {
  StartRoutine(Drop());
}

void EnemySpider::DrawThread() {
  engine::LineRenderer* line = lineRen.get();
  if (!line) return;
  line->SetEnabled(!isDead);
  // Both ends are world positions, so the line must not apply the object's own transform to them.
  line->useWorldSpace = true;
  line->positions = {upPoint, transform().position()};
}

void EnemySpider::OnFrame() {
  if (isDead) {
    // Off its thread it hops and falls through everything until it is removed.
    const float dt = engine::Time::deltaTime();
    // The fall is computed by hand, so no rigid body is needed. Starting at 5 under a gravity of
    // -10, doubled to -20, the spider rises for a quarter of a second and then falls.
    fallSpeed_ += engine::Physics::gravity().y * kDeadGravityScale * dt;
    transform().Translate(vec3(0.0f, fallSpeed_ * dt, 0.0f), engine::Space::World);
    return;
  }
  DrawThread();
  // Drop loops forever, so isMoving stays true after the first sighting and the probe is not asked
  // again until the spider is disabled and enabled.
  if (attackType == AttackType::DetectPlayer && !isMoving)
    if (CheckTargetHelper* probe = checkTargetHelper.get(); probe && probe->CheckTarget(1)) StartDrop();
}

engine::Routine EnemySpider::Drop() {
  isMoving = true;
  for (;;) {
    SoundManager::PlaySfx(soundAttack);
    for (float t = 0.0f;;) {
      // t is the share of the path covered, so speedDown is paths per second, not distance: 5
      // takes 0.2 s however long the thread is.
      t += speedDown * engine::Time::deltaTime();
      // The clamp makes the last step end exactly on the point: a t of 1.04 is placed as 1.
      transform().SetPosition(glm::mix(upPoint, downPoint, std::clamp(t, 0.0f, 1.0f)));
      if (t >= 1.0f) break;
      co_await engine::NextFrame();
    }
    co_await engine::WaitSeconds(waitAtBottom);
    for (float t = 0.0f;;) {
      t += speedUp * engine::Time::deltaTime();
      transform().SetPosition(glm::mix(downPoint, upPoint, std::clamp(t, 0.0f, 1.0f)));
      if (t >= 1.0f) break;
      co_await engine::NextFrame();
    }
    co_await engine::WaitSeconds(waitAtTop);
  }
}

// The check matters because upPoint is still zero before OnFirstFrame; without it a newly enabled
// spider would jump to the world origin.
void EnemySpider::OnEnable() {
  // Back on its thread's top whenever it is switched on again.
  if (started_) transform().SetPosition(upPoint);
}

void EnemySpider::OnDisable() {
  StopAllRoutines();
  // Lets the probe start a new Drop later, as the stopped routine cannot clear the flag itself.
  isMoving = false;
}

void EnemySpider::TakeDamage(int32_t damage, vec2, engine::SceneObject*, vec3) {
  if (isDead) return;
  currentHealth = Enemy::HealthAfter(currentHealth, damage);
  if (HealthBarEnemyNew* bar = healthBar.get())
    bar->UpdateValue(static_cast<float>(currentHealth) / static_cast<float>(maxHealth_));
  if (currentHealth > 0) {
    SoundManager::PlaySfx(soundHit);
    return;
  }
  isDead = true;
  StopAllRoutines();
  isMoving = false;
  fallSpeed_ = kDeadHop;
  // Called after isDead is set, which makes it switch the thread off; OnFrame no longer draws it.
  DrawThread();
  PlacePooled(DestroyEffect, transform().position());
  engine::SendNamed(object(), "SpawnItem");
  // The object lives on for destroyTime seconds, which is how long the fall in OnFrame can be
  // seen.
  engine::Destroy(object(), destroyTime);
  for (engine::BoxCollider* b : object().GetAll<engine::BoxCollider>()) b->SetEnabled(false);
  for (engine::CircleCollider* b : object().GetAll<engine::CircleCollider>()) b->SetEnabled(false);
  SoundManager::PlaySfx(soundDie);
}

}  // namespace game
