#pragma once
// A wheel that rolls as it is carried: it turns clockwise while moving right or up and the other
// way while moving left or down.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

class WheelRotation : public engine::Component {
 public:
  float speed = 300.0f;  // degrees per second
  engine::vec2 lastPos{0.0f};

  static void DeclareFields(engine::Fields<WheelRotation>& f) { f("speed", &WheelRotation::speed); }

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
