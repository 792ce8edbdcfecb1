// The shop, its rows, the shortage popup, the offer panel and the hero cards by the names data
// uses.
#include "app/Registration.h"
#include "engine/core/TypeInfo.h"
#include "ui/MainMenuShopItems.h"
#include "ui/MainMenu_ChracterChoose.h"
#include "ui/NotEnoughCoins.h"
#include "ui/ShopItemUI.h"
#include "ui/ShopTabs.h"
#include "ui/OfferPanel.h"
#include "ui/UpgradeItemUI.h"

void RegisterShopTypes() {
  using engine::Types;
  Types::Register<game::NotEnoughCoins>("NotEnoughCoins");
  Types::Register<game::ShopItemUI>("ShopItemUI");
  Types::Register<game::ShopTabs>("ShopTabs");
  Types::Register<game::UpgradeItemUI>("UpgradeItemUI");
  Types::Register<game::MainMenuShopItems>("MainMenuShopItems");
  Types::Register<game::SpecialOffer>("SpecialOffer");
  Types::Register<game::MainMenu_ChracterChoose>("MainMenu_ChracterChoose");
}
