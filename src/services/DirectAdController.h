#pragma once
// A direct line to the first ad network beside the ad controller: it starts the network and asks
// for an interstitial and a rewarded video on its first frame, and keeps one of each loaded. While
// an interstitial it showed is open the level knows an advert is up (isWatchingAd). The first one
// survives scene changes; later copies remove their own object.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/services/IAdNetwork.h"

namespace game {

class DirectAdController : public engine::Component {
 public:
  static engine::Ref<DirectAdController> Instance;

  static void DeclareMethods(engine::Methods<DirectAdController>& m);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

  void ShowInterstitial();
  void ShowRewardedVideo();
  void ShowBanner();
  void HideBanner();

  bool bannerRequested() const { return bannerRequested_; }

 private:
  engine::IAdNetwork* Network() const;
  std::weak_ptr<engine::IAdNetwork> network_;
  engine::Event<engine::AdFormat, const std::string&>::Id opened_ = 0;
  engine::Event<engine::AdFormat, const std::string&, engine::AdOutcome>::Id closed_ = 0;
  bool showingInterstitial_ = false;
  bool showingRewarded_ = false;
  bool bannerRequested_ = false;
};

}  // namespace game
