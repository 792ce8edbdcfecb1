#include "app/Registration.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyEnums.h"
#include "enemies/EnemyGrounded.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/GiveDamageToPlayer.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/ShakingHelper.h"
#include "enemies/SmartEnemyGrounded.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

void RegisterEnemyTypes() {
  using namespace game;
  RegisterEnemyEnumNames();

  engine::Types::Register<Enemy>("Enemy");
  engine::Types::Register<HealthBarEnemyNew>("HealthBarEnemyNew");
  engine::Types::Register<ShakingHelper>("ShakingHelper");
  engine::Types::Register<CheckTargetHelper>("CheckTargetHelper");
  engine::Types::Register<GiveDamageToPlayer>("GiveDamageToPlayer");
  engine::Types::Register<SmartEnemyGrounded, Enemy>("SmartEnemyGrounded");
  engine::Types::Register<EnemyMeleeAttack>("EnemyMeleeAttack");
  engine::Types::Register<EnemyRangeAttack>("EnemyRangeAttack");
  engine::Types::Register<EnemyGrounded>("EnemyGrounded");
}
