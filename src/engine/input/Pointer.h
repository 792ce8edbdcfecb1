#pragma once
// A mouse or a finger on the screen, in window pixels (origin at the top left, y down).
#include "engine/core/Math.h"

namespace engine {

struct Pointer {
  static constexpr int kMouse = 0;  // the mouse is pointer 0; fingers count from 1
  int id = kMouse;
  vec2 position{0.0f};
  vec2 pressPosition{0.0f};  // where it went down
  bool held = false;         // touching, or the left mouse button down
  bool pressed = false;      // went down this frame
  bool released = false;     // came up this frame (a finger is gone the frame after)
  bool touch = false;
};

// One change of a pointer, in the order they happened within the frame (a tap between two
// frames is a Down then an Up). Cancel: let go without a release by the player (the window lost
// the focus, a timeline was stopped).
struct PointerChange {
  enum class Kind { Down, Up, Move, Cancel };
  Kind kind = Kind::Move;
  int id = Pointer::kMouse;
  vec2 position{0.0f};  // window pixels, top left origin
  bool touch = false;
};

}  // namespace engine
