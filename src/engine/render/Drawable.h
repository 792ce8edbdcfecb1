#pragma once
// Base of everything drawn in the world (sprites, tile layers, image layers, lines, particles).
// Enabled drawables on active objects are drawn each frame, back to front by sorting layer, then
// sorting order, then depth (larger z farther), then the order in which they were enabled.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/Graphics.h"

namespace engine {

class Camera;

struct RenderContext {
  Graphics& g;
  const Camera& camera;
  vec2 viewMin, viewMax;  // world rectangle the camera sees
  // Pixels drawn to per pixel of the game view: the world is drawn at its art's own size, which
  // is smaller than a large window's view.
  vec2 pixelScale{1.0f};
  vec2 ToPixel(vec2 world) const;
  bool Visible(vec2 min, vec2 max) const {
    return max.x >= viewMin.x && min.x <= viewMax.x && max.y >= viewMin.y && min.y <= viewMax.y;
  }
};

class Drawable : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  static void DeclareFields(Fields<Drawable>& f) {
    f("sortingLayerName", &Drawable::sortingLayerName);
    f("sortingOrder", &Drawable::sortingOrder);
  }

  ~Drawable() override;
  virtual void Draw(RenderContext& ctx) = 0;
  // World bounds for culling; false when the drawable has none (always drawn).
  virtual bool Bounds(vec2& /*min*/, vec2& /*max*/) const { return false; }
  // True when this frame's drawing fills the whole view with opaque pixels, so nothing drawn
  // before it needs drawing.
  virtual bool CoversView(const RenderContext& /*ctx*/) const { return false; }

  void OnEnable() final;
  void OnDisable() final;
  virtual void OnDrawableEnable() {}
  virtual void OnDrawableDisable() {}

  uint64_t enableSequence() const { return sequence_; }
  static const std::vector<Drawable*>& All();

 private:
  uint64_t sequence_ = 0;
};

}  // namespace engine
