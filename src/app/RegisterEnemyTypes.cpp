/*
 * Registers the enemy components by name, from walkers and flyers to their attacks and helpers,
 * after setting the enum names they use. Some entries pass a second type, Enemy or EnemyAI, and
 * those two are registered ahead of the entries that name them. RegisterAllTypes calls this once,
 * after the combat types and before the bosses.
 */
#include "app/Registration.h"
#include "enemies/BirdAI.h"
#include "enemies/BirdDetectPlayerHelper.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyBomberAttack.h"
#include "enemies/EnemyCallMinion.h"
#include "enemies/EnemyEnums.h"
#include "enemies/EnemyGrounded.h"
#include "enemies/EnemyHitAndHide.h"
#include "enemies/EnemyJumping.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/EnemySpider.h"
#include "enemies/EnemyThrowAttack.h"
#include "enemies/FireBallAI.h"
#include "enemies/FireEvil.h"
#include "enemies/FishAI.h"
#include "enemies/FlameFire.h"
#include "enemies/GiveDamageToPlayer.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/Miner.h"
#include "enemies/MonsterFish.h"
#include "enemies/MonsterIV.h"
#include "enemies/MonsterSimpleAI.h"
#include "enemies/MonsterSnail.h"
#include "enemies/MonsterTriggerHelper.h"
#include "enemies/MonsterUpDown.h"
#include "enemies/ShakingHelper.h"
#include "enemies/SimpleChasePlayer.h"
#include "enemies/SimpleFlyingEnemy.h"
#include "enemies/SmartEnemyGrounded.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

void RegisterEnemyTypes() {
  using namespace game;
  // The enum names are set first, before the components are registered.
  RegisterEnemyEnumNames();

  // Comes first because SmartEnemyGrounded and EnemyJumping further down name Enemy as their
  // second type.
  engine::Types::Register<Enemy>("Enemy");
  engine::Types::Register<HealthBarEnemyNew>("HealthBarEnemyNew");
  engine::Types::Register<ShakingHelper>("ShakingHelper");
  engine::Types::Register<CheckTargetHelper>("CheckTargetHelper");
  engine::Types::Register<GiveDamageToPlayer>("GiveDamageToPlayer");
  engine::Types::Register<SmartEnemyGrounded, Enemy>("SmartEnemyGrounded");
  engine::Types::Register<EnemyMeleeAttack>("EnemyMeleeAttack");
  engine::Types::Register<EnemyRangeAttack>("EnemyRangeAttack");
  // Not to be confused with SmartEnemyGrounded above: a separate class, registered here without a
  // second type.
  engine::Types::Register<EnemyGrounded>("EnemyGrounded");
  engine::Types::Register<EnemyThrowAttack>("EnemyThrowAttack");
  engine::Types::Register<EnemyCallMinion>("EnemyCallMinion");
  engine::Types::Register<EnemyBomberAttack>("EnemyBomberAttack");
  engine::Types::Register<Miner>("Miner");
  // Starts a second family beside Enemy: MonsterSimpleAI, BirdAI and MonsterSnail name EnemyAI, so
  // a new member of it belongs below this line.
  engine::Types::Register<EnemyAI>("EnemyAI");
  engine::Types::Register<MonsterSimpleAI, EnemyAI>("MonsterSimpleAI");
  engine::Types::Register<BirdAI, EnemyAI>("BirdAI");
  engine::Types::Register<BirdDetectPlayerHelper>("BirdDetectPlayerHelper");
  engine::Types::Register<MonsterSnail, EnemyAI>("MonsterSnail");
  engine::Types::Register<EnemyJumping, Enemy>("EnemyJumping");
  // Despite its name, this entry and EnemySpider name neither Enemy nor EnemyAI. Code that looks
  // for those types through the registry should not count on finding these two.
  engine::Types::Register<SimpleFlyingEnemy>("SimpleFlyingEnemy");
  engine::Types::Register<EnemySpider>("EnemySpider");
  // The small kinds that carry their own damage contract.
  engine::Types::Register<EnemyHitAndHide>("EnemyHitAndHide");
  engine::Types::Register<FishAI>("FishAI");
  engine::Types::Register<MonsterUpDown>("MonsterUpDown");
  engine::Types::Register<MonsterFish>("MonsterFish");
  // Has no header of its own name in the list above; the class comes in with one of the other
  // headers. The same holds for DetectMonsterFalling, so check for such companions before dropping
  // an include.
  engine::Types::Register<MonsterFishDetect>("MonsterFishDetect");
  engine::Types::Register<MonsterIV>("MonsterIV");
  engine::Types::Register<DetectMonsterFalling>("DetectMonsterFalling");
  engine::Types::Register<FireBallAI>("FireBallAI");
  engine::Types::Register<FireEvil>("FireEvil");
  engine::Types::Register<FlameFire>("FlameFire");
  engine::Types::Register<SimpleChasePlayer>("SimpleChasePlayer");
  engine::Types::Register<MonsterTriggerHelper>("MonsterTriggerHelper");
}
