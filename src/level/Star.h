#pragma once
// A mover the magnet puts on a coin: each frame it moves the coin straight toward the hero. A coin
// can carry several of them, and then it moves that many times as fast.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

class Star : public engine::Component {
 public:
  float speed = 2.0f;  // units per second

  static void DeclareFields(engine::Fields<Star>& f) { f("speed", &Star::speed); }

  void OnFrame() override;
};

}  // namespace game
