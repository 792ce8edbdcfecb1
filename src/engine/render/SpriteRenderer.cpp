/*
 * Turns a sprite, its draw mode and its object's transform into textured quads. Draw combines the
 * colour with the material, works out the sprite's rectangle in local units around the pivot, and
 * hands it to Piece whole, tiled or cut in nine; Piece flips, transforms and projects the corners.
 * WorldCorners does the same geometry without the camera, for Bounds and for Draw's check that
 * there is something to show.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

Material& SpriteRenderer::MaterialInstance() {
  // The second test catches a material assigned after an earlier call: it is copied in turn, so a
  // shared one is not changed through this reference.
  if (!instance_ || instance_ != material) {
    instance_ = material ? Material::Copy(*material) : std::make_shared<Material>();
    instance_->assetPath.clear();
    material = instance_;
  }
  return *instance_;
}

bool SpriteRenderer::WorldCorners(vec2 out[4]) const {
  if (!sprite || sprite->rect.w <= 0 || sprite->rect.h <= 0) return false;
  vec2 size = drawMode == SpriteDrawMode::Simple ? sprite->size() : glm::max(this->size, vec2(0.0f));
  float x0 = -sprite->pivot.x * size.x, x1 = x0 + size.x;
  float y0 = -sprite->pivot.y * size.y, y1 = y0 + size.y;
  vec2 local[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  const mat4& m = transform().localToWorld();
  for (int i = 0; i < 4; ++i) {
    vec2 p = local[i];
    // The pivot is the local origin, so negating a coordinate mirrors about it. The corner order
    // stays, so out[0] is still the picture's top-left even when it now lies on the right.
    if (flipX) p.x = -p.x;
    if (flipY) p.y = -p.y;
    out[i] = vec2(m * vec4(p, 0.0f, 1.0f));
  }
  return true;
}

bool SpriteRenderer::Bounds(vec2& min, vec2& max) const {
  vec2 c[4];
  if (!WorldCorners(c)) {
    min = max = vec2(transform().position());
    return true;
  }
  min = max = c[0];
  for (int i = 1; i < 4; ++i) {
    min = glm::min(min, c[i]);
    max = glm::max(max, c[i]);
  }
  return true;
}

void SpriteRenderer::Piece(RenderContext& ctx, vec2 lo, vec2 hi, const SDL_Rect& src, Color col, float flash,
                           vec2 offset) {
  vec2 local[4] = {{lo.x, hi.y}, hi, {hi.x, lo.y}, lo};
  const mat4& m = transform().localToWorld();
  vec2 px[4];
  for (int i = 0; i < 4; ++i) {
    vec2 p = local[i];
    if (flipX) p.x = -p.x;
    if (flipY) p.y = -p.y;
    px[i] = ctx.ToPixel(vec2(m * vec4(p, 0.0f, 1.0f)));
  }
  Texture* tex = sprite->texture.get();
  // At full flash the normal picture is skipped. In between, the white copy goes over it: flash
  // 0.25 with alpha 1 adds white at alpha 0.25.
  if (flash < 1.0f) ctx.g.Quad(tex, src, px, col, false, offset);
  if (flash > 0.0f) ctx.g.Quad(tex, src, px, Color(1, 1, 1, col.a * flash), true, offset);
}

void SpriteRenderer::Draw(RenderContext& ctx) {
  vec2 c[4];
  if (!WorldCorners(c) || !sprite->texture) return;
  Color col = color;
  vec2 offset(0.0f);
  float flash = 0.0f;
  if (material) {
    col = {col.r * material->tint.r, col.g * material->tint.g, col.b * material->tint.b,
           col.a * material->tint.a};
    offset = material->textureOffset;
    flash = std::clamp(material->flash, 0.0f, 1.0f);
  }
  const SDL_Rect& r = sprite->rect;
  vec2 full = drawMode == SpriteDrawMode::Simple ? sprite->size() : glm::max(size, vec2(0.0f));
  vec2 lo = -sprite->pivot * full, hi = lo + full;
  if (drawMode == SpriteDrawMode::Tiled) {
    vec2 step = sprite->size();
    // Guards the divisions below and caps the loops at 512 steps an axis; beyond that nothing is
    // drawn.
    if (step.x <= 0 || step.y <= 0 || full.x / step.x > 512 || full.y / step.y > 512) return;
    for (float y = lo.y; y < hi.y - 1e-5f; y += step.y)
      for (float x = lo.x; x < hi.x - 1e-5f; x += step.x) {
        vec2 e = glm::min(vec2(x, y) + step, hi);
        vec2 f = (e - vec2(x, y)) / step;  // part of the picture shown
        int w = std::max(1, static_cast<int>(std::lround(r.w * f.x)));
        int h = std::max(1, static_cast<int>(std::lround(r.h * f.y)));
        // A cut tile keeps its bottom part, and texture rows run downwards: a 32-row picture cut
        // to a quarter has h = 8 and starts at r.y + 24.
        Piece(ctx, {x, y}, e, SDL_Rect{r.x, r.y + r.h - h, w, h}, col, flash, offset);
      }
    return;
  }
  if (drawMode == SpriteDrawMode::Sliced && sprite->border != vec4(0.0f)) {
    float ppu = sprite->pixelsPerUnit;
    vec4 b = sprite->border / ppu;  // left, bottom, right, top in world units
    // Shrinks borders that do not fit: left and right of 1 unit each in a width of 1 give k = 0.5,
    // so they meet in the middle.
    float k = std::min({1.0f, full.x / std::max(b.x + b.z, 1e-5f), full.y / std::max(b.y + b.w, 1e-5f)});
    b *= k;
    float xs[4] = {lo.x, lo.x + b.x, hi.x - b.z, hi.x};
    float ys[4] = {lo.y, lo.y + b.y, hi.y - b.w, hi.y};
    int bl = static_cast<int>(sprite->border.x), bb = static_cast<int>(sprite->border.y);
    int br = static_cast<int>(sprite->border.z), bt = static_cast<int>(sprite->border.w);
    int us[4] = {r.x, r.x + bl, r.x + r.w - br, r.x + r.w};
    int vs[4] = {r.y + r.h, r.y + r.h - bb, r.y + bt, r.y};  // texture rows for world y going up
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        SDL_Rect src{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
        if (src.w <= 0 || src.h <= 0 || xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
        Piece(ctx, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, src, col, flash, offset);
      }
    return;
  }
  Piece(ctx, lo, hi, r, col, flash, offset);
}

}  // namespace engine
