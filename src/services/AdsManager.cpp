/*
 * Picks an advert network, paces interstitials and pays out rewarded videos. A rewarded request
 * raises one flag and ShowRewarded asks the first ready network; the opened event then stops game
 * time, and the closed event restores it before RewardedAdReward pays according to the flag.
 * Interstitials go through a delayed routine but share the opened and closed handlers. One
 * instance lives across scenes, and no network counts as ready until InitializeAds has run.
 */
#include "services/AdsManager.h"

#include <algorithm>
#include <chrono>

#include "core/AnalyticsEvents.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/IHud.h"
#include "core/RemoteConfigManager.h"
#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "ui/MenuManager.h"
#include "ui/Menu_AskSaveMe.h"
#include "ui/NotEnoughCoins.h"
#include "ui/ShopItemUI.h"

namespace game {

engine::Ref<AdsManager> AdsManager::Instance;

namespace {

AnalyticsEvents* Analytics() {
  return AnalyticsEvents::Instance.get();
}

}  // namespace

void AdsManager::DeclareFields(engine::Fields<AdsManager>& f) {
  f("timePerWatch", &AdsManager::timePerWatch);
  f("counter_gameOver", &AdsManager::counter_gameOver);
  f("counter_victory", &AdsManager::counter_victory);
  f("isSkipLevel", &AdsManager::isSkipLevel);
  f("isGiveCoins", &AdsManager::isGiveCoins);
  f("isGiveLifes", &AdsManager::isGiveLifes);
}

void AdsManager::DeclareMethods(engine::Methods<AdsManager>& m) {
  m("InitializeAds", &AdsManager::InitializeAds);
  m("ResetCounter", &AdsManager::ResetCounter);
  m("RewardedAdReward", &AdsManager::RewardedAdReward);
}

// Seconds since the Unix epoch unless wallClock supplies another source. Unlike game time, this
// does not stop with the time scale and can be compared with a time stored in an earlier run.
double AdsManager::Now() {
  if (wallClock) return wallClock();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void AdsManager::OnCreate() {
  // A second manager, such as one in a scene loaded again, destroys its own object and leaves the
  // first in charge.
  if (Instance && Instance.get() != this) {
    engine::Destroy(object());
    return;
  }
  Instance = this;
  engine::KeepAcrossScenes(object());
  if (GlobalValue::HasLastCoinVideoTime()) lastTimeWatch = GlobalValue::LastCoinVideoTime();
}

void AdsManager::OnFirstFrame() {
  // InitializeAds can also be called by its registered name, so it may already have run by now.
  if (Instance.get() == this && !initialized_) InitializeAds();
}

void AdsManager::OnFrame() {
  if (Instance.get() != this) return;
  // A clock set back before the last paid video starts the cool-down again from now, so it never
  // lasts longer than timePerWatch.
  if (GlobalValue::HasLastCoinVideoTime()) {
    double now = Now();
    if (now < lastTimeWatch) {
      lastTimeWatch = now;
      GlobalValue::SetLastCoinVideoTime(now);
    }
  }
}

void AdsManager::OnDestroy() {
  // Networks are held weakly, so one that is already gone is skipped.
  for (auto& s : subscriptions_)
    if (auto net = s.network.lock()) {
      net->opened.Unsubscribe(s.opened);
      net->closed.Unsubscribe(s.closed);
    }
  subscriptions_.clear();
  // An advert open as the controller goes must not leave the game frozen.
  if (watching_) engine::Time::SetTimeScale(timeScaleBeforeAd_);
}

// The index is the position in AdNetworks::All(). The first two networks each have a switch in the
// remote document; one at a later position stays off.
bool AdsManager::NetworkOn(size_t index) const {
  const JsonDatasClass& doc = RemoteConfigManager::Document();
  if (index == 0) return doc.G_Status;
  if (index == 1) return doc.IS_Status;
  return false;
}

void AdsManager::InitializeAds() {
  const auto& nets = engine::AdNetworks::All();
  // The handlers capture this Ref and test it before use, so an event that arrives after the
  // manager is destroyed does nothing.
  engine::Ref<AdsManager> self = this;
  for (size_t i = 0; i < nets.size(); ++i) {
    const auto& net = nets[i];
    if (!net || !NetworkOn(i)) continue;
    // Calling this again is allowed: a known network gets no second subscription, which would
    // handle each of its events twice. Initialize is still repeated for every network that is on.
    bool known = std::any_of(subscriptions_.begin(), subscriptions_.end(),
                             [&](const Subscription& s) { return s.network.lock() == net; });
    if (!known) {
      Subscription s;
      s.network = net;
      s.opened = net->opened.Subscribe([self](engine::AdFormat f, const std::string&) {
        if (AdsManager* m = self.get()) m->Opened(f);
      });
      s.closed = net->closed.Subscribe([self](engine::AdFormat f, const std::string&, engine::AdOutcome o) {
        if (AdsManager* m = self.get()) m->Closed(f, ToWatchAdResult(o));
      });
      subscriptions_.push_back(s);
    }
    net->Initialize();
  }
  initialized_ = true;
}

// List order is the priority: the first network that is switched on, initialized and ready for
// this format wins. The switches are read on each call, so a changed document takes effect without
// a new InitializeAds.
engine::IAdNetwork* AdsManager::ReadyNetwork(engine::AdFormat f) const {
  if (!initialized_) return nullptr;
  const auto& nets = engine::AdNetworks::All();
  for (size_t i = 0; i < nets.size(); ++i)
    if (nets[i] && NetworkOn(i) && nets[i]->initialized() && nets[i]->IsReady(f)) return nets[i].get();
  return nullptr;
}

bool AdsManager::IsInterstitialAvailable() const {
  // Ad removal withholds full-screen adverts (and banners), never rewarded videos.
  return !GlobalValue::RemoveAds() && ReadyNetwork(engine::AdFormat::Interstitial) != nullptr;
}

bool AdsManager::IsRewardedVideoAvailable() const {
  return !watching_ && ReadyNetwork(engine::AdFormat::Rewarded) != nullptr;
}

// ---- interstitials ----

bool AdsManager::PacingAllows(int level, int showRate, int showAfterLevel) {
  // A rate of 0 or less turns interstitials off and keeps the modulo from dividing by zero. With a
  // rate of 3 and showAfterLevel 3, level 3 is refused and level 6 is the first allowed.
  if (showRate <= 0) return false;
  return level % showRate == 0 && level > showAfterLevel;
}

void AdsManager::ShowNormalAd(GameState state) {
  if (GlobalValue::RemoveAds()) {
    engine::log::Info("Ads Remove");
    return;
  }
  engine::log::Info("SHOW NORMAL AD {}", GameStateName(state));
  // A routine of the persistent object: a level reloaded meanwhile does not cut it short.
  StartRoutine(ShowNormalAdCo(state, state == GameState::Dead ? 0.8f : 0.0f));
}

engine::Routine AdsManager::ShowNormalAdCo(GameState state, float delay) {
  co_await engine::WaitSeconds(delay);
  std::string placement;
  if (state == GameState::Finish) {
    placement = "level_finish";
    // Counted before the pacing checks, so refused attempts add up as well; a shown advert resets
    // the counter of its own state.
    ++counter_victory;
  } else if (state == GameState::Dead) {
    placement = "dead_screen";
    ++counter_gameOver;
  } else {
    co_return;
  }
  const interstitialShow& pacing = RemoteConfigManager::Document().InterstitialShow;
  if (!pacing.active) co_return;
  if (!PacingAllows(GlobalValue::levelPlaying, pacing.ShowRate, pacing.ShowAfterLevel)) co_return;
  engine::IAdNetwork* net =
      IsInterstitialAvailable() ? ReadyNetwork(engine::AdFormat::Interstitial) : nullptr;
  // Show can still fail after the readiness check; the attempt is then reported as not loaded and
  // the counter keeps its value.
  if (net && net->Show(engine::AdFormat::Interstitial, placement)) {
    if (AnalyticsEvents* a = Analytics()) a->InterstitialAdsWatch(placement, "Loaded");
    if (state == GameState::Finish)
      counter_victory = 0;
    else
      counter_gameOver = 0;
  } else if (AnalyticsEvents* a = Analytics()) {
    a->InterstitialAdsWatch(placement, "Not Loaded");
  }
}

void AdsManager::ShowBanner(bool) {
  // No banner is ever requested; with ads removed the request is refused outright.
  if (GlobalValue::RemoveAds()) engine::log::Info("Ads Remove");
}

void AdsManager::ResetCounter() {
  counter_gameOver = 0;
}

// ---- rewarded videos ----

float AdsManager::CoolDownLeft(double now, double last, bool hasLast, float timePerWatch) {
  if (!hasLast) return 0.0f;
  // The result may be negative, which means the wait is over. With timePerWatch 60, 45 seconds
  // passed leave 15 and 70 leave -10; a clock set back by 20 would give 80 and is capped at 60.
  double left = static_cast<double>(timePerWatch) - (now - last);
  return static_cast<float>(std::min(left, static_cast<double>(timePerWatch)));
}

float AdsManager::TimeWaitingNextWatch() const {
  // -999.0 marks that no paid video is known, which makes the wait 0.
  return CoolDownLeft(Now(), lastTimeWatch, lastTimeWatch != -999.0, timePerWatch);
}

// Sets one flag and clears the others in one go, so a new request replaces an abandoned one and
// None clears all three. The shop row is kept only for a coin request.
void AdsManager::Raise(Request r) {
  isSkipLevel = r == Request::SkipLevel;
  isGiveCoins = r == Request::GiveCoins;
  isGiveLifes = r == Request::GiveLifes;
  if (r != Request::GiveCoins) shopCoinVideo = nullptr;
}

void AdsManager::ClearRewardRequest() {
  Raise(Request::None);
}

bool AdsManager::ShowRewarded(const std::string& placement) {
  engine::IAdNetwork* net = watching_ ? nullptr : ReadyNetwork(engine::AdFormat::Rewarded);
  if (net && net->Show(engine::AdFormat::Rewarded, placement)) return true;
  // When no video starts, the request is withdrawn, so a stale flag cannot pay out on a later one.
  ClearRewardRequest();
  return false;
}

void AdsManager::ShowRewardedVideoForLifes() {
  Raise(Request::GiveLifes);
  ShowRewarded("get_lifes");
}

void AdsManager::ShowRewardedVideoForCoins(engine::Component* shopRow) {
  Raise(Request::GiveCoins);
  // A null or a component of another type gives null here; the coins are still paid, but no row is
  // refreshed.
  shopCoinVideo = dynamic_cast<ShopItemUI*>(shopRow);
  ShowRewarded("get_coins");
}

void AdsManager::ShowRewardedVideoForSkipLevel() {
  Raise(Request::SkipLevel);
  ShowRewarded("skip_level");
}

// Each branch clears the request before paying, so one request pays at most once even if the
// payout leads back here. With no flag raised nothing is paid.
void AdsManager::RewardedAdReward() {
  const JsonDatasClass& doc = RemoteConfigManager::Document();
  AnalyticsEvents* a = Analytics();
  if (isSkipLevel) {
    ClearRewardRequest();
    // Only a level's menus can finish the level; anywhere else the request lapses.
    if (MenuManager* menu = MenuManager::Instance.get()) {
      if (a) a->VideoAdsWatch("skip_level");
      menu->NextLevel(true);
    }
  } else if (isGiveCoins) {
    // Copied out first, because ClearRewardRequest resets shopCoinVideo.
    ShopItemUI* row = shopCoinVideo.get();
    ClearRewardRequest();
    // The cool-down runs from the payout, not from the start of the video. The time is also
    // stored, since OnCreate reads it back.
    lastTimeWatch = Now();
    GlobalValue::SetLastCoinVideoTime(lastTimeWatch);
    GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() + static_cast<float>(doc.RewardAd_CoinsReward));
    if (a) a->VideoAdsWatch("get_coins");
    if (ShopItemUI* first = ShopItemUI::Instance.get()) SoundManager::PlaySfx(first->soundRewarded);
    if (row) row->UpdateStatus();
    if (NotEnoughCoins* popup = NotEnoughCoins::Instance.get(); popup && popup->IsShowing()) popup->Close();
  } else if (isGiveLifes) {
    ClearRewardRequest();
    // The lives pay only while the continue offer still waits for the player.
    Menu_AskSaveMe* offer = Menu_AskSaveMe::Instance.get();
    GameManager* gm = GameManager::Instance.get();
    // The request is already cleared at this point, so a reward that comes too late lapses and is
    // not saved for the next offer.
    if (!offer || !offer->waiting() || !gm) return;
    gm->gameLifes += doc.RewardAd_LifesReward;
    if (IHud* hud = engine::FindFirst<IHud>()) hud->updateLifes();
    if (a) a->VideoAdsWatch("get_lifes");
    offer->Continue();
  }
}

void AdsManager::Opened(engine::AdFormat) {
  // Saved only on the first opened event. A second one while watching would save the 0 set below,
  // and closing would then leave the game frozen.
  if (!watching_) timeScaleBeforeAd_ = engine::Time::timeScale();
  watching_ = true;
  engine::Time::SetTimeScale(0.0f);
  if (GameManager* gm = GameManager::Instance.get()) gm->isWatchingAd = true;
}

void AdsManager::Closed(engine::AdFormat f, WatchAdResult result) {
  // A closed event with no opened one before it leaves the time scale alone, since nothing was
  // saved for it.
  if (watching_) engine::Time::SetTimeScale(timeScaleBeforeAd_);
  watching_ = false;
  if (GameManager* gm = GameManager::Instance.get()) gm->isWatchingAd = false;
  // An interstitial ends here and leaves any reward request untouched.
  if (f != engine::AdFormat::Rewarded) return;
  // The reward is paid after the game runs again, so what it resumes (a continue, the next
  // level) is not frozen by the time scale the advert gives back.
  if (result == WatchAdResult::Finished)
    RewardedAdReward();
  else
    ClearRewardRequest();
}

}  // namespace game
