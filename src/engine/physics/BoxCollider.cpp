/*
 * Hands the shape sink a box centred on offset_ and mixes its size into the hash, so a changed
 * size shows up as changed shape data.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void BoxCollider::DeclareFields(Fields<BoxCollider>& f) {
  DeclareColliderFields(f);
  f("size", &BoxCollider::size_);
}

void BoxCollider::SetSize(vec2 s) {
  size_ = s;
  Refresh();
}

void BoxCollider::BuildShapes(ShapeSink& out) const {
  out.Box(offset_, size_);
}

uint64_t BoxCollider::ShapeHash() const {
  return HashFloats(Collider::ShapeHash(), &size_.x, 2);
}

}  // namespace engine
