/*
 * Places a background picture by the camera's centre and draws the copies of it that meet the
 * view, cut into strips of rows. Draw and CoversView work from the same anchor, size and row runs,
 * so they agree on where the picture lies. Runs scans the texture on first need and keeps the
 * result until the sprite pointer changes.
 */
#include "engine/render/ImageLayer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

vec2 ImageLayer::AnchorFor(vec2 cameraCenter) const {
  vec2 p(transform().position());
  // With the object at x 0, the camera at 10 and parallax 0.5 the anchor is 5, so the picture
  // shifts by 5 on screen while the world shifts by 10.
  return p + (cameraCenter - p) * (vec2(1.0f) - parallax);
}

const std::vector<Texture::RowRun>& ImageLayer::Runs() const {
  if (scanned_ != sprite.get()) {
    scanned_ = sprite.get();
    runs_ =
        sprite && sprite->texture ? sprite->texture->RowRuns(sprite->rect) : std::vector<Texture::RowRun>{};
    // A picture that keeps changing between see-through and solid rows draws as one blended strip
    // over its visible rows rather than as many thin ones.
    if (runs_.size() > 8) runs_ = {{runs_.front().first, runs_.back().last, false}};
  }
  return runs_;
}

bool ImageLayer::Tiles(const RenderContext& ctx, vec2 bl0, vec2 size) const {
  bool wide = repeatX || (bl0.x <= ctx.viewMin.x && bl0.x + size.x >= ctx.viewMax.x);
  bool tall = repeatY || (bl0.y <= ctx.viewMin.y && bl0.y + size.y >= ctx.viewMax.y);
  return wide && tall;
}

bool ImageLayer::CoversView(const RenderContext& ctx) const {
  if (!sprite || !sprite->texture || scale <= 0.0f || color.a < 1.0f) return false;
  const auto& runs = Runs();
  // Only a single opaque run over the whole rect will do: for rect.y 10 and rect.h 20 it must go
  // from row 10 to row 29.
  if (runs.size() != 1 || !runs[0].opaque || runs[0].first != sprite->rect.y ||
      runs[0].last != sprite->rect.y + sprite->rect.h - 1)
    return false;
  vec2 size = sprite->size() * scale;
  if (size.x <= 0 || size.y <= 0) return false;
  vec2 bl0 = AnchorFor(ctx.camera.viewCenter()) - sprite->pivot * size;
  return Tiles(ctx, bl0, size);
}

void ImageLayer::Draw(RenderContext& ctx) {
  if (!sprite || !sprite->texture || scale <= 0.0f) return;
  vec2 size = sprite->size() * scale;
  if (size.x <= 0 || size.y <= 0 || sprite->rect.h <= 0) return;
  vec2 anchor = AnchorFor(ctx.camera.viewCenter());
  vec2 bl0 = anchor - sprite->pivot * size;
  int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
  if (repeatX) {
    // Floor matters left of bl0: with bl0.x 0, size.x 4 and a view from -3 to 9 the copies run
    // from -1 to 2, where a plain cast would start at 0 and leave the left edge bare.
    i0 = static_cast<int>(std::floor((ctx.viewMin.x - bl0.x) / size.x));
    i1 = static_cast<int>(std::floor((ctx.viewMax.x - bl0.x) / size.x));
  }
  if (repeatY) {
    j0 = static_cast<int>(std::floor((ctx.viewMin.y - bl0.y) / size.y));
    j1 = static_cast<int>(std::floor((ctx.viewMax.y - bl0.y) / size.y));
  }
  if (i1 - i0 > 256 || j1 - j0 > 256) return;  // a tiny picture on a huge view: not worth it
  const SDL_Rect& rect = sprite->rect;
  const float rowHeight = size.y / static_cast<float>(rect.h);
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      vec2 bl = bl0 + vec2(i * size.x, j * size.y), tr = bl + size;
      if (!ctx.Visible(bl, tr)) continue;
      // Each run of rows as its own strip: empty rows are never filled, opaque ones not blended.
      for (const Texture::RowRun& run : Runs()) {
        // Rows count down while world y goes up: with tr.y 10, rect.y 0 and rowHeight 0.5, rows 2
        // to 5 span y 9 to 7. The + 1 below takes in the last row's full height.
        float top = tr.y - static_cast<float>(run.first - rect.y) * rowHeight;
        float bottom = tr.y - static_cast<float>(run.last + 1 - rect.y) * rowHeight;
        if (!ctx.Visible({bl.x, bottom}, {tr.x, top})) continue;
        SDL_Rect src{rect.x, run.first, rect.w, run.last - run.first + 1};
        vec2 p[4] = {ctx.ToPixel({bl.x, top}), ctx.ToPixel({tr.x, top}), ctx.ToPixel({tr.x, bottom}),
                     ctx.ToPixel({bl.x, bottom})};
        ctx.g.Quad(sprite->texture.get(), src, p, color, false, vec2(0.0f), run.opaque);
      }
    }
}

}  // namespace engine
