/*
 * Makes the boss components and their enum names known to the type registry under fixed strings.
 * It runs once, as a step of RegisterAllTypes, after the enemy types.
 */
#include "app/Registration.h"
#include "enemies/BOSS_1.h"
#include "enemies/BOSS_2.h"
#include "enemies/BOSS_3.h"
#include "enemies/Boss1AttackOrder.h"
#include "enemies/BossEnums.h"
#include "enemies/BossManager.h"
#include "enemies/BossStartTrigger.h"
#include "enemies/Boss_SuperAttackFlame.h"
#include "enemies/ChasingStone.h"
#include "enemies/CloseGateBoss.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

void RegisterBossTypes() {
  using namespace game;
  RegisterBossEnumNames();

  engine::Types::Register<BossManager>("BossManager");
  // Names BossManager as its second type argument, so keep it after the line that registers
  // BossManager.
  engine::Types::Register<BOSS_1, BossManager>("BOSS_1");
  engine::Types::Register<BossStartTrigger>("BossStartTrigger");
  engine::Types::Register<Boss1AttackOrder>("Boss1AttackOrder");
  engine::Types::Register<ChasingStone>("ChasingStone");
  engine::Types::Register<Boss_SuperAttackFlame>("Boss_SuperAttackFlame");

  // The desert and ice bosses (bosses of their own kind, started by name) and the arena gate.
  RegisterMoveTypeNames();
  // Unlike BOSS_1, these two name no second type, so nothing here ties them to BossManager.
  engine::Types::Register<BOSS_2>("BOSS_2");
  engine::Types::Register<BOSS_3>("BOSS_3");
  engine::Types::Register<CloseGateBoss>("CloseGateBoss");
}
