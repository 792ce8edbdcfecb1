/*
 * Times the boss's attacks in a single routine. Play() starts AttackCo(), which for each slot
 * pauses, waits until the boss is ready, draws an attack, hands it to Run() and steps `current`
 * forward. Run() calls the boss's own action and then watches one of the boss's busy flags, so the
 * boss carries out the attack and this component only decides what comes when. BossTarget must be
 * set, by data or by OnEnable(), before Play(), or the routine reports it and ends.
 */
#include "enemies/Boss1AttackOrder.h"

#include "core/GameManager.h"
#include "enemies/BOSS_1.h"
#include "enemies/EnemyPooling.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace game {

void Boss1AttackOrder::DeclareFields(engine::Fields<Boss1AttackOrder>& f) {
  f("BossTarget", &Boss1AttackOrder::BossTarget);
  f("attackOrders", &Boss1AttackOrder::attackOrders);
  f("current", &Boss1AttackOrder::current);
}

void Boss1AttackOrder::OnEnable() {
  if (!BossTarget) BossTarget = Get<BOSS_1>();
}

void Boss1AttackOrder::Play() {
  // Two rotations at once would both advance `current` and start attacks over each other.
  StopRoutine(AttackCoWork);
  AttackCoWork = StartRoutine(AttackCo());
}

Attacks Boss1AttackOrder::Draw(const AttackOrder& slot) {
  // Run() does nothing for None, so an empty slot costs its pause and the rotation moves on.
  if (slot.attackRandomList.empty()) return Attacks::None;
  // The size is the excluded upper end: a list of 3 draws index 0, 1 or 2.
  return slot.attackRandomList[engine::Random::Range(0, static_cast<int>(slot.attackRandomList.size()))];
}

engine::Routine Boss1AttackOrder::Run(BOSS_1& boss, Attacks attack) {
  // The attack's busy flag is read from the next frame on, once the attack has set it.
  engine::Ref<BOSS_1> b(&boss);
  // The test holds a Ref, not the plain reference: if the boss goes away during the wait, it turns
  // false and the wait ends.
  auto busy = [b](bool BOSS_1::*flag) {
    return [b, flag] {
      BOSS_1* p = b.get();
      return p && p->*flag;
    };
  };
  switch (attack) {
    case Attacks::Disappear:
      boss.DisappearShowAction();
      co_await engine::NextFrame();
      co_await engine::WaitWhile(busy(&BOSS_1::disapearing));
      break;
    case Attacks::ThrowStone:
      boss.ThrowStoneCoAction();
      // This attack is timed, not watched: no busy flag is read, one second simply passes.
      co_await engine::WaitSeconds(1.0f);
      break;
    case Attacks::SpeedAttack:
      boss.SpeedAttackCoAction();
      co_await engine::NextFrame();
      co_await engine::WaitWhile(busy(&BOSS_1::isAttackSpeed));
      break;
    case Attacks::SuperAttack:
      boss.SuperAttackCoAction();
      co_await engine::NextFrame();
      co_await engine::WaitWhile(busy(&BOSS_1::isSuperAttacking));
      break;
    case Attacks::FallingObjAttack:
      boss.FallingObjectAttackCoAction();
      co_await engine::NextFrame();
      co_await engine::WaitWhile(busy(&BOSS_1::isFallingObjectAttack));
      break;
    case Attacks::FlyingAttack:
    case Attacks::FlyingThrow:
    case Attacks::FlyingSpreadBullet:
      // One action serves three attacks: FlyingThrow passes (true, false), FlyingSpreadBullet
      // (false, true) and FlyingAttack (false, false).
      boss.FlyingAttackCoAction(attack == Attacks::FlyingThrow, attack == Attacks::FlyingSpreadBullet);
      co_await engine::NextFrame();
      co_await engine::WaitWhile(busy(&BOSS_1::isFlyingAttack));
      break;
    case Attacks::TornadoAttack:
      boss.TORNADOAttackCoAction();
      co_await engine::NextFrame();
      co_await engine::WaitWhile(busy(&BOSS_1::isTornadoAttacking));
      break;
    case Attacks::Boomerang:
      boss.BoomerangAttackCoAction();
      co_await engine::NextFrame();
      co_await engine::WaitWhile(busy(&BOSS_1::isBoomerangeAttacking));
      break;
    case Attacks::None:
      break;
  }
}

engine::Routine Boss1AttackOrder::AttackCo() {
  if (attackOrders.empty() || !BossTarget) {
    ReportMissingOnce(object().name() + (BossTarget ? " has no attack slots" : " has no BossTarget"));
    co_return;
  }
  while (true) {
    // `current` can come from data, so it is brought into range before it is used as an index.
    if (current < 0 || current >= static_cast<int>(attackOrders.size())) current = 0;
    const AttackOrder& slot = attackOrders[current];
    co_await engine::WaitSeconds(engine::Random::Range(slot.delayMin, slot.delayMax));
    engine::Ref<BOSS_1> target = BossTarget;
    co_await engine::WaitUntil([target] {
      BOSS_1* b = target.get();
      return !b || (b->isPlayerInRange && !b->isMeleeAttacking);
    });
    co_await engine::WaitWhile([target] {
      BOSS_1* b = target.get();
      GameManager* gm = GameManager::Instance.get();
      return !b || b->isDead || !gm || gm->State != GameState::Playing;
    });
    BOSS_1* boss = BossTarget.get();
    if (!boss) co_return;
    const AttackOrder& now = attackOrders[current];
    if (now.attackRandomList.empty())
      ReportMissingOnce(object().name() + ": attack slot " + std::to_string(current) + " lists no attack");
    co_await Run(*boss, Draw(now));
    // With 3 slots, 2 is followed by 0.
    current = (current + 1) % static_cast<int>(attackOrders.size());
  }
}

}  // namespace game
