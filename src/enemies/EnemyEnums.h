#pragma once
// The choices an enemy is configured with and the states it moves through. Values are stored as
// 32-bit integers; data names them as they are spelled here.
#include <cstdint>

namespace game {

// RUN and HIT exist for the animation set-up and are never entered.
enum class ENEMYSTATE : int32_t {
  SPAWNING = 0,
  IDLE = 1,
  ATTACK = 2,
  RUSHINTOPLAYER = 3,
  WALK = 4,
  RUN = 5,
  HIT = 6,
  DEATH = 7,
  EATING = 8
};
enum class ENEMYEFFECT : int32_t { NONE = 0, BURNING = 1, FREEZE = 2, SHOKING = 3, EXPLOSION = 4 };
enum class STARTACTION : int32_t { PATROL = 0, AIMPLAYER = 1, CHASING = 2, STAND = 3 };
enum class STARTBEHAVIOR : int32_t { NONE = 0, EATING = 1, BURROWUP = 2, PARACHUTE = 3, JUMPUP = 4 };
enum class ATTACKTYPE : int32_t { RANGE = 0, MELEE = 1, THROW = 2, CALLMINION = 3, BOMBER = 4, NONE = 5 };
enum class DETECTPLAYER : int32_t {
  WalkAndCheckAttack = 0,
  RunAndCheckAttack = 1,
  RushIntoPlayer = 2,
  Alarm = 3
};
enum class DISMISSDETECTPLAYER : int32_t { WalkAndPatrol = 0, RunAndPatrol = 1, Stand = 2 };
enum class HITBEHAVIOR : int32_t { ChasePlayer = 0, NONE = 1, CANKNOCKBACK = 2 };
enum class DIEBEHAVIOR : int32_t { NORMAL = 0, BLOWUP = 1, FALLOUT = 2 };
enum class PLAYERDIEBEHAVIOR : int32_t { IDLE = 0, EATING = 1 };
enum class ENEMYTYPE : int32_t { ONGROUND = 0, INWATER = 1, FLY = 2 };

// Registers the names above for data (prefabs, scenes, level properties).
void RegisterEnemyEnumNames();

}  // namespace game
