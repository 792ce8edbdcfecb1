/*
 * A box collider whose setter rebuilds the shape at once when registered, while its hash reveals
 * sizes changed another way.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  vec2 size() const { return size_; }
  void SetSize(vec2 s);

  static void DeclareFields(Fields<BoxCollider>& f);

 protected:
  void BuildShapes(ShapeSink& out) const override;
  uint64_t ShapeHash() const override;

 private:
  vec2 size_{1.0f};
};

}  // namespace engine
