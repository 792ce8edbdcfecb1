/*
 * Plays full-screen ads and toggles banners straight through the first registered ad network,
 * reloading a format each time an ad shown from here closes. The first frame stores the network,
 * subscribes to its opened and closed events, then initializes it and loads both formats. The two
 * showing flags tie those events to the ads started here; events for other ads on the same network
 * are ignored. The network is held weakly, so each use locks it again and does nothing once it is
 * gone.
 */
#include "services/DirectAdController.h"

#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace game {

engine::Ref<DirectAdController> DirectAdController::Instance;

void DirectAdController::DeclareMethods(engine::Methods<DirectAdController>& m) {
  m("ShowInterstitial", &DirectAdController::ShowInterstitial);
  m("ShowRewardedVideo", &DirectAdController::ShowRewardedVideo);
  m("ShowBanner", &DirectAdController::ShowBanner);
  m("HideBanner", &DirectAdController::HideBanner);
}

void DirectAdController::OnCreate() {
  if (Instance && Instance.get() != this) {
    engine::Destroy(object());
    return;
  }
  Instance = this;
  engine::KeepAcrossScenes(object());
}

engine::IAdNetwork* DirectAdController::Network() const {
  return network_.lock().get();
}

void DirectAdController::OnFirstFrame() {
  // Keeps a duplicate that is being removed from subscribing and starting the network a second
  // time.
  if (Instance.get() != this) return;
  const auto& all = engine::AdNetworks::All();
  if (all.empty() || !all[0]) return;
  std::shared_ptr<engine::IAdNetwork> net = all[0];
  network_ = net;
  // The handlers hold a Ref rather than this and test it on each event, since the network can
  // outlive the component.
  engine::Ref<DirectAdController> self = this;
  // Both subscriptions come before Initialize and Load, so no event those calls raise is missed.
  opened_ = net->opened.Subscribe([self](engine::AdFormat f, const std::string&) {
    DirectAdController* c = self.get();
    if (c && f == engine::AdFormat::Interstitial && c->showingInterstitial_)
      if (GameManager* gm = GameManager::Instance.get()) gm->isWatchingAd = true;
  });
  closed_ = net->closed.Subscribe([self](engine::AdFormat f, const std::string&, engine::AdOutcome) {
    DirectAdController* c = self.get();
    if (!c) return;
    engine::IAdNetwork* n = c->Network();
    if (f == engine::AdFormat::Interstitial && c->showingInterstitial_) {
      c->showingInterstitial_ = false;
      if (n) n->Load(engine::AdFormat::Interstitial);
      if (GameManager* gm = GameManager::Instance.get()) gm->isWatchingAd = false;
    } else if (f == engine::AdFormat::Rewarded && c->showingRewarded_) {
      c->showingRewarded_ = false;
      if (n) n->Load(engine::AdFormat::Rewarded);
    }
  });
  net->Initialize();
  // The simulated networks carry no banners; the request is noted and nothing is drawn.
  bannerRequested_ = true;
  net->Load(engine::AdFormat::Interstitial);
  net->Load(engine::AdFormat::Rewarded);
}

void DirectAdController::OnDestroy() {
  // A copy that never subscribed has an empty network_, so it skips this and leaves the surviving
  // object's subscriptions alone.
  if (auto net = network_.lock()) {
    net->opened.Unsubscribe(opened_);
    net->closed.Unsubscribe(closed_);
  }
}

void DirectAdController::ShowInterstitial() {
  engine::IAdNetwork* n = Network();
  if (!n || !n->IsReady(engine::AdFormat::Interstitial)) return;
  // Raised before Show because the opened handler reads it, and the network may open the ad inside
  // the call. A refused Show lowers it again.
  showingInterstitial_ = true;
  if (!n->Show(engine::AdFormat::Interstitial, "direct")) showingInterstitial_ = false;
}

void DirectAdController::ShowRewardedVideo() {
  engine::IAdNetwork* n = Network();
  if (!n || !n->IsReady(engine::AdFormat::Rewarded)) return;
  showingRewarded_ = true;
  if (!n->Show(engine::AdFormat::Rewarded, "direct")) showingRewarded_ = false;
}

void DirectAdController::ShowBanner() {
  if (engine::IAdNetwork* n = Network()) n->SetBanner(true);
}

void DirectAdController::HideBanner() {
  if (engine::IAdNetwork* n = Network()) n->SetBanner(false);
}

}  // namespace game
