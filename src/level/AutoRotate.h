#pragma once
// Spins its object about its own position, counter-clockwise for a positive speed.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

class AutoRotate : public engine::Component {
 public:
  float speed = 100.0f;  // degrees per second

  static void DeclareFields(engine::Fields<AutoRotate>& f) { f("speed", &AutoRotate::speed); }

  void OnFrame() override;
};

}  // namespace game
