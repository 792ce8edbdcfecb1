/*
 * Simulates a store whose purchases are confirmed in a panel. Initialize builds the product list
 * and redelivers what the receipts file holds. InitiatePurchase then opens one panel at a time,
 * and its answer arrives in Ended, which records a non-consumable and tells the listener. Results
 * reach the caller only through that listener, so nothing can be bought without one.
 */
#include "engine/services/SimulatedStore.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/data/AssetFiles.h"
#include "engine/services/SimulatedStorePanel.h"

namespace engine {

// receipts_ reads the file name from settings_, so settings_ must stay declared first: members are
// initialized in declaration order.
SimulatedStore::SimulatedStore(SimulatedStoreSettings settings, std::filesystem::path dataFolder)
    : settings_(std::move(settings)), receipts_(std::move(dataFolder) / settings_.receiptsFile) {}

void SimulatedStore::Initialize(std::vector<ProductDefinition> defs, IStoreListener* listener) {
  listener_ = listener;
  products_.clear();
  for (auto& d : defs) {
    StoreProduct p;
    p.definition = d;
    p.storeSpecificId = d.id;
    const StoreProductSettings* s = settings_.Find(d.id);
    // A product the settings do not list is still offered, titled with its id at 0.99 USD.
    p.availableToPurchase = s ? s->available : true;
    p.title = s && !s->title.empty() ? s->title : d.id;
    p.localizedPrice = s ? s->price : "0.99";
    p.isoCurrencyCode = s ? s->currency : "USD";
    products_.push_back(std::move(p));
  }
  if (!listener_) return;
  // The listener hears that the store is ready before it receives any restored purchase.
  listener_->OnInitialized();
  // What the player owns comes back with every start.
  for (const std::string& id : Owned()) {
    // Receipts for ids no longer defined, or no longer non-consumable, are passed over. listener_
    // is tested on each round because a callback may detach it.
    const StoreProduct* p = FindProduct(id);
    if (p && p->definition.type == ProductType::NonConsumable && listener_) listener_->ProcessPurchase(*p);
  }
}

// Only the current listener can detach itself, so a late call from an earlier one does not cut off
// its successor.
void SimulatedStore::Detach(IStoreListener* listener) {
  if (listener_ == listener) listener_ = nullptr;
}

// The pointer leads into products_ and is valid until the next Initialize.
const StoreProduct* SimulatedStore::FindProduct(const std::string& id) const {
  for (auto& p : products_)
    if (p.definition.id == id) return &p;
  return nullptr;
}

SimulatedStorePanel* SimulatedStore::panel() const {
  return panel_.get();
}

void SimulatedStore::InitiatePurchase(const std::string& id) {
  const StoreProduct* p = FindProduct(id);
  if (!p || !listener_) return;
  // pending_ stays set while a panel is open, so a second request fails at once, even for the same
  // product.
  if (!pending_.empty()) {
    listener_->OnPurchaseFailed(*p, PurchaseFailureReason::ExistingPurchasePending);
    return;
  }
  pending_ = id;
  std::weak_ptr<SimulatedStore> self = weak_from_this();
  panel_ = &SimulatedStorePanel::Open(p->title, p->localizedPrice + " " + p->isoCurrencyCode,
                                      [self, id](bool bought) {
                                        if (auto store = self.lock()) store->Ended(id, bought);
                                      });
}

void SimulatedStore::Ended(const std::string& id, bool bought) {
  // Cleared before the listener is called, so that it may start another purchase from its
  // callback. `id` is the panel callback's own copy and is unaffected.
  pending_.clear();
  panel_ = nullptr;
  const StoreProduct* p = FindProduct(id);
  if (!p || !listener_) return;
  if (!bought) {
    listener_->OnPurchaseFailed(*p, PurchaseFailureReason::UserCancelled);
    return;
  }
  // The receipt comes before the delivery: if the program stops between the two, the next start
  // delivers the product again.
  if (p->definition.type == ProductType::NonConsumable) WriteReceipt(id);
  listener_->ProcessPurchase(*p);
}

std::set<std::string> SimulatedStore::Owned() const {
  std::set<std::string> out;
  std::error_code ec;
  // No file simply means nothing has been bought yet, so it is not logged.
  if (!std::filesystem::exists(receipts_, ec)) return out;
  auto j = AssetFiles::LoadJson(receipts_.string());
  if (!j) return out;
  auto it = j->find("nonConsumables");
  if (!j->is_object() || it == j->end() || !it->is_array()) {
    log::Error("{}: /nonConsumables: expected a list of product ids, no receipts read", receipts_.string());
    return out;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    if ((*it)[i].is_string())
      out.insert((*it)[i].get<std::string>());
    else
      log::Error("{}: /nonConsumables/{}: expected a product id, skipped", receipts_.string(), i);
  }
  return out;
}

bool SimulatedStore::WriteReceipt(const std::string& id) {
  // Earlier receipts are read back first because the file is rewritten whole. The set keeps an id
  // bought twice from being listed twice.
  std::set<std::string> owned = Owned();
  owned.insert(id);
  Json j = {{"nonConsumables", Json::array()}};
  for (const auto& o : owned) j["nonConsumables"].push_back(o);
  // Written aside and moved over the old file, so a crash never leaves half a receipts file.
  std::error_code ec;
  // A failure here is not tested, as the stream below then cannot open and the error is logged
  // there.
  std::filesystem::create_directories(receipts_.parent_path(), ec);
  std::filesystem::path tmp = receipts_;
  tmp += ".tmp";
  {
    // The stream lives in its own block so that it is closed, with its text written out, before
    // the rename.
    std::ofstream out(tmp, std::ios::trunc);
    out << j.dump(2) << "\n";
    if (!out) {
      log::Error("{}: cannot write the receipt of \"{}\"", receipts_.string(), id);
      return false;
    }
  }
  std::filesystem::rename(tmp, receipts_, ec);
  if (ec) {
    log::Error("{}: cannot write the receipt of \"{}\": {}", receipts_.string(), id, ec.message());
    return false;
  }
  return true;
}

}  // namespace engine
