/*
 * Registers the products with the shared store, passes buy requests to it and turns its callbacks
 * into coins, removed ads, log lines and analytics. The first object created becomes Instance and
 * starts initialisation on its first frame; OnInitialized then fills the static store handles that
 * the purchase, restore and price calls go through. A buy call only starts a purchase: the grant
 * happens in ProcessPurchase.
 */
#include "services/Purchaser.h"

#include "core/AnalyticsEvents.h"
#include "core/GlobalValue.h"
#include "core/RemoteConfigManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "ui/OfferPanel.h"

namespace game {

engine::Ref<Purchaser> Purchaser::Instance;

namespace {

AnalyticsEvents* Analytics() {
  return AnalyticsEvents::Instance.get();
}

// An index past the end of the configured list gives 0, which AddCoins ignores. With two entries,
// ShopValue(2) is 0, so the item3 pack adds no coins but still raises event 3.
int ShopValue(size_t index) {
  const auto& list = RemoteConfigManager::Document().ShopItem;
  return index < list.size() ? list[index].value : 0;
}

// Only positive amounts are added, so a zero or negative configured amount never lowers the
// balance.
void AddCoins(int amount) {
  if (amount > 0) GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() + static_cast<float>(amount));
}

}  // namespace

void Purchaser::DeclareFields(engine::Fields<Purchaser>& f) {
  f("item1", &Purchaser::item1);
  f("item2", &Purchaser::item2);
  f("item3", &Purchaser::item3);
  f("specialOffer", &Purchaser::specialOffer);
  f("removeAds", &Purchaser::removeAds);
}

void Purchaser::DeclareMethods(engine::Methods<Purchaser>& m) {
  m("BuyItem1", &Purchaser::BuyItem1);
  m("BuyItem2", &Purchaser::BuyItem2);
  m("BuyItem3", &Purchaser::BuyItem3);
  m("BuySpecialOffer", &Purchaser::BuySpecialOffer);
  m("BuyRemoveAds", &Purchaser::BuyRemoveAds);
  m("BuyConsumable", &Purchaser::BuyConsumable);
  m("BuyNonConsumable", &Purchaser::BuyNonConsumable);
  m("BuySubscription", &Purchaser::BuySubscription);
  m("RestorePurchases", &Purchaser::RestorePurchases);
}

void Purchaser::OnCreate() {
  // A later copy leaves here, so it neither replaces Instance nor is kept across scenes.
  if (Instance && Instance.get() != this) return;
  Instance = this;
  engine::KeepAcrossScenes(object());
}

void Purchaser::OnFirstFrame() {
  if (Instance.get() == this && !Live()) InitializePurchasing();
}

void Purchaser::OnDestroy() {
  if (auto s = initializing_.lock()) s->Detach(this);
  // The shared handles are cleared only by Instance itself, or when no Instance is left; a later
  // copy unloaded with its scene must not cut Instance off from the store.
  if (Instance.get() == this || !Instance) {
    if (auto s = store_.lock()) s->Detach(this);
    store_.reset();
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
  }
}

// The raw handles do not keep the store alive. Once the weak reference has expired both are
// nulled, so a destroyed store counts as not initialised instead of being called through a
// dangling pointer.
engine::IStore* Purchaser::Live() {
  if (store_.expired()) m_StoreController = m_StoreExtensionProvider = nullptr;
  return m_StoreController;
}

Purchaser* Purchaser::Owner() {
  if (Purchaser* p = Instance.get()) return p;
  return this;
}

bool Purchaser::IsInitialized() {
  return Live() != nullptr && m_StoreExtensionProvider != nullptr;
}

void Purchaser::InitializePurchasing() {
  if (IsInitialized()) return;
  std::shared_ptr<engine::IStore> store = engine::Stores::Shared();
  if (!store) return;
  using engine::ProductType;
  std::vector<engine::ProductDefinition> products = {
      {kProductIDConsumable, ProductType::Consumable, {}},
      {item1, ProductType::Consumable, {}},
      {item2, ProductType::Consumable, {}},
      {item3, ProductType::Consumable, {}},
      {specialOffer, ProductType::Consumable, {}},
      {kProductIDNonConsumable, ProductType::NonConsumable, {}},
      {removeAds, ProductType::NonConsumable, {}},
      {kProductIDSubscription,
       ProductType::Subscription,
       {{"AppleAppStore", kProductNameAppleSubscription},
        {"GooglePlay", kProductNameGooglePlaySubscription}}},
  };
  // Recorded before Initialize, so that OnInitialized finds the right store even if it is called
  // back before Initialize returns.
  initializing_ = store;
  store->Initialize(std::move(products), this);
}

void Purchaser::OnInitialized() {
  engine::log::Info("OnInitialized: PASS");
  // Takes the store that was asked to initialise, with the shared one as the fallback if that has
  // gone. If neither exists the handles become null and IsInitialized stays false.
  store_ = initializing_.expired() ? engine::Stores::Shared() : initializing_.lock();
  m_StoreController = store_.lock().get();
  m_StoreExtensionProvider = m_StoreController;
  initializing_.reset();
}

// Only the pending store is forgotten. With no store live, a later GetPriceAnalythics call starts
// another attempt; the buy calls do not.
void Purchaser::OnInitializeFailed(engine::InitializationFailureReason reason) {
  engine::log::Info("OnInitializeFailed InitializationFailureReason:{}", engine::ReasonName(reason));
  initializing_.reset();
}

void Purchaser::BuyProductID(const std::string& productId) {
  // The Owner of Instance is itself, so a request is forwarded at most once.
  if (Owner() != this) {
    Owner()->BuyProductID(productId);
    return;
  }
  if (!IsInitialized()) {
    engine::log::Info("BuyProductID FAIL. Not initialized.");
    return;
  }
  const engine::StoreProduct* product = m_StoreController->FindProduct(productId);
  if (!product || !product->availableToPurchase) {
    engine::log::Info(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    return;
  }
  engine::log::Info("Purchasing product asychronously: '{}'", product->definition.id);
  m_StoreController->InitiatePurchase(product->definition.id);
}

void Purchaser::BuyItem1() {
  BuyProductID(item1);
}
void Purchaser::BuyItem2() {
  BuyProductID(item2);
}
void Purchaser::BuyItem3() {
  BuyProductID(item3);
}
void Purchaser::BuySpecialOffer() {
  BuyProductID(specialOffer);
}
void Purchaser::BuyRemoveAds() {
  BuyProductID(removeAds);
}
void Purchaser::BuyConsumable() {
  BuyProductID(kProductIDConsumable);
}
void Purchaser::BuyNonConsumable() {
  BuyProductID(kProductIDNonConsumable);
}
void Purchaser::BuySubscription() {
  BuyProductID(kProductIDSubscription);
}

std::string Purchaser::ProductFor(ITEM_TYPE type) const {
  switch (type) {
    case ITEM_TYPE::iap1:
      return item1;
    case ITEM_TYPE::iap2:
      return item2;
    case ITEM_TYPE::iap3:
      return item3;
    case ITEM_TYPE::specialOffer:
      return specialOffer;
    default:
      return {};
  }
}

void Purchaser::RestorePurchases() {
  if (!IsInitialized()) {
    engine::log::Info("RestorePurchases FAIL. Not initialized.");
    return;
  }
  if (!m_StoreExtensionProvider->SupportsRestore()) {
    engine::log::Info("RestorePurchases FAIL. Not supported on this platform. Current = {}",
                      m_StoreExtensionProvider->PlatformName());
    return;
  }
  engine::log::Info("RestorePurchases started ...");
  // The callback captures nothing, so it does not depend on this object still existing when it
  // runs.
  m_StoreExtensionProvider->RestoreTransactions([](bool result) {
    engine::log::Info(
        "RestorePurchases continuing: {}. If no further messages, no purchases available to restore.",
        result ? "True" : "False");
  });
}

std::string Purchaser::GetPriceAnalythics(const std::string& productID) {
  // Starts initialisation when no store is live. If that does not complete within the call, the
  // second check returns an empty string and the caller has to ask again.
  if (!Live()) InitializePurchasing();
  if (!Live()) return {};
  const engine::StoreProduct* p = m_StoreController->FindProduct(productID);
  return p ? p->localizedPrice : std::string();
}

// Unlike GetPriceAnalythics this never starts initialisation; no live store and an unknown product
// both give an empty string.
std::string Purchaser::GetCurrency(const std::string& productID) {
  if (!Live()) return {};
  const engine::StoreProduct* p = m_StoreController->FindProduct(productID);
  return p ? p->isoCurrencyCode : std::string();
}

engine::PurchaseProcessingResult Purchaser::ProcessPurchase(const engine::StoreProduct& product) {
  const std::string& id = product.definition.id;
  auto pass = [&] { engine::log::Info("ProcessPurchase: PASS. Product: '{}'", id); };
  if (id == kProductIDConsumable || id == item1) {
    pass();
    // The balance is updated before the event is raised, so listeners that refresh their display
    // read the new total.
    AddCoins(ShopValue(1));
    iAPResult().Raise(1);
  } else if (id == item2) {
    // The second pack has no coin amount of its own in the shop list; it credits nothing.
    pass();
    iAPResult().Raise(2);
  } else if (id == item3) {
    pass();
    AddCoins(ShopValue(2));
    iAPResult().Raise(3);
  } else if (id == specialOffer) {
    pass();
    const offer& o = RemoteConfigManager::Document().Offer;
    AddCoins(o.coin_qty);
    // The flag is only ever set here: an offer without no_ads does not bring ads back.
    if (o.no_ads) GlobalValue::SetRemoveAds(true);
    if (SpecialOffer* panel = SpecialOffer::Instance.get(); panel && panel->isActiveAndEnabled())
      panel->object().SetActive(false);
  } else if (id == removeAds) {
    GlobalValue::SetRemoveAds(true);
    pass();
    engine::log::Info("Ads removed");
  } else if (id == kProductIDNonConsumable || id == kProductIDSubscription) {
    pass();
  } else {
    engine::log::Info("ProcessPurchase: FAIL. Unrecognized product: '{}'", id);
  }
  // Reached from every branch, so analytics also gets products that were not recognised or that
  // granted nothing.
  if (AnalyticsEvents* a = Analytics()) a->IAP(id, product.isoCurrencyCode, product.localizedPrice);
  return engine::PurchaseProcessingResult::Complete;
}

void Purchaser::OnPurchaseFailed(const engine::StoreProduct& product, engine::PurchaseFailureReason reason) {
  engine::log::Info("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}",
                    product.storeSpecificId, engine::ReasonName(reason));
  if (AnalyticsEvents* a = Analytics())
    a->IAPFailed(product.storeSpecificId, product.isoCurrencyCode, product.localizedPrice);
}

}  // namespace game
