#pragma once
// An interface picture: a sprite (or a plain colour), drawn whole, nine-sliced by the sprite's
// borders, or partly filled (horizontally, vertically or radially) by `fillAmount`.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial 0 bottom, 1 right,
// 2 top, 3 left.

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0f;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  static void DeclareFields(Fields<Image>& f) {
    f("sprite", &Image::sprite);
    f("type", &Image::type);
    f("fillMethod", &Image::fillMethod);
    f("fillAmount", &Image::fillAmount);
    f("fillOrigin", &Image::fillOrigin);
    f("fillClockwise", &Image::fillClockwise);
    f("preserveAspect", &Image::preserveAspect);
  }

  // Sizes the rect transform to the sprite's pixels (canvas units).
  void SetNativeSize();

  void DrawGraphic(Graphics& g, const SDL_FRect& px, float alpha, float scale) override;
};

}  // namespace engine
