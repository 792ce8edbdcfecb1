/*
 * Feeds the outline, shifted by the collider's offset, to the shape sink and folds its points into
 * the shape hash.
 */
#include "engine/physics/PolygonCollider.h"

namespace engine {

void PolygonCollider::DeclareFields(Fields<PolygonCollider>& f) {
  DeclareColliderFields(f);
  f("points", &PolygonCollider::points_);
}

void PolygonCollider::SetPoints(std::vector<vec2> p) {
  points_ = std::move(p);
  Refresh();
}

void PolygonCollider::BuildShapes(ShapeSink& out) const {
  if (points_.empty()) return;
  std::vector<vec2> shifted(points_);
  for (vec2& p : shifted) p += offset_;
  out.Polygon(shifted.data(), static_cast<int>(shifted.size()));
}

uint64_t PolygonCollider::ShapeHash() const {
  uint64_t h = Collider::ShapeHash();
  // Hashes each point as two consecutive floats, so four points give eight.
  return points_.empty() ? h : HashFloats(h, &points_[0].x, points_.size() * 2);
}

}  // namespace engine
