#pragma once
// One slot of the first boss's attack rotation: a pause drawn from [delayMin, delayMax], then one
// attack drawn evenly from the slot's list.
#include <vector>

#include "enemies/BossEnums.h"
#include "engine/core/Fields.h"

namespace game {

struct AttackOrder {
  float delayMin = 1.0f;
  float delayMax = 2.0f;
  std::vector<Attacks> attackRandomList;

  static void DeclareFields(engine::Fields<AttackOrder>& f) {
    f("delayMin", &AttackOrder::delayMin);
    f("delayMax", &AttackOrder::delayMax);
    f("attackRandomList", &AttackOrder::attackRandomList);
  }
};

}  // namespace game
