#include "engine/render/ImageLayer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

vec2 ImageLayer::AnchorFor(vec2 cameraCenter) const {
  vec2 p(transform().position());
  return p + (cameraCenter - p) * (vec2(1.0f) - parallax);
}

void ImageLayer::Draw(RenderContext& ctx) {
  if (!sprite || !sprite->texture || scale <= 0.0f) return;
  vec2 size = sprite->size() * scale;
  if (size.x <= 0 || size.y <= 0) return;
  vec2 anchor = AnchorFor(ctx.camera.viewCenter());
  vec2 bl0 = anchor - sprite->pivot * size;
  int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
  if (repeatX) {
    i0 = static_cast<int>(std::floor((ctx.viewMin.x - bl0.x) / size.x));
    i1 = static_cast<int>(std::floor((ctx.viewMax.x - bl0.x) / size.x));
  }
  if (repeatY) {
    j0 = static_cast<int>(std::floor((ctx.viewMin.y - bl0.y) / size.y));
    j1 = static_cast<int>(std::floor((ctx.viewMax.y - bl0.y) / size.y));
  }
  if (i1 - i0 > 256 || j1 - j0 > 256) return;  // a tiny picture on a huge view: not worth it
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      vec2 bl = bl0 + vec2(i * size.x, j * size.y), tr = bl + size;
      if (!ctx.Visible(bl, tr)) continue;
      vec2 p[4] = {ctx.ToPixel({bl.x, tr.y}), ctx.ToPixel(tr), ctx.ToPixel({tr.x, bl.y}), ctx.ToPixel(bl)};
      ctx.g.Quad(sprite->texture.get(), sprite->rect, p, color);
    }
}

}  // namespace engine
