#pragma once
// An open chain of line segments, solid from both sides.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class EdgeCollider : public Collider {
 public:
  const std::vector<vec2>& points() const { return points_; }
  void SetPoints(std::vector<vec2> p);

  static void DeclareFields(Fields<EdgeCollider>& f);

 protected:
  void BuildShapes(ShapeSink& out) const override;
  uint64_t ShapeHash() const override;

 private:
  std::vector<vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine
