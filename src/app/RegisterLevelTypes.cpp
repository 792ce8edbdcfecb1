/*
 * Ties the names used in data to the enums and component classes of pickups, goals and
 * teleporters. The two enums get their value names first, then the classes are entered one by one,
 * with no state kept here.
 */
#include "app/Registration.h"
#include "engine/core/Fields.h"
#include "engine/core/TypeInfo.h"
#include "level/BrokenTreasure.h"
#include "level/CheckpointFlag.h"
#include "level/EnemySpawnItem.h"
#include "level/GameFinishFlag.h"
#include "level/GodItemProp.h"
#include "level/ItemType.h"
#include "level/KeyItem.h"
#include "level/Magnet.h"
#include "level/MagnetItem.h"
#include "level/ScrollItem.h"
#include "level/SpawnItem.h"
#include "level/SpeedItem.h"
#include "level/Star.h"
#include "level/Teleport.h"
#include "level/TeleportPoint.h"
#include "level/TheGate.h"

// Pickups, collectibles, the gate, the finish flag, breakable boxes and teleporters.
void RegisterLevelTypes() {
  using namespace game;
  // Names pair with ItemType::Type by position, and the spelling is a contract with data:
  // correcting "hearth" here alone would leave data that still says "hearth" without a match.
  engine::EnumNames<ItemType::Type>::Set({"coin", "dart", "hearth", "tripleDart"});
  // The enum nested in BrokenTreasure, not the game-scope BlockTyle, whose second name is "Rocky".
  engine::EnumNames<BrokenTreasure::BlockTyle>::Set({"Destroyable", "ChangeSprite"});

  engine::Types::Register<ItemType>("ItemType");
  engine::Types::Register<ScrollItem>("ScrollItem");
  engine::Types::Register<KeyItem>("KeyItem");
  // MagnetItem and Magnet are distinct components, as are Teleport and TeleportPoint below; each
  // needs its own entry.
  engine::Types::Register<MagnetItem>("MagnetItem");
  engine::Types::Register<Magnet>("Magnet");
  engine::Types::Register<Star>("Star");
  engine::Types::Register<SpeedItem>("SpeedItem");
  engine::Types::Register<GodItemProp>("GodItemProp");
  engine::Types::Register<EnemySpawnItem>("EnemySpawnItem");
  engine::Types::Register<SpawnItem>("SpawnItem");
  engine::Types::Register<BrokenTreasure>("BrokenTreasure");
  engine::Types::Register<GameFinishFlag>("GameFinishFlag");
  engine::Types::Register<CheckpointFlag>("CheckpointFlag");
  engine::Types::Register<TheGate>("TheGate");
  engine::Types::Register<Teleport>("Teleport");
  engine::Types::Register<TeleportPoint>("TeleportPoint");
}
