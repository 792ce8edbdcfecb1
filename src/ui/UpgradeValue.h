#pragma once
// One level of an upgrade row: what it costs and the power it gives.
#include "engine/core/Fields.h"

namespace game {

struct UpgradeValue {
  int price = 100;
  int power = 1;

  static void DeclareFields(engine::Fields<UpgradeValue>& f) {
    f("price", &UpgradeValue::price);
    f("power", &UpgradeValue::power);
  }
};

}  // namespace game
