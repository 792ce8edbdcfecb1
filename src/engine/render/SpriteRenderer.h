#pragma once
// Draws a sprite at its object's transform: colour and alpha, flips about the pivot, sorting, and
// the material's tint, white flash and scrolling texture offset.
#include <memory>

#include "engine/render/Drawable.h"
#include "engine/render/IFadable.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

// Simple draws the sprite at its own size; Sliced stretches its middle to `size` keeping the
// borders; Tiled repeats it over `size` from the bottom-left corner.
enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Drawable, public IFadable {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  std::shared_ptr<Material> material;  // shared; null = plain
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  vec2 size{1.0f, 1.0f};  // world units, for Sliced and Tiled

  static void DeclareFields(Fields<SpriteRenderer>& f) {
    f("sprite", &SpriteRenderer::sprite);
    f("color", &SpriteRenderer::color);
    f("flipX", &SpriteRenderer::flipX);
    f("flipY", &SpriteRenderer::flipY);
    f("material", &SpriteRenderer::material);
    f("drawMode", &SpriteRenderer::drawMode);
    f("size", &SpriteRenderer::size);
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
  void Piece(RenderContext& ctx, vec2 lo, vec2 hi, const SDL_Rect& src, Color col, float flash, vec2 offset);
  std::shared_ptr<Material> instance_;
};

}  // namespace engine
