#pragma once
// The desktop store: products and their shown prices come from the services settings file; a
// purchase opens SimulatedStorePanel and Buy delivers it, Cancel fails it as cancelled by the
// player. Non-consumables bought are kept as receipts in a file of the data folder and delivered
// again each time the store starts, as a real store restores what the player owns.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/IStore.h"
#include "engine/services/ServiceSettings.h"

namespace engine {

class SimulatedStorePanel;

class SimulatedStore : public IStore, public std::enable_shared_from_this<SimulatedStore> {
 public:
  SimulatedStore(SimulatedStoreSettings settings, std::filesystem::path dataFolder);

  void Initialize(std::vector<ProductDefinition> products, IStoreListener* listener) override;
  void Detach(IStoreListener* listener) override;
  const StoreProduct* FindProduct(const std::string& id) const override;
  void InitiatePurchase(const std::string& id) override;
  std::string PlatformName() const override { return settings_.platform; }

  const std::filesystem::path& receiptsFile() const { return receipts_; }
  // The non-consumables the receipts file holds (a malformed file is logged and holds none).
  std::set<std::string> Owned() const;
  SimulatedStorePanel* panel() const;

 private:
  void Ended(const std::string& id, bool bought);
  bool WriteReceipt(const std::string& id);

  SimulatedStoreSettings settings_;
  std::filesystem::path receipts_;
  std::vector<StoreProduct> products_;
  IStoreListener* listener_ = nullptr;
  std::string pending_;
  Ref<SimulatedStorePanel> panel_;
};

}  // namespace engine
