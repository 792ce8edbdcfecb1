/*
 * A circle collider whose setter rebuilds the shape at once when registered, while its hash
 * reveals a radius changed another way.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);

  static void DeclareFields(Fields<CircleCollider>& f);

 protected:
  void BuildShapes(ShapeSink& out) const override;
  uint64_t ShapeHash() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
