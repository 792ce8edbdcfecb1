/*
 * Gives the boss enums the names that data uses; each list follows the order of its enum, so a new
 * value needs its name at the same place.
 */
#include "enemies/BossEnums.h"

#include "engine/core/Fields.h"

namespace game {

void RegisterBossEnumNames() {
  using engine::EnumNames;
  EnumNames<BOSSTYPE>::Set({"BOSS", "SUPER_ENEMY"});
  EnumNames<DEAD_BEHAIVIOR>::Set({"FinishLevel", "None"});
  EnumNames<PUNCHTYPE>::Set({"Auto", "OnlySpeedAttack", "None"});
  EnumNames<Attacks>::Set({"None", "Disappear", "ThrowStone", "SpeedAttack", "SuperAttack",
                           "FallingObjAttack", "FlyingAttack", "FlyingThrow", "FlyingSpreadBullet",
                           "TornadoAttack", "Boomerang"});
}

}  // namespace game
