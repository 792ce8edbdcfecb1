/*
 * Names the two enums and three components behind enemy waves, so that data can refer to them; the
 * enum lists follow the order of the enumerators.
 */
#include "app/Registration.h"
#include "enemies/AutoSpawn.h"
#include "enemies/GroupEnemySystem.h"
#include "enemies/GroupEnemySystemUI.h"
#include "engine/core/TypeInfo.h"

// Ambush zones, their screen signs and the enemy spawner.
void RegisterWaveTypes() {
  using namespace game;
  engine::EnumNames<SHOWENEMYTYPE>::Set({"ShowAll", "OneByOne"});
  engine::EnumNames<GETKEYTYPE>::Set({"KEY", "NOKEY"});

  engine::Types::Register<GroupEnemySystem>("GroupEnemySystem");
  engine::Types::Register<GroupEnemySystemUI>("GroupEnemySystemUI");
  engine::Types::Register<AutoSpawn>("AutoSpawn");
}
