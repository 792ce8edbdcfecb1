/*
 * Hands the shape sink a circle centred on offset_ and mixes its radius into the hash, so a
 * changed radius calls for new fixtures.
 */
#include "engine/physics/CircleCollider.h"

namespace engine {

void CircleCollider::DeclareFields(Fields<CircleCollider>& f) {
  DeclareColliderFields(f);
  f("radius", &CircleCollider::radius_);
}

void CircleCollider::SetRadius(float r) {
  radius_ = r;
  Refresh();
}

void CircleCollider::BuildShapes(ShapeSink& out) const {
  out.Circle(offset_, radius_);
}

uint64_t CircleCollider::ShapeHash() const {
  return HashFloats(Collider::ShapeHash(), &radius_, 1);
}

}  // namespace engine
