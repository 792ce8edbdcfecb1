#pragma once
// What a shop row sells; the analytics report names the kind.

namespace game {

enum class ITEM_TYPE {
  buyDart = 0,
  iap1 = 1,
  iap2 = 2,
  iap3 = 3,
  watchVideo = 4,
  buyLive = 5,
  specialOffer = 6
};

// The kind's name as data and reports spell it ("buyDart"); "" outside the enumeration.
const char* ItemTypeName(ITEM_TYPE type);

}  // namespace game
