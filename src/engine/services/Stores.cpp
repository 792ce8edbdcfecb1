/*
 * Holds the one store the program uses at a time and turns failure reasons into text. Set replaces
 * the store that Current and Shared return, and UseSimulated installs one built from the loaded
 * settings.
 */
#include "engine/services/IStore.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/SimulatedStore.h"

namespace engine {

namespace {
std::shared_ptr<IStore>& Current_() {
  // Built on first use and null until Set is called.
  static std::shared_ptr<IStore> store;
  return store;
}
}  // namespace

const char* ReasonName(InitializationFailureReason r) {
  switch (r) {
    case InitializationFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
      return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
      return "AppNotKnown";
  }
  return "Unknown";
}

const char* ReasonName(PurchaseFailureReason r) {
  static constexpr const char* kNames[] = {
      "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",   "SignatureInvalid",
      "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown"};
  // The names must stay in the enum's order. Eight entries allow indexes 0 to 7; a value of 8
  // gives "Unknown" instead of reading past the table.
  auto i = static_cast<size_t>(r);
  return i < std::size(kNames) ? kNames[i] : "Unknown";
}

// The raw pointer owns nothing; hold Shared to keep a store alive across a Set.
IStore* Stores::Current() {
  return Current_().get();
}

std::shared_ptr<IStore> Stores::Shared() {
  return Current_();
}

void Stores::Set(std::shared_ptr<IStore> store) {
  Current_() = std::move(store);
}

void Stores::UseSimulated(const std::string& dataFolder) {
  Set(std::make_shared<SimulatedStore>(ServiceSettings::Load().store, dataFolder));
}

}  // namespace engine
