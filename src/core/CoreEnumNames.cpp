/*
 * Gives EnumNames one list of names per enumeration, in the order of the enumerators. The lists
 * carry no numbers, so a name's place is its only tie to a value: Waiting is 4 and stands fifth.
 */
#include "core/CoreEnumNames.h"

#include "core/BulletFeature.h"
#include "core/DefaultValue.h"
#include "core/GameState.h"
#include "core/GlobalValue.h"
#include "engine/core/Fields.h"
#include "engine/input/Key.h"

namespace game {

void RegisterCoreEnumNames() {
  engine::RegisterKeyNames();
  engine::EnumNames<GameState>::Set({"Menu", "Playing", "Dead", "Finish", "Waiting"});
  engine::EnumNames<BulletFeature>::Set({"Normal", "Explosion", "Shocking"});
  engine::EnumNames<ContinueAdType>::Set({"rewardedVideo", "None"});
  engine::EnumNames<NormalBulletType>::Set({"SinglePress", "HoldShooting"});
  // Taken from UpgradeItemName instead of being spelled again, so these names cannot drift from
  // its table.
  engine::EnumNames<UPGRADE_ITEM_TYPE>::Set(
      {UpgradeItemName(UPGRADE_ITEM_TYPE::sword), UpgradeItemName(UPGRADE_ITEM_TYPE::dart),
       UpgradeItemName(UPGRADE_ITEM_TYPE::dartHoler), UpgradeItemName(UPGRADE_ITEM_TYPE::shield),
       UpgradeItemName(UPGRADE_ITEM_TYPE::doggeRecharge), UpgradeItemName(UPGRADE_ITEM_TYPE::buyLifes)});
}

}  // namespace game
