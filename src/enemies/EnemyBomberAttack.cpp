/*
 * Runs a bomber from arming to blast through one-way flags. Attack sets allowCheckTarget, OnFrame
 * then tests a circle for the target, Priming gives the warning and waits, and BlowUp leaves the
 * mine. BlowUp can also be called directly, which skips the warning. Nothing here clears
 * isBlowingUp or isBlewUp, so one bomber primes and goes off at most once.
 */
#include "enemies/EnemyBomberAttack.h"

#include <cmath>

#include "enemies/Enemy.h"
#include "enemies/EnemyPooling.h"
#include "enemies/Miner.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"

namespace game {

using engine::vec2;
using engine::vec3;

void EnemyBomberAttack::DeclareFields(engine::Fields<EnemyBomberAttack>& f) {
  f("targetPlayer", &EnemyBomberAttack::targetPlayer);
  f("checkPoint", &EnemyBomberAttack::checkPoint);
  f("checkRadius", &EnemyBomberAttack::checkRadius);
  f("enemyBomb", &EnemyBomberAttack::enemyBomb);
  f("damageMax", &EnemyBomberAttack::damageMax);
  f("damageRadius", &EnemyBomberAttack::damageRadius);
  f("delayBlowUp", &EnemyBomberAttack::delayBlowUp);
  f("soundActiveBomb", &EnemyBomberAttack::soundActiveBomb);
}

void EnemyBomberAttack::DeclareMethods(engine::Methods<EnemyBomberAttack>& m) {
  m("Attack", &EnemyBomberAttack::Attack);
  m("BlowUp", &EnemyBomberAttack::BlowUp);
}

void EnemyBomberAttack::OnCreate() {
  if (!ownerEnemy) ownerEnemy = Get<Enemy>();
}

void EnemyBomberAttack::Attack() {
  // Once it primes it never arms again, however often its walker asks.
  if (isBlowingUp || isBlewUp) return;
  allowCheckTarget = true;
}

void EnemyBomberAttack::OnFrame() {
  if (!allowCheckTarget || isBlowingUp || isBlewUp) return;
  const engine::SceneObject& at = checkPoint ? *checkPoint : object();
  if (!engine::Physics::OverlapCircle(vec2(at.transform().position()), checkRadius, targetPlayer)) return;
  // Cleared before the template check, so a bomber without a mine goes quiet until the next Attack
  // instead of repeating the overlap test every frame.
  allowCheckTarget = false;
  if (!enemyBomb) {
    ReportMissingOnce("MUST PLACE THE EXPLOSION BOMB");
    return;
  }
  StartRoutine(Priming());
}

engine::Routine EnemyBomberAttack::Priming() {
  // From here on OnFrame and Attack return early, so a target that stays in the circle cannot
  // start a second countdown.
  isBlowingUp = true;
  if (Enemy* owner = ownerEnemy.get()) {
    owner->SetEnemyState(ENEMYSTATE::IDLE);
    owner->AnimSetTrigger("bomberBlinking");
  }
  if (soundActiveBomb) {
    auto& beep = object().Add<engine::AudioSource>();
    beep.clip = soundActiveBomb;
    beep.loop = true;
    beep.volume = SoundManager::SoundVolume();
    beep.Play();
  }
  co_await engine::WaitSeconds(delayBlowUp);
  // A direct BlowUp during the wait has already placed the mine; the countdown must not add
  // another.
  if (isBlewUp) co_return;
  BlowUp();
  // The bomber dies in its own blast: far more than any health, by the explosive path.
  if (Enemy* owner = ownerEnemy.get())
    owner->TakeDamage(std::pow(2.0f, 31.0f), vec2(0.0f), &object(), vec2(0.0f), BulletFeature::Explosion);
}

void EnemyBomberAttack::BlowUp() {
  if (isBlewUp) return;
  // Set before the drop and the mine, because either may lead back here through the bomber's
  // death, and that second call has to end at the check above.
  isBlewUp = true;
  allowCheckTarget = false;
  StopAllRoutines();
  if (engine::AudioSource* beep = Get<engine::AudioSource>()) beep->Stop();
  // The drop first: the blast may take the bomber with it.
  engine::SendNamed(object(), "SpawnItem");
  if (const engine::SceneObject* bomb = enemyBomb.get()) {
    engine::SceneObject& mine =
        engine::Clone(*bomb, transform().position(), engine::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (Miner* m = mine.Get<Miner>())
      m->Init(true, damageMax, damageRadius);
    else
      ReportMissingOnce(bomb->name() + " is no mine: the bomber's blast needs one");
  }
}

}  // namespace game
