/*
 * Sells single items for saved coins and keeps the shop's labels up to date. Prices come from the
 * defaults holder on creation, go onto the labels on the first frame, and the remaining counts are
 * written again each frame, so a purchase needs no refresh of its own. The buy methods follow one
 * path: refuse what cannot be sold, call Pay, raise the stored count, play the sound. That order
 * matters, because Pay takes the coins at once and nothing here gives them back.
 */
#include "ui/MainMenuShopItems.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/DefaultValue.h"
#include "core/GlobalValue.h"
#include "core/RemoteConfigManager.h"
#include "engine/core/Log.h"
#include "ui/NotEnoughCoins.h"
#include "ui/ShopItemUI.h"

namespace game {

void MainMenuShopItems::DeclareFields(engine::Fields<MainMenuShopItems>& f) {
  f("livePrice", &MainMenuShopItems::livePrice);
  f("bulletPrice", &MainMenuShopItems::bulletPrice);
  f("powerBulletPrice", &MainMenuShopItems::powerBulletPrice);
  f("godPrice", &MainMenuShopItems::godPrice);
  f("boughtSound", &MainMenuShopItems::boughtSound);
  f("boughtSoundVolume", &MainMenuShopItems::boughtSoundVolume);
  f("livePriceTxt", &MainMenuShopItems::livePriceTxt);
  f("bulletPriceTxt", &MainMenuShopItems::bulletPriceTxt);
  f("powerBulletPriceTxt", &MainMenuShopItems::powerBulletPriceTxt);
  f("godPriceTxt", &MainMenuShopItems::godPriceTxt);
  f("livesTxt", &MainMenuShopItems::livesTxt);
  f("bulletTxt", &MainMenuShopItems::bulletTxt);
  f("powerBulletTxt", &MainMenuShopItems::powerBulletTxt);
  f("godItemTxt", &MainMenuShopItems::godItemTxt);
  f("normalBtn", &MainMenuShopItems::normalBtn);
}

void MainMenuShopItems::DeclareMethods(engine::Methods<MainMenuShopItems>& m) {
  m("BuyLive", &MainMenuShopItems::BuyLive);
  m("BuyBullet", &MainMenuShopItems::BuyBullet);
  m("BuyPowerBullet", &MainMenuShopItems::BuyPowerBullet);
  m("BuyGodItem", &MainMenuShopItems::BuyGodItem);
}

// The holder's prices must be in place before OnFirstFrame prints them, since the price labels are
// written just once. Without a holder the component's own prices stay.
void MainMenuShopItems::OnCreate() {
  if (DefaultValue* d = DefaultValue::Instance.get()) {
    livePrice = d->livePrice;
    bulletPrice = d->bulletPrice;
    powerBulletPrice = d->powerBulletPrice;
    godPrice = d->godPrice;
    // With unlimited darts as the default there is no dart to sell, so the button goes.
    if (d->defaultBulletMax)
      if (engine::SceneObject* b = normalBtn.get()) b->SetActive(false);
  }
}

void MainMenuShopItems::OnFirstFrame() {
  if (engine::Text* t = livePriceTxt.get()) t->SetText(std::to_string(livePrice));
  if (engine::Text* t = bulletPriceTxt.get()) t->SetText(std::to_string(bulletPrice));
  if (engine::Text* t = powerBulletPriceTxt.get()) t->SetText(std::to_string(powerBulletPrice));
  if (engine::Text* t = godPriceTxt.get()) t->SetText(std::to_string(godPrice));
}

void MainMenuShopItems::OnFrame() {
  if (engine::Text* t = bulletTxt.get())
    t->SetText(ShopItemUI::DartsUnlimited() ? "MAX" : "Remain: " + std::to_string(GlobalValue::Bullets()));
  if (engine::Text* t = powerBulletTxt.get())
    t->SetText("Remain: " + std::to_string(GlobalValue::powerBullet()));
  if (engine::Text* t = godItemTxt.get()) t->SetText("Remain: " + std::to_string(GlobalValue::storeGod()));
}

// A balance equal to the price is enough: 50 coins buy a god item at 50 and leave 0. The result is
// rounded because the balance is a float and should stay a whole number. False means that nothing
// was taken, so the caller must stop there.
bool MainMenuShopItems::Pay(int price) {
  if (GlobalValue::SavedCoins() < static_cast<float>(price)) {
    if (NotEnoughCoins* popup = NotEnoughCoins::Instance.get()) popup->ShowUp();
    return false;
  }
  GlobalValue::SetSavedCoins(std::round(GlobalValue::SavedCoins() - static_cast<float>(price)));
  return true;
}

void MainMenuShopItems::BuyLive() {
  // At the most lives the shop sells a life is not for sale.
  if (GlobalValue::SaveLives() >= RemoteConfigManager::Document().BuyMax_Lifes) return;
  if (!Pay(livePrice)) return;
  GlobalValue::SetSaveLives(GlobalValue::SaveLives() + 1);
  SoundManager::PlaySfx(boughtSound, boughtSoundVolume);
}

void MainMenuShopItems::BuyBullet() {
  // Unlimited darts, or a full quiver: there is nothing to sell and no coins are taken.
  if (ShopItemUI::DartsUnlimited()) {
    engine::log::Debug("No Limit Bullet");
    return;
  }
  // This test comes before Pay, so a full quiver costs nothing.
  if (GlobalValue::Bullets() >= GlobalValue::getDartLimited()) return;
  if (!Pay(bulletPrice)) return;
  GlobalValue::SetBullets(std::min(GlobalValue::Bullets() + 1, GlobalValue::getDartLimited()));
  SoundManager::PlaySfx(boughtSound, boughtSoundVolume);
}

// Power darts have no upper limit here; a short balance is what stops the sale.
void MainMenuShopItems::BuyPowerBullet() {
  if (!Pay(powerBulletPrice)) return;
  GlobalValue::SetpowerBullet(GlobalValue::powerBullet() + 1);
  SoundManager::PlaySfx(boughtSound, boughtSoundVolume);
}

void MainMenuShopItems::BuyGodItem() {
  if (!Pay(godPrice)) return;
  GlobalValue::SetstoreGod(GlobalValue::storeGod() + 1);
  SoundManager::PlaySfx(boughtSound, boughtSoundVolume);
}

}  // namespace game
