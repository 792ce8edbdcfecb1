/*
 * Tests a world point against a box or ellipse around the object, edges included.
 */
#include "engine/data/MapArea.h"

#include "engine/core/Transform.h"

namespace engine {

bool MapArea::Contains(vec2 p) const {
  vec3 c = transform().position();
  vec2 d = p - vec2(c.x, c.y);
  vec2 h = size * 0.5f;
  // Such areas contain nothing, and the ellipse division stays defined.
  if (h.x <= 0.0f || h.y <= 0.0f) return false;
  if (ellipse) return (d.x * d.x) / (h.x * h.x) + (d.y * d.y) / (h.y * h.y) <= 1.0f;
  return std::fabs(d.x) <= h.x && std::fabs(d.y) <= h.y;
}

}  // namespace engine
