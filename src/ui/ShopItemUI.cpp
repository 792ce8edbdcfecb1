/*
 * Runs one shop row, whose itemType decides what UpdateStatus shows and what Buy does. Darts and
 * lives are paid from the saved coins at once. Packs and the special offer go to the store, and a
 * pack's result comes back through the purchase event; a video is handed to the video component
 * along with this row. Records of the shop list are picked by fixed index: 1 for iap1, 2 for iap3,
 * 3 for lives and 4 for darts, so the order of that list matters.
 */
#include "ui/ShopItemUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/AnalyticsEvents.h"
#include "core/DefaultValue.h"
#include "core/GlobalValue.h"
#include "core/IAds.h"
#include "core/IPurchaser.h"
#include "core/RemoteConfigManager.h"
#include "engine/core/Runtime.h"
#include "ui/IRewardedVideo.h"
#include "ui/NamedParts.h"
#include "ui/NotEnoughCoins.h"
#include "ui/ShopPrices.h"

namespace game {

engine::Ref<ShopItemUI> ShopItemUI::Instance;

namespace {

AnalyticsEvents* Analytics() {
  return AnalyticsEvents::Instance.get();
}
void SetText(const engine::Ref<engine::Text>& t, std::string s) {
  if (engine::Text* x = t.get()) x->SetText(std::move(s));
}
const shopItem* ShopRecord(size_t index) {
  const auto& list = RemoteConfigManager::Document().ShopItem;
  // An index past the end gives null, so a short or empty list leads to the callers' fallbacks.
  return index < list.size() ? &list[index] : nullptr;
}
int PriceOf(size_t index, int fallback) {
  // A price counts only when it reads as a number from 0 up to but not including 1e9, which keeps
  // the rounded result within int; 49.5 becomes 50. Otherwise the fallback is used.
  if (const shopItem* r = ShopRecord(index))
    if (auto v = shop::ParseDecimal(r->price); v && *v >= 0.0 && *v < 1e9)
      return static_cast<int>(std::lround(*v));
  return fallback;
}
int ValueOf(size_t index) {
  const shopItem* r = ShopRecord(index);
  // A missing record or a negative value gives 0, so a purchase cannot take darts or lives away.
  return r ? std::max(r->value, 0) : 0;
}

}  // namespace

void ShopItemUI::DeclareFields(engine::Fields<ShopItemUI>& f) {
  f("buyBtnTxt", &ShopItemUI::buyBtnTxt);
  f("itemType", &ShopItemUI::itemType);
  f("watchVideocontainer", &ShopItemUI::watchVideocontainer);
  f("soundRewarded", &ShopItemUI::soundRewarded);
  f("priceTxt", &ShopItemUI::priceTxt);
  f("rewardedTxt", &ShopItemUI::rewardedTxt);
  f("rewardTimeCountDownTxt", &ShopItemUI::rewardTimeCountDownTxt);
}

void ShopItemUI::DeclareMethods(engine::Methods<ShopItemUI>& m) {
  m("Buy", &ShopItemUI::Buy);
  m("UpdateStatus", &ShopItemUI::UpdateStatus);
}

int ShopItemUI::BuyDartPrice() {
  const RemoteConfigManager* rc = RemoteConfigManager::Instance.get();
  // The manager's own price comes first, then the price in record 4, then 5 coins.
  return rc ? rc->buyDartPrice : PriceOf(4, 5);
}

int ShopItemUI::BuyLivePrice() {
  const RemoteConfigManager* rc = RemoteConfigManager::Instance.get();
  return rc ? rc->buyLivePrice : PriceOf(3, 50);
}

std::string ShopItemUI::FormatCountDown(float seconds) {
  // The negated test also catches a value that is not a number.
  if (!(seconds > 0.0f)) return "0:00";
  // The fraction is cut off: 75.9 gives 75 and shows as 1:15, while 0.5 shows as 0:00.
  const long total = static_cast<long>(seconds);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld:%02ld", total / 60, total % 60);
  return buf;
}

bool ShopItemUI::DartsUnlimited() {
  const DefaultValue* d = DefaultValue::Instance.get();
  return d && d->defaultBulletMax;
}

void ShopItemUI::OnCreate() {
  if (!Instance) Instance = this;
}

void ShopItemUI::OnEnable() {
  // As the static event can outlive the row, the handler goes through a Ref and does nothing once
  // the row is gone.
  engine::Ref<ShopItemUI> self = this;
  subscription_ = IPurchaser::iAPResult().Subscribe([self](int id) {
    if (ShopItemUI* row = self.get()) row->Purchaser_iAPResult(id);
  });
}

void ShopItemUI::OnDisable() {
  IPurchaser::iAPResult().Unsubscribe(subscription_);
  subscription_ = 0;
}

// The id under which the purchase event reports this row's pack; 0 means the row sells no coin
// pack and waits for no result.
int ShopItemUI::PackId() const {
  switch (itemType) {
    case ITEM_TYPE::iap1:
      return 1;
    case ITEM_TYPE::iap2:
      return 2;
    case ITEM_TYPE::iap3:
      return 3;
    default:
      return 0;
  }
}

void ShopItemUI::UpdateStatus() {
  const JsonDatasClass& doc = RemoteConfigManager::Document();
  switch (itemType) {
    case ITEM_TYPE::buyDart:
      SetText(priceTxt, std::to_string(BuyDartPrice()));
      SetText(rewardedTxt,
              std::to_string(GlobalValue::Bullets()) + "/" + std::to_string(GlobalValue::getDartLimited()));
      break;
    case ITEM_TYPE::iap1:
    case ITEM_TYPE::iap3:
      // Without the record the row keeps the texts it already has.
      if (const shopItem* r = ShopRecord(itemType == ITEM_TYPE::iap1 ? 1 : 2)) {
        SetText(priceTxt, "$ " + r->price);
        SetText(rewardedTxt, "+" + r->text);
      }
      break;
    case ITEM_TYPE::watchVideo: {
      SetText(priceTxt, "FREE");
      SetText(rewardedTxt, "+" + std::to_string(doc.RewardAd_CoinsReward));
      IRewardedVideo* video = engine::FindFirst<IRewardedVideo>();
      const bool available = video && video->IsRewardedVideoAvailable();
      if (engine::SceneObject* b = watchVideocontainer.get()) b->SetActive(available);
      IAds* ads = engine::FindFirst<IAds>();
      const float t = ads ? ads->TimeWaitingNextWatch() : 0.0f;
      // A waiting time outranks an available video: the video container is hidden again and the
      // countdown is shown in its place.
      if (t > 0.0f) {
        if (engine::SceneObject* b = watchVideocontainer.get()) b->SetActive(false);
        SetText(rewardTimeCountDownTxt, FormatCountDown(t));
      } else if (rewardTimeCountDownTxt) {
        SetText(rewardTimeCountDownTxt, available ? "" : "No Ads");
      }
      break;
    }
    case ITEM_TYPE::buyLive:
      SetText(priceTxt, std::to_string(BuyLivePrice()));
      SetText(rewardedTxt, std::to_string(GlobalValue::SaveLives()));
      // MAX appears from the same limit at which Buy stops selling lives.
      SetText(buyBtnTxt, GlobalValue::SaveLives() >= doc.BuyMax_Lifes ? "MAX" : "BUY");
      break;
    case ITEM_TYPE::iap2:
    case ITEM_TYPE::specialOffer:
      break;
  }
}

void ShopItemUI::Shortage() {
  if (SoundManager* s = SoundManager::Instance.get()) SoundManager::PlaySfx(s->soundNotEnoughCoin);
  IRewardedVideo* video = engine::FindFirst<IRewardedVideo>();
  // The sound goes with any shortage, but the popup opens only where a GameMode component exists
  // and a video is ready.
  if (parts::Find("GameMode") && video && video->IsRewardedVideoAvailable())
    if (NotEnoughCoins* popup = NotEnoughCoins::Instance.get()) popup->ShowUp();
}

void ShopItemUI::Buy() {
  AnalyticsEvents* a = Analytics();
  const JsonDatasClass& doc = RemoteConfigManager::Document();
  switch (itemType) {
    case ITEM_TYPE::buyDart: {
      if (a) a->ButtonEvent("Buy_Dart");
      // With unlimited darts, or a full quiver, there is nothing to sell: no coins are taken.
      const int limit = GlobalValue::getDartLimited();
      if (DartsUnlimited() || GlobalValue::Bullets() >= limit) return;
      const int price = BuyDartPrice();
      // Checked before anything is written, so a purchase that falls short changes neither the
      // coins nor the darts.
      if (GlobalValue::SavedCoins() < static_cast<float>(price)) {
        Shortage();
        return;
      }
      const int amount = ValueOf(4);
      GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() - static_cast<float>(price));
      // The count stops at the limit while the full price is paid: 8 darts plus 5 with a limit of
      // 10 gives 10. The event below still reports the 5.
      GlobalValue::SetBullets(std::min(GlobalValue::Bullets() + amount, limit));
      SoundManager::PlaySfx(soundRewarded);
      if (a) a->BuyItems(ITEM_TYPE::buyDart, amount, price);
      break;
    }
    case ITEM_TYPE::buyLive: {
      if (a) a->ButtonEvent("Buy_Lifes");
      const int most = doc.BuyMax_Lifes;
      // At the most lives the shop sells there is nothing to buy, and no coins go.
      if (GlobalValue::SaveLives() >= most) return;
      const int price = BuyLivePrice();
      if (GlobalValue::SavedCoins() < static_cast<float>(price)) {
        Shortage();
        return;
      }
      const int amount = ValueOf(3);
      GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() - static_cast<float>(price));
      // Capped in the same way as the darts, here by the most lives the shop sells.
      GlobalValue::SetSaveLives(std::min(GlobalValue::SaveLives() + amount, most));
      SoundManager::PlaySfx(soundRewarded);
      if (a) a->BuyItems(ITEM_TYPE::buyLive, amount, price);
      break;
    }
    case ITEM_TYPE::iap1:
    case ITEM_TYPE::iap2:
    case ITEM_TYPE::iap3:
    case ITEM_TYPE::specialOffer: {
      if (a) {
        if (itemType == ITEM_TYPE::iap1) a->ButtonEvent("Coin_Pack-1");
        if (itemType == ITEM_TYPE::iap3) a->ButtonEvent("Coin_Pack-2");
        if (itemType == ITEM_TYPE::specialOffer) a->ButtonEvent("Special_Offer");
      }
      // Set before the store is called, so a result raised during the call is not missed. The
      // special offer has pack id 0, so this row does not wait for it.
      awaitingPack_ = PackId() != 0;
      if (IPurchaser* p = engine::FindFirst<IPurchaser>()) p->BuyProductID(p->ProductFor(itemType));
      break;
    }
    case ITEM_TYPE::watchVideo: {
      if (a) a->ButtonEvent("Watch_Video");
      IRewardedVideo* video = engine::FindFirst<IRewardedVideo>();
      IAds* ads = engine::FindFirst<IAds>();
      // Tested again at the click, because the video or the waiting time may have changed since
      // UpdateStatus last set the row.
      if (!video || !video->IsRewardedVideoAvailable() || (ads && ads->TimeWaitingNextWatch() > 0.0f)) {
        if (a) a->VideoAdsNotLoad("get_coins");
        return;
      }
      if (a) a->VideoAdsStarted("get_coins");
      video->ShowRewardedVideoForCoins(this);
      break;
    }
  }
}

void ShopItemUI::Purchaser_iAPResult(int id) {
  // Each enabled row hears the event, so only the one that started the purchase and sells this
  // pack may react. Clearing the flag keeps a repeated result from playing the sound again.
  if (!awaitingPack_ || id != PackId()) return;
  awaitingPack_ = false;
  SoundManager::PlaySfx(soundRewarded);
  UpdateStatus();
}

}  // namespace game
