/*
 * Converts the stored local points to world space through the object's transform, keeping their
 * order.
 */
#include "engine/data/MapPath.h"

#include "engine/core/Transform.h"

namespace engine {

std::vector<vec3> MapPath::WorldPoints() const {
  std::vector<vec3> out;
  out.reserve(points.size());
  for (const vec3& p : points) out.push_back(transform().TransformPoint(p));
  return out;
}

}  // namespace engine
