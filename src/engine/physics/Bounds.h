#pragma once
// An axis-aligned box in world space, as colliders report their extent.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  vec2 min{0.0f};
  vec2 max{0.0f};

  static Bounds FromCenterSize(vec2 center, vec2 size) {
    return {center - size * 0.5f, center + size * 0.5f};
  }
  vec2 center() const { return (min + max) * 0.5f; }
  vec2 size() const { return max - min; }
  vec2 extents() const { return (max - min) * 0.5f; }
  // Grows the box by `amount` in total along each axis (half of it on every side); negative shrinks.
  void Expand(float amount) {
    min -= vec2(amount * 0.5f);
    max += vec2(amount * 0.5f);
  }
  void Encapsulate(const Bounds& o) {
    min = glm::min(min, o.min);
    max = glm::max(max, o.max);
  }
  bool Contains(vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y;
  }
};

}  // namespace engine
