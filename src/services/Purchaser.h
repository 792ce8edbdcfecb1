#pragma once
// The purchase controller: declares the game's store products, starts purchases and grants what
// the store confirms. Coin packs are credited here, exactly once per processed purchase and
// whether or not a menu is still waiting for them; listeners of iAPResult only refresh what they
// show. Ad removal and the special offer are granted here too.
//
// One persistent object made in the boot scene: the first one becomes Instance and survives
// scene changes; a later copy stays in its scene and hands its requests to Instance.
#include <memory>
#include <string>

#include "core/IPurchaser.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/services/IStore.h"

namespace game {

class Purchaser : public engine::Component, public IPurchaser, public engine::IStoreListener {
 public:
  static engine::Ref<Purchaser> Instance;

  // Set when the store has initialised: the store in use, for purchases and for its extensions
  // (restoring).
  static inline engine::IStore* m_StoreController = nullptr;
  static inline engine::IStore* m_StoreExtensionProvider = nullptr;

  static inline const std::string kProductIDConsumable = "coin_pack1";
  static inline const std::string kProductIDNonConsumable = "nonconsumable";
  static inline const std::string kProductIDSubscription = "subscription";
  static inline const std::string kProductNameAppleSubscription = "com.brannoc3d.subscription.new";
  static inline const std::string kProductNameGooglePlaySubscription = "com.brannoc3d.subscription.original";

  std::string item1 = "com.tolvane.smallpack";
  std::string item2 = "coin_pack2";
  std::string item3 = "com.tolvane.largepack";
  std::string specialOffer = "com.tolvane.special_offer";
  std::string removeAds = "com.tolvane.removeads";

  // The pack event (1, 2 or 3) raised after a coin pack was processed.
  static engine::Event<int>& iAPResult() { return IPurchaser::iAPResult(); }

  static void DeclareFields(engine::Fields<Purchaser>& f);
  static void DeclareMethods(engine::Methods<Purchaser>& m);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

  void InitializePurchasing();
  static bool IsInitialized();

  void BuyProductID(const std::string& productId) override;
  void BuyItem1();
  void BuyItem2();
  void BuyItem3() override;
  void BuySpecialOffer();
  void BuyRemoveAds();
  void BuyConsumable();
  void BuyNonConsumable();
  void BuySubscription();
  void RestorePurchases();
  std::string ProductFor(ITEM_TYPE type) const override;

  std::string GetPriceAnalythics(const std::string& productID);
  std::string GetCurrency(const std::string& productID);

  // Store callbacks.
  void OnInitialized() override;
  void OnInitializeFailed(engine::InitializationFailureReason reason) override;
  engine::PurchaseProcessingResult ProcessPurchase(const engine::StoreProduct& product) override;
  void OnPurchaseFailed(const engine::StoreProduct& product, engine::PurchaseFailureReason reason) override;

 private:
  // The instance that talks to the store: this one, or Instance for a later copy.
  Purchaser* Owner();
  // The store handles while the store they came from is still the one in use; a store replaced
  // or gone leaves the controller uninitialised.
  static engine::IStore* Live();
  static inline std::weak_ptr<engine::IStore> store_;
  std::weak_ptr<engine::IStore> initializing_;
};

}  // namespace game
