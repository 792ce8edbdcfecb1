/*
 * Runs one row of the shop: the first frame lays the tuning document's prices and powers over the
 * row's own, and UpdateStatus turns the saved level into the price text, the dots and the button's
 * state. Upgrade and BuyLifes both go through Buy, which checks the level, the lives cap and the
 * coins, takes the payment, saves the new power and level and calls UpdateStatus again.
 * UpdateStatus sets nextUpgradeLevel and coinPrice and Buy charges by them, so it must have run
 * before a purchase.
 */
#include "ui/UpgradeItemUI.h"

#include <algorithm>
#include <cmath>

#include "core/AnalyticsEvents.h"
#include "core/RemoteConfigManager.h"
#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "ui/NamedParts.h"
#include "ui/NotEnoughCoins.h"

namespace game {

void UpgradeItemUI::DeclareFields(engine::Fields<UpgradeItemUI>& f) {
  f("upgradeType", &UpgradeItemUI::upgradeType);
  f("itemName", &UpgradeItemUI::itemName);
  f("maxUpgrade", &UpgradeItemUI::maxUpgrade);
  f("itemUpgrade", &UpgradeItemUI::itemUpgrade);
  f("upgradeDots", &UpgradeItemUI::upgradeDots);
  f("dotImageOn", &UpgradeItemUI::dotImageOn);
  f("dotImageOff", &UpgradeItemUI::dotImageOff);
  f("nameTxt", &UpgradeItemUI::nameTxt);
  f("extraTxt", &UpgradeItemUI::extraTxt);
  f("coinTxt", &UpgradeItemUI::coinTxt);
  f("coinPrice", &UpgradeItemUI::coinPrice);
  f("upgradeButton", &UpgradeItemUI::upgradeButton);
  f("nextUpgradeLevel", &UpgradeItemUI::nextUpgradeLevel);
}

void UpgradeItemUI::DeclareMethods(engine::Methods<UpgradeItemUI>& m) {
  m("Upgrade", &UpgradeItemUI::Upgrade);
  m("BuyLifes", &UpgradeItemUI::BuyLifes);
  m("UpdateStatus", &UpgradeItemUI::UpdateStatus);
}

void UpgradeItemUI::CopyRemoteLevels() {
  const upgradeItem& u = RemoteConfigManager::Document().UpgradeItem;
  // Both stay null unless a case sets them, and they are dereferenced after the switch, so a new
  // upgrade type needs its own case or an early return.
  const std::vector<int>* price = nullptr;
  const std::vector<int>* power = nullptr;
  switch (upgradeType) {
    case UPGRADE_ITEM_TYPE::sword:
      price = &u.swordpower_price, power = &u.swordpower_value;
      break;
    case UPGRADE_ITEM_TYPE::dart:
      price = &u.dartpower_price, power = &u.dartpower_value;
      break;
    case UPGRADE_ITEM_TYPE::dartHoler:
      price = &u.dartholder_price, power = &u.dartholder_value;
      break;
    case UPGRADE_ITEM_TYPE::doggeRecharge:
      price = &u.doggerecharge_price, power = &u.doggerecharge_value;
      break;
    case UPGRADE_ITEM_TYPE::buyLifes:
      price = &u.life_price, power = &u.life_value;
      break;
    case UPGRADE_ITEM_TYPE::shield:
      return;  // keeps the levels set on the row
  }
  const size_t n = itemUpgrade.size();
  if (price->size() < n || power->size() < n)
    engine::log::Error(
        "Upgrade row \"{}\": the tuning document's {} table has {} prices and {} powers for {} levels; "
        "the row's own values stand in for the missing ones",
        itemName, UpgradeItemName(upgradeType), price->size(), power->size(), n);
  // Price and power are checked apart. With 5 levels, 3 remote prices and 5 remote powers, levels
  // 3 and 4 keep their own price but take the remote power.
  for (size_t i = 0; i < n; ++i) {
    if (i < price->size()) itemUpgrade[i].price = (*price)[i];
    if (i < power->size()) itemUpgrade[i].power = (*power)[i];
  }
}

void UpgradeItemUI::OnFirstFrame() {
  // Overwrites the value read from data, so the number of levels in itemUpgrade is what counts.
  maxUpgrade = static_cast<int>(itemUpgrade.size());
  if (engine::Text* t = nameTxt.get()) t->SetText(itemName);
  CopyRemoteLevels();
  ready_ = true;
  UpdateStatus();
}

void UpgradeItemUI::OnEnable() {
  // Until OnFirstFrame has run, maxUpgrade and the remote prices are not in place, so an earlier
  // enable is ignored; later ones refresh the row from the saved values.
  if (ready_) UpdateStatus();
}

void UpgradeItemUI::UpdateStatus() {
  const bool lives = upgradeType == UPGRADE_ITEM_TYPE::buyLifes;
  if (engine::Text* t = extraTxt.get())
    t->SetText(lives ? std::to_string(GlobalValue::SaveLives())
                     : "+" + std::to_string(static_cast<int>(GlobalValue::UpgradeItemPower(upgradeType))));
  // A negative saved level counts as 0, because the number is used as an index into itemUpgrade.
  nextUpgradeLevel = std::max(GlobalValue::UpgradedItem(upgradeType), 0);
  // Lives can be full while levels remain. The row then reads MAX but keeps its button and dots,
  // and it is Buy that refuses.
  const bool livesFull = lives && GlobalValue::SaveLives() >= RemoteConfigManager::Document().BuyMax_Lifes;
  if (nextUpgradeLevel < maxUpgrade) {
    coinPrice = itemUpgrade[static_cast<size_t>(nextUpgradeLevel)].price;
    if (engine::Text* t = coinTxt.get()) t->SetText(livesFull ? "MAX" : std::to_string(coinPrice));
    SetDots(nextUpgradeLevel);
  } else {
    // Also reached with an empty itemUpgrade, since 0 < 0 fails; no price is read and coinPrice
    // keeps its last value.
    if (engine::Text* t = coinTxt.get()) t->SetText("MAX");
    if (engine::Button* b = upgradeButton.get()) {
      b->interactable = false;
      b->object().SetActive(false);
    }
    SetDots(maxUpgrade);
  }
}

// With number 2, maxUpgrade 5 and 6 dots, dots 0 and 1 are lit, 2 to 4 are shown unlit and dot 5
// is hidden.
void UpgradeItemUI::SetDots(int number) {
  for (size_t i = 0; i < upgradeDots.size(); ++i) {
    engine::Image* dot = upgradeDots[i].get();
    if (!dot) continue;
    const int at = static_cast<int>(i);
    if (at < number) {
      dot->sprite = dotImageOn;
      dot->SetEnabled(true);
    } else if (at < maxUpgrade) {
      dot->sprite = dotImageOff;
      dot->SetEnabled(true);
    } else {
      dot->SetEnabled(false);
    }
  }
}

// Every refusal returns before a saved value is changed, so false means that coins, power and
// level are as they were.
bool UpgradeItemUI::Buy(bool lives) {
  if (nextUpgradeLevel >= maxUpgrade) return false;
  const int most = RemoteConfigManager::Document().BuyMax_Lifes;
  // Lives at the most the shop sells: nothing to buy, no coins taken.
  if (lives && GlobalValue::SaveLives() >= most) return false;
  SoundManager* sm = SoundManager::Instance.get();
  if (GlobalValue::SavedCoins() < static_cast<float>(coinPrice)) {
    if (sm) SoundManager::PlaySfx(sm->soundNotEnoughCoin);
    // A lives row opens the popup only where GameMode is found; the other rows do so regardless.
    if (!lives || parts::Find("GameMode"))
      if (NotEnoughCoins* popup = NotEnoughCoins::Instance.get()) popup->ShowUp();
    return false;
  }
  if (sm) SoundManager::PlaySfx(sm->soundUpgrade);
  GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() - static_cast<float>(coinPrice));
  const int level = nextUpgradeLevel;
  const int power = itemUpgrade[static_cast<size_t>(level)].power;
  GlobalValue::UpgradeItemPower(upgradeType, static_cast<float>(power));
  nextUpgradeLevel += 1;
  float reported = static_cast<float>(power);
  // With 4 lives saved, a level worth 3 and a cap of 5, the result is 5, and that new total is
  // reported instead of the level's power.
  if (lives) {
    // The level's lives are added to what the player has, up to the most the shop sells.
    int now = std::min(GlobalValue::SaveLives() + power, std::max(most, GlobalValue::SaveLives()));
    GlobalValue::SetSaveLives(now);
    reported = static_cast<float>(now);
  } else if (upgradeType == UPGRADE_ITEM_TYPE::dartHoler) {
    reported = static_cast<float>(GlobalValue::getDartLimited());
  }
  // Must come before UpdateStatus, which replaces coinPrice with the next level's price; here it
  // is still the price just paid.
  if (AnalyticsEvents* a = AnalyticsEvents::Instance.get())
    a->UpgradeItems(itemName, reported, nextUpgradeLevel, coinPrice);
  // UpdateStatus reads the level back from GlobalValue, so saving it afterwards would redraw the
  // row at the old level.
  GlobalValue::UpgradedItem(upgradeType, nextUpgradeLevel);
  UpdateStatus();
  return true;
}

void UpgradeItemUI::Upgrade() {
  // The click is reported even when Buy then refuses.
  if (AnalyticsEvents* a = AnalyticsEvents::Instance.get()) a->ButtonEvent(itemName);
  Buy(upgradeType == UPGRADE_ITEM_TYPE::buyLifes);
}

void UpgradeItemUI::BuyLifes() {
  if (AnalyticsEvents* a = AnalyticsEvents::Instance.get()) a->ButtonEvent("Buy_Lifes");
  Buy(true);
}

}  // namespace game
