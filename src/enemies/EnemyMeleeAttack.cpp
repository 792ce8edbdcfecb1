/*
 * Gives its owner the separate steps of a melee attack: a time gate, a ray that looks for the
 * target, and a circle that deals the damage. AllowAction only reads lastShoot and Action writes
 * it, so the owner must call Action when it swings or the gate stays open.
 */
#include "enemies/EnemyMeleeAttack.h"

#include "core/ICanTakeDamage.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game {

using engine::vec2;
using engine::vec3;

void EnemyMeleeAttack::DeclareFields(engine::Fields<EnemyMeleeAttack>& f) {
  f("targetPlayer", &EnemyMeleeAttack::targetPlayer);
  f("checkPoint", &EnemyMeleeAttack::checkPoint);
  f("meleePoint", &EnemyMeleeAttack::meleePoint);
  f("detectDistance", &EnemyMeleeAttack::detectDistance);
  f("meleeRate", &EnemyMeleeAttack::meleeRate);
  f("MeleeObj", &EnemyMeleeAttack::MeleeObj);
  f("meleeAttackZone", &EnemyMeleeAttack::meleeAttackZone);
  f("meleeDamage", &EnemyMeleeAttack::meleeDamage);
  f("soundAttacks", &EnemyMeleeAttack::soundAttacks);
}

void EnemyMeleeAttack::DeclareMethods(engine::Methods<EnemyMeleeAttack>& m) {
  m("Check4Hit", &EnemyMeleeAttack::Check4Hit);
  m("EndCheck4Hit", &EnemyMeleeAttack::EndCheck4Hit);
  m("EndAttack", &EnemyMeleeAttack::EndAttack);
}

bool EnemyMeleeAttack::AllowAction() const {
  // The comparison is strict: with a rate of 1 and a last swing at 10 s, 11 s is still refused.
  return engine::Time::time() - lastShoot > meleeRate;
}

bool EnemyMeleeAttack::CheckPlayer(bool isFacingRight) const {
  const engine::SceneObject& from = checkPoint ? *checkPoint : object();
  const vec2 dir(isFacingRight ? 1.0f : -1.0f, 0.0f);
  // A level ray to one side, so a target wholly above or below its line is not found.
  return static_cast<bool>(
      engine::Physics::Raycast(vec2(from.transform().position()), dir, detectDistance, targetPlayer));
}

void EnemyMeleeAttack::Action() {
  lastShoot = static_cast<float>(engine::Time::time());
}

void EnemyMeleeAttack::Check4Hit() {
  const engine::SceneObject& at = meleePoint ? *meleePoint : object();
  const vec2 center(at.transform().position());
  // One collider is taken per swing, so at most one target is hurt. The hit point passed on is the
  // circle's centre, not the place of contact.
  if (engine::Collider* c = engine::Physics::OverlapCircle(center, meleeAttackZone, targetPlayer))
    if (ICanTakeDamage* target = c->object().Get<ICanTakeDamage>())
      target->TakeDamage(meleeDamage, vec2(0.0f), &object(), vec3(center, 0.0f));
  SoundManager::PlaySfx(soundAttacks);
}

void EnemyMeleeAttack::EndCheck4Hit() {
  // Drops a pending call first, so calling this again restarts the one-second wait.
  CancelCalls();
  CallLater("EndAttack", 1.0f);
}

}  // namespace game
