#pragma once
// Ad network for tests: adverts are ready when the test says so, a shown advert stays open until
// the test ends it, and every call is written down.
#include <string>
#include <utility>
#include <vector>

#include "engine/services/IAdNetwork.h"

namespace engine {

class ScriptedAdNetwork : public IAdNetwork {
 public:
  explicit ScriptedAdNetwork(std::string name = "Scripted") : name_(std::move(name)) {}

  bool interstitialReady = true;
  bool rewardedReady = true;
  bool isInitialized = false;
  std::vector<std::pair<AdFormat, std::string>> shows;
  std::vector<AdFormat> loads;
  std::vector<bool> banners;

  const std::string& name() const override { return name_; }
  void Initialize() override { isInitialized = true; }
  bool initialized() const override { return isInitialized; }
  void Load(AdFormat f) override { loads.push_back(f); }
  bool IsReady(AdFormat f) const override {
    if (!isInitialized || showing_) return false;
    return f == AdFormat::Interstitial ? interstitialReady : rewardedReady;
  }
  bool Show(AdFormat f, const std::string& placement) override {
    if (!IsReady(f)) return false;
    showing_ = true;
    format_ = f;
    placement_ = placement;
    shows.push_back({f, placement});
    opened.Raise(f, placement_);
    return true;
  }
  bool IsShowing() const override { return showing_; }
  void SetBanner(bool shown) override { banners.push_back(shown); }

  // Ends the open advert as the player or the network would.
  void End(AdOutcome outcome) {
    if (!showing_) return;
    showing_ = false;
    std::string placement = placement_;
    closed.Raise(format_, placement, outcome);
  }
  void Finish() { End(AdOutcome::Finished); }
  void Skip() { End(AdOutcome::Skipped); }
  void Fail() { End(AdOutcome::Failed); }

 private:
  std::string name_;
  bool showing_ = false;
  AdFormat format_ = AdFormat::Interstitial;
  std::string placement_;
};

}  // namespace engine
