/*
 * Gives the enemy enums their text names, so that data can refer to a value by its spelling.
 */
#include "enemies/EnemyEnums.h"

#include "enemies/CheckTargetHelper.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyGrounded.h"
#include "enemies/EnemySpider.h"
#include "enemies/EnemyThrowAttack.h"
#include "engine/core/Fields.h"

namespace game {

// Each list follows the numeric order of its enum, so a name's position is its value: WALK is the
// fifth entry of ENEMYSTATE and has the value 4. A value added to an enum needs its name at the
// same position here. Similar enums do not share an order: NONE is last in ATTACKTYPE, with 5,
// while None is first in WeaponsType, with 0.
void RegisterEnemyEnumNames() {
  using engine::EnumNames;
  EnumNames<ENEMYSTATE>::Set(
      {"SPAWNING", "IDLE", "ATTACK", "RUSHINTOPLAYER", "WALK", "RUN", "HIT", "DEATH", "EATING"});
  EnumNames<ENEMYEFFECT>::Set({"NONE", "BURNING", "FREEZE", "SHOKING", "EXPLOSION"});
  EnumNames<STARTACTION>::Set({"PATROL", "AIMPLAYER", "CHASING", "STAND"});
  EnumNames<STARTBEHAVIOR>::Set({"NONE", "EATING", "BURROWUP", "PARACHUTE", "JUMPUP"});
  EnumNames<ATTACKTYPE>::Set({"RANGE", "MELEE", "THROW", "CALLMINION", "BOMBER", "NONE"});
  EnumNames<DETECTPLAYER>::Set({"WalkAndCheckAttack", "RunAndCheckAttack", "RushIntoPlayer", "Alarm"});
  EnumNames<DISMISSDETECTPLAYER>::Set({"WalkAndPatrol", "RunAndPatrol", "Stand"});
  EnumNames<HITBEHAVIOR>::Set({"ChasePlayer", "NONE", "CANKNOCKBACK"});
  EnumNames<DIEBEHAVIOR>::Set({"NORMAL", "BLOWUP", "FALLOUT"});
  EnumNames<PLAYERDIEBEHAVIOR>::Set({"IDLE", "EATING"});
  EnumNames<ENEMYTYPE>::Set({"ONGROUND", "INWATER", "FLY"});
  EnumNames<CheckTargetType>::Set({"LookAHead", "Circle", "Box"});
  EnumNames<ThrowAction>::Set({"WaitPlayerInRange", "ThrowAuto"});
  EnumNames<EnemyAI::HealthType>::Set({"HitToKill", "HealthAmount", "Immortal"});
  EnumNames<EnemySpider::AttackType>::Set({"Auto", "DetectPlayer"});
  EnumNames<WeaponsType>::Set({"None", "Melee", "Fire", "Throw", "FireProjectileObj", "Spawn"});
}

}  // namespace game
