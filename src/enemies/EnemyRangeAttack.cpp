/*
 * Fires single pooled shots and keeps the count that joins them into bursts. The owner asks
 * AllowAction and then calls Shoot for every shot; the routine does not fire the rest of a burst
 * itself. It reopens the gate by resetting lastShoot, which AllowAction reads.
 */
#include "enemies/EnemyRangeAttack.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/SpawnSystemHelper.h"
#include "enemies/AimHelperEnemy.h"
#include "enemies/EnemyPooling.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "player/Projectile.h"

namespace game {

using engine::vec2;
using engine::vec3;

void EnemyRangeAttack::DeclareFields(engine::Fields<EnemyRangeAttack>& f) {
  f("allowAimPlayer", &EnemyRangeAttack::allowAimPlayer);
  f("firePoint", &EnemyRangeAttack::firePoint);
  f("bulletSpeed", &EnemyRangeAttack::bulletSpeed);
  f("damage", &EnemyRangeAttack::damage);
  f("bullet", &EnemyRangeAttack::bullet);
  f("shootingRate", &EnemyRangeAttack::shootingRate);
  f("multiShoot", &EnemyRangeAttack::multiShoot);
  f("multiShootRate", &EnemyRangeAttack::multiShootRate);
  f("soundAttack", &EnemyRangeAttack::soundAttack);
}

bool EnemyRangeAttack::HasBullet() {
  const engine::SceneObject* templ = bullet.get();
  SpawnSystemHelper* pool = SpawnSystemHelper::Instance.get();
  if (templ && pool && pool->Holds(*templ)) return true;
  ReportMissingOnce(object().name() +
                    (templ ? " shoots " + templ->name() + ", which the object pool does not hold"
                           : " has a gun but no bullet template"));
  return false;
}

// A true answer also uses up the turn by stamping lastShoot, so ask only when a shot will follow.
// The bullet check comes first, so a missing bullet leaves the time untouched.
bool EnemyRangeAttack::AllowAction() {
  if (!HasBullet()) return false;
  const float now = static_cast<float>(engine::Time::time());
  if (now - lastShoot <= shootingRate) return false;
  lastShoot = now;
  return true;
}

void EnemyRangeAttack::Shoot(bool isFacingRight) {
  StartRoutine(ShootRoutine(isFacingRight));
}

engine::Routine EnemyRangeAttack::ShootRoutine(bool isFacingRight) {
  // Degrees, with 0 to the right and 180 to the left; this stays in use when there is no hero or
  // aiming is off.
  float angle = isFacingRight ? 0.0f : 180.0f;
  GameManager* gm = GameManager::Instance.get();
  engine::SceneObject* hero = gm ? gm->PlayerObject() : nullptr;
  if (allowAimPlayer && hero)
    angle =
        AimHelperEnemy::Aim(vec2(transform().position()), vec2(hero->transform().position()), isFacingRight);
  const engine::SceneObject& muzzle = firePoint ? *firePoint : object();
  if (!bullet) {
    ReportMissingOnce(object().name() + " has a gun but no bullet template");
  } else if (engine::SceneObject* shot = PlacePooled(bullet, muzzle.transform().position(), false)) {
    shot->transform().SetRotation(engine::math::Euler(0.0f, 0.0f, angle));
    // The shot flies along its aim: Initialize turns it to the direction it is given.
    const float a = angle * static_cast<float>(M_PI) / 180.0f;
    // The angle becomes a unit direction: 180 degrees gives about (-1, 0), so bulletSpeed alone
    // sets the pace.
    if (Projectile* p = shot->Get<Projectile>())
      p->Initialize(&object(), vec2(std::cos(a), std::sin(a)), vec2(1.0f, 1.0f), false, false, damage,
                    bulletSpeed);
    shot->SetActive(true);
    SoundManager::PlaySfx(soundAttack);
  }
  // Counts even when no shot could be placed. With multiShoot at 3, the first two calls wait and
  // reset lastShoot; the third sets the counter back to 0 and keeps its time, so the full
  // shootingRate applies.
  ++multiShootCounter;
  if (multiShootCounter < multiShoot) {
    co_await engine::WaitSeconds(multiShootRate);
    lastShoot = 0.0f;  // the burst's next shot is allowed at once
  } else {
    multiShootCounter = 0;
  }
}

}  // namespace game
