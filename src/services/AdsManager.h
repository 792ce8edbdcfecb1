#pragma once
// The ad controller: decides when a full-screen advert follows a death or a finish, what a
// rewarded video pays and how long the coin video cools down. One persistent object made in the
// boot scene (a level scene carries a copy for when it is started on its own): the first one
// becomes Instance and survives scene changes, later copies remove their own object.
//
// It drives the ad networks in use (engine::AdNetworks): the first network serves when the remote
// G_Status switch is on, the second when IS_Status is. While any advert is open the game stands
// still: time scale 0 and the level's isWatchingAd, both given back when it closes.
//
// Rewarded videos pay one request at a time: each request replaces the one before, a video that
// closes without its reward clears it, and the reward step pays only what can still be paid (a
// skip from a level's menus, lives while the continue offer still waits).
#include <functional>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/IAds.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/services/IAdNetwork.h"
#include "services/WatchAdResult.h"
#include "ui/IRewardedVideo.h"

namespace game {

class ShopItemUI;

class AdsManager : public engine::Component, public IAds, public IRewardedVideo {
 public:
  static engine::Ref<AdsManager> Instance;

  // Seconds between two paid coin videos (the shop's cool-down).
  float timePerWatch = 86400.0f;
  // Wall-clock seconds (since 1970) of the last paid coin video, from the store; -999 before any.
  double lastTimeWatch = -999.0;
  int counter_gameOver = 0;
  int counter_victory = 0;

  // The pending reward request (at most one is raised) and the shop row that asked for coins.
  bool isSkipLevel = false;
  bool isGiveCoins = false;
  bool isGiveLifes = false;
  engine::Ref<ShopItemUI> shopCoinVideo;

  // The wall clock in seconds since 1970; tests set their own.
  static inline std::function<double()> wallClock;

  static void DeclareFields(engine::Fields<AdsManager>& f);
  static void DeclareMethods(engine::Methods<AdsManager>& m);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

  // Starts the networks the remote document switches on. Called on the first frame, and again by
  // whoever applies a new document.
  void InitializeAds() override;
  bool adsInitialized() const { return initialized_; }

  // IAds
  void ShowNormalAd(GameState state) override;
  void ShowBanner(bool show) override;
  void ResetCounter() override;
  float TimeWaitingNextWatch() const override;

  // IRewardedVideo
  bool IsRewardedVideoAvailable() const override;
  void ShowRewardedVideoForLifes() override;
  void ShowRewardedVideoForCoins(engine::Component* shopRow) override;
  // The skip-level request of the finish panel.
  void ShowRewardedVideoForSkipLevel();

  bool IsInterstitialAvailable() const;
  // An advert is open now.
  bool isWatching() const { return watching_; }

  // Pays the pending request once a rewarded video earned its reward.
  void RewardedAdReward();
  // Drops the pending request (a video that closed without its reward).
  void ClearRewardRequest();

  // Whether level `level` shows an interstitial under the pacing: a multiple of showRate (a rate
  // of 0 or below shows none) and above showAfterLevel.
  static bool PacingAllows(int level, int showRate, int showAfterLevel);
  // The cool-down left: timePerWatch - (now - last), never more than timePerWatch (a clock set
  // back does not lengthen it); 0 or below when the video may be watched. No paid video yet: 0.
  static float CoolDownLeft(double now, double last, bool hasLast, float timePerWatch);
  static double Now();

 private:
  enum class Request { None, SkipLevel, GiveCoins, GiveLifes };
  void Raise(Request r);
  engine::IAdNetwork* ReadyNetwork(engine::AdFormat f) const;
  bool NetworkOn(size_t index) const;
  bool ShowRewarded(const std::string& placement);
  engine::Routine ShowNormalAdCo(GameState state, float delay);
  void Opened(engine::AdFormat f);
  void Closed(engine::AdFormat f, WatchAdResult result);

  bool initialized_ = false;
  bool watching_ = false;
  float timeScaleBeforeAd_ = 1.0f;
  struct Subscription {
    std::weak_ptr<engine::IAdNetwork> network;
    engine::Event<engine::AdFormat, const std::string&>::Id opened = 0;
    engine::Event<engine::AdFormat, const std::string&, engine::AdOutcome>::Id closed = 0;
  };
  std::vector<Subscription> subscriptions_;
};

}  // namespace game
