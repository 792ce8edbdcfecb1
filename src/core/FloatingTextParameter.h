#pragma once
// What a floating text says, where above its owner it floats and in which colour; set in the
// editor on the object that shows it (the gate's lock messages, for one).
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace game {

struct FloatingTextParameter {
  std::string message = "MESSAGE";
  engine::vec2 localTextOffset{0.0f, 1.0f};
  engine::Color textColor{1.0f, 0.92f, 0.016f, 1.0f};

  static void DeclareFields(engine::Fields<FloatingTextParameter>& f) {
    f("message", &FloatingTextParameter::message);
    f("localTextOffset", &FloatingTextParameter::localTextOffset);
    f("textColor", &FloatingTextParameter::textColor);
  }
};

}  // namespace game
