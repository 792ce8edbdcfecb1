#pragma once
// A desktop ad network that shows its adverts as SimulatedAdPanel. Loads take a set number of
// real seconds and find an advert at the network's fill rate (its own seeded draws, so the
// game's random numbers and its replays are untouched); a load that finds nothing is tried again
// later, and each advert shown is followed by a new load of its format.
#include <memory>
#include <random>
#include <string>

#include "engine/core/Ref.h"
#include "engine/services/IAdNetwork.h"
#include "engine/services/ServiceSettings.h"

namespace engine {

class SimulatedAdPanel;

class SimulatedAdNetwork : public IAdNetwork, public std::enable_shared_from_this<SimulatedAdNetwork> {
 public:
  SimulatedAdNetwork(AdNetworkSettings network, SimulatedAdSettings ads, uint64_t seed);

  const std::string& name() const override { return network_.name; }
  void Initialize() override;
  bool initialized() const override { return initialized_; }
  void Load(AdFormat format) override;
  bool IsReady(AdFormat format) const override;
  bool Show(AdFormat format, const std::string& placement) override;
  bool IsShowing() const override { return showing_; }
  void SetBanner(bool shown) override { banner_ = shown; }
  bool banner() const { return banner_; }
  SimulatedAdPanel* panel() const;

 private:
  struct Slot {
    bool loaded = false;
    bool loading = false;
    double readyAt = 0.0;
  };
  Slot& SlotOf(AdFormat f) const { return slots_[static_cast<int>(f)]; }
  void Poll(AdFormat f) const;
  void Ended(AdFormat f, const std::string& placement, AdOutcome outcome);

  AdNetworkSettings network_;
  SimulatedAdSettings ads_;
  mutable std::mt19937_64 rng_;
  mutable Slot slots_[2];
  bool initialized_ = false;
  bool showing_ = false;
  bool banner_ = false;
  Ref<SimulatedAdPanel> panel_;
};

}  // namespace engine
