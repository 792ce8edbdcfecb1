#pragma once
// Draws a sprite at its object's transform: colour and alpha, flips about the pivot, sorting, and
// the material's tint, white flash and scrolling texture offset.
#include <memory>

#include "engine/render/Drawable.h"
#include "engine/render/IFadable.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Drawable, public IFadable {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  std::shared_ptr<Material> material;  // shared; null = plain

  static void DeclareFields(Fields<SpriteRenderer>& f) {
    f("sprite", &SpriteRenderer::sprite);
    f("color", &SpriteRenderer::color);
    f("flipX", &SpriteRenderer::flipX);
    f("flipY", &SpriteRenderer::flipY);
    f("material", &SpriteRenderer::material);
  }

  // This renderer's own copy of its material, made on first use (changes touch no other renderer).
  Material& MaterialInstance();

  void Draw(RenderContext& ctx) override;
  bool Bounds(vec2& min, vec2& max) const override;

  Color FadeColor() const override { return color; }
  void SetFadeColor(const Color& c) override { color = c; }

  // The sprite's corners in world space: top-left, top-right, bottom-right, bottom-left of the
  // picture (after flips). False without a sprite.
  bool WorldCorners(vec2 out[4]) const;

 private:
  std::shared_ptr<Material> instance_;
};

}  // namespace engine
