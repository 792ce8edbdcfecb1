#pragma once
// A background picture that scrolls slower than the world (parallax) and repeats sideways.
// `parallax` 1 moves with the world, 0 stays fixed on the screen; the picture's pivot sits at the
// object's position when the camera is there. Only the picture's rows that hold visible pixels are
// drawn, and its fully opaque rows without blending; an opaque picture that fills the whole view
// lets the renderer skip everything behind it.
#include <memory>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/IFadable.h"
#include "engine/render/Sprite.h"

namespace engine {

class ImageLayer : public Drawable, public IFadable {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  vec2 parallax{0.5f, 1.0f};
  bool repeatX = true;
  bool repeatY = false;
  float scale = 1.0f;

  static void DeclareFields(Fields<ImageLayer>& f) {
    f("sprite", &ImageLayer::sprite);
    f("color", &ImageLayer::color);
    f("parallax", &ImageLayer::parallax);
    f("repeatX", &ImageLayer::repeatX);
    f("repeatY", &ImageLayer::repeatY);
    f("scale", &ImageLayer::scale);
  }

  // Where the picture's pivot is for a camera at `cameraCenter`.
  vec2 AnchorFor(vec2 cameraCenter) const;

  void Draw(RenderContext& ctx) override;
  bool CoversView(const RenderContext& ctx) const override;
  Color FadeColor() const override { return color; }
  void SetFadeColor(const Color& c) override { color = c; }

 private:
  // The visible row runs of the sprite's picture, looked up once per sprite.
  const std::vector<Texture::RowRun>& Runs() const;
  // Whether the bottom-left corner `bl0` of the picture (repeats aside) puts it over the whole view.
  bool Tiles(const RenderContext& ctx, vec2 bl0, vec2 size) const;
  mutable const Sprite* scanned_ = nullptr;
  mutable std::vector<Texture::RowRun> runs_;
};

}  // namespace engine
