#include "app/Registration.h"
#include "enemies/BOSS_1.h"
#include "enemies/Boss1AttackOrder.h"
#include "enemies/BossEnums.h"
#include "enemies/BossManager.h"
#include "enemies/BossStartTrigger.h"
#include "enemies/Boss_SuperAttackFlame.h"
#include "enemies/ChasingStone.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

void RegisterBossTypes() {
  using namespace game;
  RegisterBossEnumNames();

  engine::Types::Register<BossManager>("BossManager");
  engine::Types::Register<BOSS_1, BossManager>("BOSS_1");
  engine::Types::Register<BossStartTrigger>("BossStartTrigger");
  engine::Types::Register<Boss1AttackOrder>("Boss1AttackOrder");
  engine::Types::Register<ChasingStone>("ChasingStone");
  engine::Types::Register<Boss_SuperAttackFlame>("Boss_SuperAttackFlame");
}
