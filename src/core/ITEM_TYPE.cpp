/*
 * Maps shop-row kinds to names by their position in a table.
 */
#include "core/ITEM_TYPE.h"

#include <iterator>

namespace game {

const char* ItemTypeName(ITEM_TYPE type) {
  static constexpr const char* kNames[] = {"buyDart",    "iap1",    "iap2",        "iap3",
                                           "watchVideo", "buyLive", "specialOffer"};
  // A negative value wraps to a huge index, so one comparison rejects both ends.
  auto i = static_cast<size_t>(type);
  return i < std::size(kNames) ? kNames[i] : "";
}

}  // namespace game
