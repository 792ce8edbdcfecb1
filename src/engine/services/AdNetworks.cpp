/*
 * Holds the process-wide list of ad networks in one function-local static, which callers read by
 * reference and Set replaces as a whole. UseSimulated fills it with simulated networks built from
 * the loaded service settings.
 */
#include "engine/services/IAdNetwork.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/SimulatedAdNetwork.h"

namespace engine {

namespace {
std::vector<std::shared_ptr<IAdNetwork>>& Current() {
  static std::vector<std::shared_ptr<IAdNetwork>> networks;
  return networks;
}
}  // namespace

const std::vector<std::shared_ptr<IAdNetwork>>& AdNetworks::All() {
  return Current();
}

IAdNetwork* AdNetworks::At(size_t index) {
  return index < Current().size() ? Current()[index].get() : nullptr;
}

void AdNetworks::Set(std::vector<std::shared_ptr<IAdNetwork>> networks) {
  Current() = std::move(networks);
}

void AdNetworks::UseSimulated() {
  ServiceSettings s = ServiceSettings::Load();
  std::vector<std::shared_ptr<IAdNetwork>> nets;
  // Networks get consecutive seeds: a base of 7 gives 7, 8 and 9.
  uint64_t seed = s.ads.seed;
  for (const auto& n : s.ads.networks) nets.push_back(std::make_shared<SimulatedAdNetwork>(n, s.ads, seed++));
  Set(std::move(nets));
}

}  // namespace engine
