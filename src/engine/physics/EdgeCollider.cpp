/*
 * Turns n points into n - 1 separate edges shifted by offset_, so fewer than two points give no
 * shape. An empty list keeps the base hash, as there is no first element to address.
 */
#include "engine/physics/EdgeCollider.h"

namespace engine {

void EdgeCollider::DeclareFields(Fields<EdgeCollider>& f) {
  DeclareColliderFields(f);
  f("points", &EdgeCollider::points_);
}

void EdgeCollider::SetPoints(std::vector<vec2> p) {
  points_ = std::move(p);
  Refresh();
}

void EdgeCollider::BuildShapes(ShapeSink& out) const {
  for (size_t i = 1; i < points_.size(); ++i) out.Edge(points_[i - 1] + offset_, points_[i] + offset_);
}

uint64_t EdgeCollider::ShapeHash() const {
  uint64_t h = Collider::ShapeHash();
  return points_.empty() ? h : HashFloats(h, &points_[0].x, points_.size() * 2);
}

}  // namespace engine
