#pragma once
// The box around the hero that the camera keeps: it is pushed along only by the part of the
// hero's collider that leaves it, and remembers how far it moved in its last update.
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace game {

struct FocusArea {
  engine::vec2 centre{0.0f};
  engine::vec2 velocity{0.0f};
  float left = 0.0f, right = 0.0f;
  float top = 0.0f, bottom = 0.0f;

  FocusArea() = default;
  // Centred on the collider horizontally, standing on its bottom.
  FocusArea(const engine::Bounds& b, engine::vec2 size) {
    left = b.center().x - size.x / 2.0f;
    right = b.center().x + size.x / 2.0f;
    bottom = b.min.y;
    top = b.min.y + size.y;
    velocity = {0.0f, 0.0f};
    centre = {(left + right) / 2.0f, (top + bottom) / 2.0f};
  }

  void Update(const engine::Bounds& b) {
    float shiftX = 0.0f;
    if (b.min.x < left)
      shiftX = b.min.x - left;
    else if (b.max.x > right)
      shiftX = b.max.x - right;
    left += shiftX;
    right += shiftX;

    float shiftY = 0.0f;
    if (b.min.y < bottom)
      shiftY = b.min.y - bottom;
    else if (b.max.y > top)
      shiftY = b.max.y - top;
    top += shiftY;
    bottom += shiftY;

    centre = {(left + right) / 2.0f, (top + bottom) / 2.0f};
    velocity = {shiftX, shiftY};
  }
};

}  // namespace game
