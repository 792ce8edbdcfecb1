#pragma once
// Collision of a tile layer: solid tiles merged into few rectangles, slope tiles as triangles and
// one-way ("Through") tiles as merged strips. The layer's coordinates are the object's local space.
// One-way strips live on a child object named and tagged "Through" unless this object is tagged
// "Through" itself, so that movers can tell them from solid ground.
#include <memory>
#include <vector>

#include "engine/data/TileLayer.h"
#include "engine/physics/Collider.h"

namespace engine {

// A tile layer is shared, not read from data: copying an object shares it with the copy.
template <>
struct FieldTraits<std::shared_ptr<const TileLayer>> {
  static constexpr FieldKind kKind = FieldKind::Asset;
  static constexpr bool kHasRefs = false;
  static bool Read(std::shared_ptr<const TileLayer>&, const Json& j, FieldContext&) { return j.is_null(); }
  static Json Write(const std::shared_ptr<const TileLayer>& v) { return v ? Json(v->name) : Json(); }
};

class TilemapCollider : public Collider, public ITileLayerUser {
 public:
  // Pieces in layer coordinates.
  struct Rect {
    vec2 min, max;
  };
  struct Triangle {
    vec2 p[3];
  };

  bool onlyThrough = false;  // set on the "Through" child: builds the one-way strips only

  void SetTileLayer(std::shared_ptr<const TileLayer> layer) override;
  const TileLayer* tileLayer() const { return layer_.get(); }

  const std::vector<Rect>& solidRects() const;
  const std::vector<Triangle>& slopes() const;
  const std::vector<Rect>& throughStrips() const;

  void OnEnable() override;

  static void DeclareFields(Fields<TilemapCollider>& f);

 protected:
  void BuildShapes(ShapeSink& out) const override;
  uint64_t ShapeHash() const override;

 private:
  void Rebuild() const;
  void EnsureThroughChild();
  bool BuildsThrough() const;

  std::shared_ptr<const TileLayer> layer_;
  mutable const TileLayer* cachedFor_ = nullptr;
  mutable std::vector<Rect> solid_;
  mutable std::vector<Triangle> slopes_;
  mutable std::vector<Rect> through_;
};

}  // namespace engine
