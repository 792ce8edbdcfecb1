#pragma once
// The 2D part of an object's world placement: a linear map (rotation, scale, facing) and a
// translation. A facing turn of 180 degrees about the vertical axis shows up as a mirrored x axis.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

struct Placement2D {
  glm::mat2 linear{1.0f};
  vec2 translation{0.0f};

  static Placement2D Of(const Transform& t) {
    const mat4& m = t.localToWorld();
    return {glm::mat2(vec2(m[0].x, m[0].y), vec2(m[1].x, m[1].y)), vec2(m[3].x, m[3].y)};
  }
  // Angle of the body: the turn that brings the up axis where the placement puts it.
  float Angle() const {
    vec2 y = linear[1];
    if (y.x * y.x + y.y * y.y > 1e-12f) return std::atan2(-y.x, y.y);
    vec2 x = linear[0];
    return std::atan2(x.y, x.x);
  }
  static glm::mat2 Rotation(float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return glm::mat2(vec2(c, s), vec2(-s, c));
  }
  vec2 Apply(vec2 p) const { return linear * p + translation; }
};

}  // namespace engine
