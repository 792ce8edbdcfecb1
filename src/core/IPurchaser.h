#pragma once
// The purchase controller as the shop, the shortage popup and the offer panel reach it: start a
// purchase and hear which coin pack came in. The persistent purchase controller implements it and
// credits what the store confirms itself, so a listener only refreshes what it shows.
#include <string>

#include "core/ITEM_TYPE.h"
#include "engine/core/Event.h"

namespace game {

class IPurchaser {
 public:
  virtual ~IPurchaser() = default;
  // Starts the purchase of a product by its store id; the result comes later.
  virtual void BuyProductID(const std::string& productId) = 0;
  // The large coin pack.
  virtual void BuyItem3() = 0;
  // The product a shop row of this kind buys; "" for kinds that are not store products.
  virtual std::string ProductFor(ITEM_TYPE type) const = 0;

  // Raised with the pack (1 small, 2 the second pack, 3 large) after its purchase was processed
  // and its coins credited. Listeners subscribe while they are shown.
  static engine::Event<int>& iAPResult() {
    static engine::Event<int> event;
    return event;
  }
};

}  // namespace game
