#pragma once
// A background picture that scrolls slower than the world (parallax) and repeats sideways.
// `parallax` 1 moves with the world, 0 stays fixed on the screen; the picture's pivot sits at the
// object's position when the camera is there.
#include <memory>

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
  Color FadeColor() const override { return color; }
  void SetFadeColor(const Color& c) override { color = c; }
};

}  // namespace engine
