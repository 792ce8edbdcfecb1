#pragma once
// Store for tests: initialises as told, keeps started purchases open until the test completes or
// fails them, and writes down what the listener answered.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/services/IStore.h"

namespace engine {

class ScriptedStore : public IStore {
 public:
  bool initializeSucceeds = true;
  bool initializeAtOnce = true;  // else the test calls FinishInitialize()
  std::string platform = "Linux";
  bool restoreSupported = false;
  std::vector<std::string> unavailable;  // ids that exist but cannot be bought
  std::vector<std::string> started;      // purchases started, in order
  std::vector<std::string> pending;      // started and not yet ended
  std::vector<PurchaseProcessingResult> answers;
  std::vector<StoreProduct> products;
  IStoreListener* listener = nullptr;
  int restores = 0;

  void Initialize(std::vector<ProductDefinition> defs, IStoreListener* l) override {
    listener = l;
    products.clear();
    for (auto& d : defs) {
      StoreProduct p;
      p.definition = d;
      p.storeSpecificId = d.id;
      for (auto& [storeName, storeId] : d.storeIds)
        if (storeName == "GooglePlay") p.storeSpecificId = storeId;
      p.availableToPurchase = std::find(unavailable.begin(), unavailable.end(), d.id) == unavailable.end();
      p.localizedPrice = "0.99";
      p.isoCurrencyCode = "USD";
      products.push_back(p);
    }
    if (initializeAtOnce) FinishInitialize();
  }
  void FinishInitialize() {
    if (!listener) return;
    if (initializeSucceeds)
      listener->OnInitialized();
    else
      listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
  }
  void Detach(IStoreListener* l) override {
    if (listener == l) listener = nullptr;
  }
  const StoreProduct* FindProduct(const std::string& id) const override {
    for (auto& p : products)
      if (p.definition.id == id) return &p;
    return nullptr;
  }
  void InitiatePurchase(const std::string& id) override {
    started.push_back(id);
    pending.push_back(id);
  }
  std::string PlatformName() const override { return platform; }
  bool SupportsRestore() const override { return restoreSupported; }
  void RestoreTransactions(std::function<void(bool)> done) override {
    ++restores;
    if (done) done(true);
  }

  // Ends the oldest open purchase of `id` (any id when empty) as the store would.
  bool Complete(const std::string& id = {}) {
    const StoreProduct* p = Take(id);
    if (!p || !listener) return false;
    answers.push_back(listener->ProcessPurchase(*p));
    return true;
  }
  bool Fail(PurchaseFailureReason reason, const std::string& id = {}) {
    const StoreProduct* p = Take(id);
    if (!p || !listener) return false;
    listener->OnPurchaseFailed(*p, reason);
    return true;
  }
  // A purchase the store delivers on its own (restored, or a product id the game never declared).
  PurchaseProcessingResult Deliver(const std::string& id) {
    StoreProduct p;
    if (const StoreProduct* known = FindProduct(id)) p = *known;
    p.definition.id = id;
    if (p.storeSpecificId.empty()) p.storeSpecificId = id;
    return listener ? listener->ProcessPurchase(p) : PurchaseProcessingResult::Pending;
  }

 private:
  const StoreProduct* Take(const std::string& id) {
    auto it = std::find_if(pending.begin(), pending.end(),
                           [&](const std::string& s) { return id.empty() || s == id; });
    if (it == pending.end()) return nullptr;
    std::string got = *it;
    pending.erase(it);
    return FindProduct(got);
  }
};

}  // namespace engine
