#pragma once
// How the desktop services behave, from assets/config/services.json: which simulated ad networks
// exist, how often they fill and how long their adverts run, and what the simulated store sells
// at what price. A missing or malformed file, or a wrong value in it, is logged with the file and
// the place and the defaults below stand in; nothing here ever reaches a network.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

struct AdNetworkSettings {
  std::string name = "Ad network";
  bool enabled = true;        // the network's own switch, beside the game's remote switch
  float fillRate = 1.0f;      // chance that a load finds an advert, 0..1
  float loadSeconds = 1.0f;   // real seconds a load takes
  float retrySeconds = 5.0f;  // real seconds before a load that found nothing is tried again
};

struct SimulatedAdSettings {
  float interstitialSeconds = 5.0f;     // how long a full-screen advert runs
  float interstitialCloseAfter = 3.0f;  // when its close button opens
  float rewardedSeconds = 10.0f;        // how long a rewarded video must run to pay
  uint64_t seed = 1;                    // the fill draws, apart from the game's own random
  std::vector<AdNetworkSettings> networks{AdNetworkSettings{}};
};

struct StoreProductSettings {
  std::string id;
  std::string title;
  std::string price = "0.99";  // decimal text, as the store reports it
  std::string currency = "USD";
  bool available = true;
};

struct SimulatedStoreSettings {
  std::string receiptsFile = "receipts.json";  // in the data folder
  std::string platform = "Linux";
  std::vector<StoreProductSettings> products;
  const StoreProductSettings* Find(const std::string& id) const;
};

struct ServiceSettings {
  static constexpr const char* kFile = "config/services.json";

  SimulatedAdSettings ads;
  SimulatedStoreSettings store;

  // Reads the file (relative to the assets folder unless absolute).
  static ServiceSettings Load(const std::string& file = kFile);
  static ServiceSettings FromJson(const Json& j, const std::string& label);
};

}  // namespace engine
