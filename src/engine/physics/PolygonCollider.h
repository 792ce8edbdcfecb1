#pragma once
// A closed outline (slopes, odd-shaped ground). Concave outlines are cut into triangles.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class PolygonCollider : public Collider {
 public:
  const std::vector<vec2>& points() const { return points_; }
  void SetPoints(std::vector<vec2> p);

  static void DeclareFields(Fields<PolygonCollider>& f);

 protected:
  void BuildShapes(ShapeSink& out) const override;
  uint64_t ShapeHash() const override;

 private:
  std::vector<vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
