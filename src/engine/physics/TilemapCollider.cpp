/*
 * Turns a tile layer into collision pieces: merged rectangles for solid tiles, triangles for
 * slopes and row strips for one-way tiles. Rebuild fills the three lists lazily and caches them
 * per layer; BuildShapes hands them to the collider's sink with the offset added. Setting a layer
 * or enabling the component also makes sure that one-way strips, if there are some, have a child
 * collider to build them.
 */
#include "engine/physics/TilemapCollider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
constexpr const char* kThrough = "Through";

TileShape ShapeAt(const TileLayer& l, int x, int y) {
  const TileInfo* t = l.At(x, y);
  return t ? t->shape : TileShape::Empty;
}
}  // namespace

void TilemapCollider::DeclareFields(Fields<TilemapCollider>& f) {
  DeclareColliderFields(f);
  f("onlyThrough", &TilemapCollider::onlyThrough);
  f("tileLayer", &TilemapCollider::layer_);
}

void TilemapCollider::SetTileLayer(std::shared_ptr<const TileLayer> layer) {
  // Rebuild walks width times height cells, so a layer with too few of them is treated as no layer
  // at all.
  if (layer &&
      (layer->width < 0 || layer->height < 0 ||
       layer->cells.size() < static_cast<size_t>(layer->width) * static_cast<size_t>(layer->height))) {
    log::Error("Tile layer {}: {} cells for a {}x{} layer; no collision built", layer->name,
               layer->cells.size(), layer->width, layer->height);
    layer.reset();
  }
  layer_ = std::move(layer);
  // Rebuild compares raw addresses, and a new layer may sit where a freed one was; clearing the
  // key forces a fresh build.
  cachedFor_ = nullptr;
  // An ordinary object that is not active waits for OnEnable to get its child.
  if (isActiveAndEnabled() || object().isTemplate()) EnsureThroughChild();
  Refresh();
}

void TilemapCollider::OnEnable() {
  EnsureThroughChild();
  Collider::OnEnable();
}

bool TilemapCollider::BuildsThrough() const {
  return onlyThrough || object().CompareTag(kThrough);
}

void TilemapCollider::EnsureThroughChild() {
  // This also ends the recursion: the child has onlyThrough set, so it never makes a child of its
  // own.
  if (!layer_ || BuildsThrough()) return;
  if (throughStrips().empty()) return;
  TilemapCollider* child = nullptr;
  for (Transform* t : transform().children())
    if (t->object().name() == kThrough)
      if (auto* c = t->object().Get<TilemapCollider>(); c && c->onlyThrough) child = c;
  if (!child) {
    SceneObject& o = object().isTemplate() ? Runtime::Get().CreateTemplate(kThrough, &object())
                                           : Runtime::Get().Create(kThrough, &object());
    // Held inactive until tag, layer and tile layer are set, so that enabling sees the finished
    // setup.
    o.SetActive(false);
    o.SetTag(kThrough);
    o.SetLayer(object().layer());
    child = &o.Add<TilemapCollider>();
    child->onlyThrough = true;
    child->layer_ = layer_;
    o.SetActive(true);
    return;
  }
  if (child->layer_ != layer_) child->SetTileLayer(layer_);
}

void TilemapCollider::Rebuild() const {
  // Without a layer this test fails, and the lists are emptied again on each call.
  if (cachedFor_ == layer_.get() && cachedFor_) return;
  cachedFor_ = layer_.get();
  solid_.clear();
  slopes_.clear();
  through_.clear();
  if (!layer_ || !layer_->collides) return;
  const TileLayer& l = *layer_;
  const int W = l.width, H = l.height;
  const float ts = l.tileSize;
  // Cell (x, y) counted from the top row; its bottom-left corner in layer coordinates.
  auto corner = [&](int x, int y) { return l.origin + vec2(x * ts, (H - 1 - y) * ts); };

  // Solid tiles: grow each rectangle right as far as the row allows, then down while every row
  // below is solid over the same span.
  std::vector<uint8_t> used(static_cast<size_t>(W) * H, 0);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      // Tiles taken by an earlier rectangle are skipped, so the rectangles never overlap.
      if (used[y * W + x] || ShapeAt(l, x, y) != TileShape::Solid) continue;
      int x1 = x;
      while (x1 + 1 < W && !used[y * W + x1 + 1] && ShapeAt(l, x1 + 1, y) == TileShape::Solid) ++x1;
      int y1 = y;
      for (;;) {
        int ny = y1 + 1;
        if (ny >= H) break;
        bool full = true;
        for (int k = x; k <= x1 && full; ++k)
          full = !used[ny * W + k] && ShapeAt(l, k, ny) == TileShape::Solid;
        if (!full) break;
        y1 = ny;
      }
      for (int yy = y; yy <= y1; ++yy)
        for (int k = x; k <= x1; ++k) used[yy * W + k] = 1;
      // Rows count from the top, so y1 is the lowest row. With origin 0, tile size 1 and H = 4,
      // columns 0 to 2 of rows 1 to 2 give lo = (0, 1) and hi = (2, 2) + 1 = (3, 3).
      vec2 lo = corner(x, y1);
      vec2 hi = corner(x1, y) + vec2(ts);
      solid_.push_back({lo, hi});
    }
  }

  // Slopes: a right triangle per tile, rising to the right unless flipped.
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const TileInfo* t = l.At(x, y);
      if (!t || t->shape != TileShape::Slope) continue;
      size_t i = static_cast<size_t>(y) * W + x;
      // Flip lists may be shorter than the cells; tiles past their end count as not flipped.
      bool fx = i < l.flipX.size() && l.flipX[i];
      bool fy = i < l.flipY.size() && l.flipY[i];
      bool rising = t->slopeRising != fx;
      // The clamp keeps the tangent above zero and finite. The longer leg then fills the tile:
      // with size 1, 30 degrees gives w = 1 and h = 0.58, while 60 degrees gives w = 0.58 and h =
      // 1.
      float angle = std::clamp(t->slopeAngle, 1.0f, 89.0f);
      float tn = std::tan(angle * kDeg2Rad);
      float w = tn <= 1.0f ? ts : ts / tn;
      float h = tn <= 1.0f ? ts * tn : ts;
      // In the tile's own square, with (0,0) its bottom-left corner.
      vec2 p[3];
      if (rising)
        p[0] = {ts - w, 0}, p[1] = {ts, 0}, p[2] = {ts, h};
      else
        p[0] = {0, 0}, p[1] = {w, 0}, p[2] = {0, h};
      // A vertical flip mirrors the triangle within its tile, so it hangs from the top edge.
      if (fy)
        for (vec2& v : p) v.y = ts - v.y;
      vec2 base = corner(x, y);
      Triangle tri;
      for (int k = 0; k < 3; ++k) tri.p[k] = base + p[k];
      slopes_.push_back(tri);
    }
  }

  // One-way tiles: strips along each row.
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      if (ShapeAt(l, x, y) != TileShape::Through) continue;
      int x1 = x;
      while (x1 + 1 < W && ShapeAt(l, x1 + 1, y) == TileShape::Through) ++x1;
      through_.push_back({corner(x, y), corner(x1, y) + vec2(ts)});
      // Continues after the strip; strips stay within one row, so no `used` marks are needed.
      x = x1;
    }
  }
}

const std::vector<TilemapCollider::Rect>& TilemapCollider::solidRects() const {
  Rebuild();
  return solid_;
}
const std::vector<TilemapCollider::Triangle>& TilemapCollider::slopes() const {
  Rebuild();
  return slopes_;
}
const std::vector<TilemapCollider::Rect>& TilemapCollider::throughStrips() const {
  Rebuild();
  return through_;
}

void TilemapCollider::BuildShapes(ShapeSink& out) const {
  Rebuild();
  bool through = BuildsThrough();
  // The child builds strips only, an object tagged "Through" builds all three kinds, and other
  // objects build solids and slopes but no strips.
  if (!onlyThrough) {
    for (const Rect& r : solid_) out.Box((r.min + r.max) * 0.5f + offset_, r.max - r.min);
    for (const Triangle& t : slopes_) {
      vec2 p[3] = {t.p[0] + offset_, t.p[1] + offset_, t.p[2] + offset_};
      out.Polygon(p, 3);
    }
  }
  if (through)
    for (const Rect& r : through_) out.Box((r.min + r.max) * 0.5f + offset_, r.max - r.min);
}

// Mixes in the layer's address, the flag and the tag, because each of them changes what
// BuildShapes puts out.
uint64_t TilemapCollider::ShapeHash() const {
  uint64_t h = Collider::ShapeHash();
  uintptr_t p = reinterpret_cast<uintptr_t>(layer_.get());
  h = (h ^ static_cast<uint64_t>(p)) * 1099511628211ull;
  return (h ^ (onlyThrough ? 1u : 0u) ^ (object().CompareTag(kThrough) ? 2u : 0u)) * 1099511628211ull;
}

}  // namespace engine
