#include "enemies/EnemyRangeAttack.h"

#include "core/GameManager.h"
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

bool EnemyRangeAttack::AllowAction() {
  const float now = static_cast<float>(engine::Time::time());
  if (now - lastShoot <= shootingRate) return false;
  lastShoot = now;
  return true;
}

void EnemyRangeAttack::Shoot(bool isFacingRight) {
  StartRoutine(ShootRoutine(isFacingRight));
}

engine::Routine EnemyRangeAttack::ShootRoutine(bool isFacingRight) {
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
    if (Projectile* p = shot->Get<Projectile>())
      p->Initialize(&object(), vec2(isFacingRight ? 1.0f : -1.0f, 0.0f), vec2(1.0f, 1.0f), false, false,
                    damage, bulletSpeed);
    shot->SetActive(true);
    SoundManager::PlaySfx(soundAttack);
  }
  ++multiShootCounter;
  if (multiShootCounter < multiShoot) {
    co_await engine::WaitSeconds(multiShootRate);
    lastShoot = 0.0f;  // the burst's next shot is allowed at once
  } else {
    multiShootCounter = 0;
  }
}

}  // namespace game
