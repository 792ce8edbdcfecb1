/*
 * Plays an ad network with one load slot per format. Load only notes a due time; IsReady settles
 * it through Poll when asked. Show spends the loaded advert and opens a panel, whose end comes
 * back through Ended and starts the next load.
 */
#include "engine/services/SimulatedAdNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/SimulatedAdPanel.h"

namespace engine {

SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkSettings network, SimulatedAdSettings ads, uint64_t seed)
    : network_(std::move(network)), ads_(std::move(ads)), rng_(seed) {}

void SimulatedAdNetwork::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  Load(AdFormat::Interstitial);
  Load(AdFormat::Rewarded);
}

// Ignored before Initialize, and a load already running keeps its original due time.
void SimulatedAdNetwork::Load(AdFormat f) {
  if (!initialized_) return;
  Slot& s = SlotOf(f);
  if (s.loaded || s.loading) return;
  s.loading = true;
  s.readyAt = Time::unscaledTime() + network_.loadSeconds;
}

// A miss leaves `loading` set and only moves the due time. With a load of 1 s and a retry of 5 s,
// a miss at 1 s is drawn again at 6 s. A rate of 1 uses no draw.
void SimulatedAdNetwork::Poll(AdFormat f) const {
  Slot& s = SlotOf(f);
  if (!s.loading || Time::unscaledTime() < s.readyAt) return;
  std::uniform_real_distribution<float> draw(0.0f, 1.0f);
  if (network_.fillRate >= 1.0f || draw(rng_) < network_.fillRate) {
    s.loading = false;
    s.loaded = true;
  } else {
    s.readyAt = Time::unscaledTime() + network_.retrySeconds;
  }
}

// A disabled or showing network returns before Poll, so no draw is spent.
bool SimulatedAdNetwork::IsReady(AdFormat f) const {
  if (!initialized_ || !network_.enabled || showing_) return false;
  Poll(f);
  return SlotOf(f).loaded;
}

SimulatedAdPanel* SimulatedAdNetwork::panel() const {
  return panel_.get();
}

bool SimulatedAdNetwork::Show(AdFormat f, const std::string& placement) {
  if (!IsReady(f)) return false;
  SlotOf(f).loaded = false;
  showing_ = true;
  const bool rewarded = f == AdFormat::Rewarded;
  // The panel may outlive the network, so its callback holds a weak reference. This needs the
  // network to be owned by a shared_ptr.
  std::weak_ptr<SimulatedAdNetwork> self = weak_from_this();
  panel_ = &SimulatedAdPanel::Open(f, placement, network_.name,
                                   rewarded ? ads_.rewardedSeconds : ads_.interstitialSeconds,
                                   ads_.interstitialCloseAfter, [self, f, placement](AdOutcome outcome) {
                                     if (auto net = self.lock()) net->Ended(f, placement, outcome);
                                   });
  log::Info("{}: showing a simulated {} for \"{}\"", network_.name,
            rewarded ? "rewarded video" : "interstitial", placement);
  opened.Raise(f, placement);
  return true;
}

// State is reset before `closed` is raised, so a listener already finds the network free.
void SimulatedAdNetwork::Ended(AdFormat f, const std::string& placement, AdOutcome outcome) {
  showing_ = false;
  panel_ = nullptr;
  Load(f);
  closed.Raise(f, placement, outcome);
}

}  // namespace engine
