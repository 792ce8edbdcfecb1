#pragma once
// The in-app purchasing service as the game's purchase controller uses it: products are declared
// with their kinds, the store answers once it is ready, a purchase is started and its result comes
// back later through the listener. The desktop store is simulated on screen (SimulatedStore), tests
// script one (ScriptedStore). The game reaches the store in use through Stores::Current().
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
  // Per-store identifiers (store name, identifier there); the id itself where a store has none.
  std::vector<std::pair<std::string, std::string>> storeIds;
};

struct StoreProduct {
  ProductDefinition definition;
  std::string storeSpecificId;
  bool availableToPurchase = false;
  std::string title;
  std::string localizedPrice;   // a decimal number in text ("0.99")
  std::string isoCurrencyCode;  // ISO 4217 ("USD")
};

enum class InitializationFailureReason {
  PurchasingUnavailable = 0,
  NoProductsAvailable = 1,
  AppNotKnown = 2
};
enum class PurchaseFailureReason {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7
};
enum class PurchaseProcessingResult { Complete = 0, Pending = 1 };

const char* ReasonName(InitializationFailureReason r);
const char* ReasonName(PurchaseFailureReason r);

class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

class IStore {
 public:
  virtual ~IStore() = default;
  // Declares the products; the listener hears OnInitialized or OnInitializeFailed (perhaps inside
  // the call). Owned non-consumables may then be delivered again through ProcessPurchase.
  virtual void Initialize(std::vector<ProductDefinition> products, IStoreListener* listener) = 0;
  // The listener goes away; nothing is delivered to it afterwards.
  virtual void Detach(IStoreListener* listener) = 0;
  virtual const StoreProduct* FindProduct(const std::string& id) const = 0;
  virtual void InitiatePurchase(const std::string& id) = 0;
  // The platform's name ("Linux", "Android", "IPhonePlayer") and whether it restores purchases on
  // request (only the Apple stores do).
  virtual std::string PlatformName() const = 0;
  virtual bool SupportsRestore() const { return false; }
  virtual void RestoreTransactions(std::function<void(bool)> done) {
    if (done) done(false);
  }
};

class Stores {
 public:
  // The store in use; none until the program sets one (purchases then never initialise).
  static IStore* Current();
  static std::shared_ptr<IStore> Shared();
  static void Set(std::shared_ptr<IStore> store);
  // The desktop store of the services settings file, its receipts in `dataFolder`.
  static void UseSimulated(const std::string& dataFolder);
};

}  // namespace engine
