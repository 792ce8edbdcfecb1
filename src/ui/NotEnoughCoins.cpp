/*
 * ShowUp freezes game time, raises the popup flag of the remote config manager and chooses between
 * the video and the coin pack; Close undoes the freeze and the flag. open_ pairs the two, so
 * calling either one twice does not upset the time scale. Purchase results arrive through a static
 * event that is subscribed only while the component is enabled, and they close the popup if the
 * pack was asked for here.
 */
#include "ui/NotEnoughCoins.h"

#include <string>

#include "core/AnalyticsEvents.h"
#include "core/IAds.h"
#include "core/IPurchaser.h"
#include "core/RemoteConfigManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "ui/IRewardedVideo.h"

namespace game {

engine::Ref<NotEnoughCoins> NotEnoughCoins::Instance;

namespace {
AnalyticsEvents* Analytics() {
  return AnalyticsEvents::Instance.get();
}
void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* s = o.get()) s->SetActive(shown);
}
void SetText(const engine::Ref<engine::Text>& t, std::string s) {
  if (engine::Text* x = t.get()) x->SetText(std::move(s));
}
}  // namespace

void NotEnoughCoins::DeclareFields(engine::Fields<NotEnoughCoins>& f) {
  f("Panel", &NotEnoughCoins::Panel);
  f("headlineTxt", &NotEnoughCoins::headlineTxt);
  f("btnCoinsTxt", &NotEnoughCoins::btnCoinsTxt);
  f("iapCoinsTxt", &NotEnoughCoins::iapCoinsTxt);
  f("watchAdBtn", &NotEnoughCoins::watchAdBtn);
  f("BuyItemBtn", &NotEnoughCoins::BuyItemBtn);
}

void NotEnoughCoins::DeclareMethods(engine::Methods<NotEnoughCoins>& m) {
  m("ShowUp", &NotEnoughCoins::ShowUp);
  m("buyPackage", &NotEnoughCoins::buyPackage);
  m("watchVideo", &NotEnoughCoins::watchVideo);
  m("Close", &NotEnoughCoins::Close);
  m("DirectClose", &NotEnoughCoins::DirectClose);
}

void NotEnoughCoins::OnCreate() {
  if (!Instance) Instance = this;
}

void NotEnoughCoins::OnEnable() {
  // The handler holds a Ref instead of a bare pointer, so a result that arrives after the
  // component is gone does nothing.
  engine::Ref<NotEnoughCoins> self = this;
  subscription_ = IPurchaser::iAPResult().Subscribe([self](int id) {
    if (NotEnoughCoins* p = self.get()) p->Purchaser_iAPResult(id);
  });
}

void NotEnoughCoins::OnDisable() {
  IPurchaser::iAPResult().Unsubscribe(subscription_);
  subscription_ = 0;
  // Switched off while open: the game must not stay frozen.
  if (open_) Close();
}

void NotEnoughCoins::OnFirstFrame() {
  // A popup opened before its first frame keeps its panel.
  if (!open_) SetShown(Panel, false);
}

bool NotEnoughCoins::IsShowing() const {
  return open_ && Panel && Panel->activeSelf();
}

void NotEnoughCoins::ShowUp() {
  // Only the first ShowUp records the scale. A second one while open would record the 0 set below,
  // and Close would then leave the game frozen. Opened at 1 the popup gives back 1; opened while
  // time is stopped it gives back 0.
  if (!open_) timeScaleBefore_ = engine::Time::timeScale();
  open_ = true;
  engine::Time::SetTimeScale(0.0f);
  if (RemoteConfigManager* rc = RemoteConfigManager::Instance.get()) rc->isPopup = true;
  const JsonDatasClass& doc = RemoteConfigManager::Document();
  IRewardedVideo* video = engine::FindFirst<IRewardedVideo>();
  IAds* ads = engine::FindFirst<IAds>();
  // Watching needs a video that is ready and no waiting time left; without an IAds component there
  // is no wait.
  const bool canWatch =
      video && video->IsRewardedVideoAvailable() && !(ads && ads->TimeWaitingNextWatch() > 0.0f);
  if (canWatch) {
    SetText(headlineTxt, "Watch video for coins!");
    SetText(btnCoinsTxt, std::to_string(doc.RewardAd_CoinsReward));
  } else {
    SetText(headlineTxt, "Buy Large Pack for coins!");
    // The pack is the third shop record; with fewer than three records the text has no price.
    SetText(iapCoinsTxt, "Buy $ " + (doc.ShopItem.size() > 2 ? doc.ShopItem[2].price : std::string()));
  }
  SetShown(watchAdBtn, canWatch);
  SetShown(BuyItemBtn, !canWatch);
  if (AnalyticsEvents* a = Analytics()) a->PopUpShowEvent("NotEnoughCoins");
  SetShown(Panel, true);
}

void NotEnoughCoins::buyPackage() {
  if (AnalyticsEvents* a = Analytics()) a->ButtonEvent("NotEnoughCoins_Buy_Click");
  // Set before the store is called, so a result raised during the call is already expected.
  awaitingPack_ = true;
  if (IPurchaser* p = engine::FindFirst<IPurchaser>()) p->BuyItem3();
}

void NotEnoughCoins::Purchaser_iAPResult(int id) {
  // Ids 3 and 1 count, and only while a pack bought here is awaited; other ids leave the wait
  // standing.
  if (!awaitingPack_ || (id != 3 && id != 1)) return;
  awaitingPack_ = false;
  if (IsShowing()) Close();
}

void NotEnoughCoins::watchVideo() {
  if (AnalyticsEvents* a = Analytics()) a->ButtonEvent("NotEnoughCoins_Video_Click");
  IRewardedVideo* video = engine::FindFirst<IRewardedVideo>();
  if (!video || !video->IsRewardedVideoAvailable()) {
    if (AnalyticsEvents* a = Analytics()) a->VideoAdsNotLoad("get_coins");
    return;
  }
  if (AnalyticsEvents* a = Analytics()) a->VideoAdsStarted("get_coins");
  video->ShowRewardedVideoForCoins(nullptr);
}

void NotEnoughCoins::Close() {
  // Without this check, closing a popup that is not open would set an old time scale and clear a
  // flag it did not raise.
  if (open_) {
    engine::Time::SetTimeScale(timeScaleBefore_);
    if (RemoteConfigManager* rc = RemoteConfigManager::Instance.get()) rc->isPopup = false;
  }
  open_ = false;
  awaitingPack_ = false;
  SetShown(Panel, false);
}

void NotEnoughCoins::DirectClose() {
  Close();
  if (AnalyticsEvents* a = Analytics()) a->ButtonEvent("NotEnoughCoins_Close");
}

}  // namespace game
