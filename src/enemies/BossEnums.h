#pragma once
// The choices a boss is configured with. Values are stored as 32-bit integers; data names them as
// they are spelled here.
#include <cstdint>

namespace game {

// The level boss (screen-wide bar, its death finishes the level) or a strong ordinary enemy
// (floating bar).
enum class BOSSTYPE : int32_t { BOSS = 0, SUPER_ENEMY = 1 };
enum class DEAD_BEHAIVIOR : int32_t { FinishLevel = 0, None = 1 };
// When the fist is used: whenever the hero is in reach, only during the speed rush, or never.
enum class PUNCHTYPE : int32_t { Auto = 0, OnlySpeedAttack = 1, None = 2 };
// The special attacks a slot of the rotation may choose from.
enum class Attacks : int32_t {
  None = 0,
  Disappear = 1,
  ThrowStone = 2,
  SpeedAttack = 3,
  SuperAttack = 4,
  FallingObjAttack = 5,
  FlyingAttack = 6,
  FlyingThrow = 7,
  FlyingSpreadBullet = 8,
  TornadoAttack = 9,
  Boomerang = 10
};

// Registers the names above for data (prefabs, scenes, level properties).
void RegisterBossEnumNames();

}  // namespace game
