/*
 * Turns a list of points into quads, at least one for each segment that has a length, and hands
 * them to Graphics. Draw first sums the line's length, then walks the segments with `along` as the
 * distance covered, so width and colour follow the fraction of the whole line and not the point
 * index.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

vec2 LineRenderer::World(int i) const {
  vec3 p = positions[i];
  return useWorldSpace ? vec2(p) : vec2(transform().TransformPoint(p));
}

bool LineRenderer::Bounds(vec2& min, vec2& max) const {
  if (positions.empty()) {
    min = max = vec2(transform().position());
    return true;
  }
  min = max = World(0);
  for (int i = 1; i < positionCount(); ++i) {
    min = glm::min(min, World(i));
    max = glm::max(max, World(i));
  }
  // The whole width, twice the half that Draw adds on each side, leaves a margin around the
  // points.
  float w = std::max(startWidth, endWidth);
  min -= vec2(w);
  max += vec2(w);
  return true;
}

void LineRenderer::Draw(RenderContext& ctx) {
  int n = positionCount();
  if (n < 2) return;
  std::vector<vec2> pts;
  for (int i = 0; i < n; ++i) pts.push_back(World(i));
  if (loop) pts.push_back(pts.front());
  float total = 0.0f;
  for (size_t i = 1; i < pts.size(); ++i) total += glm::length(pts[i] - pts[i - 1]);
  // All points coincide; going on would divide by zero in ta and tb.
  if (total <= 0.0f) return;
  Color tint = material ? material->tint : Color::White();
  float offset = material ? material->textureOffset.x : 0.0f;
  auto colorAt = [&](float t) {
    Color c = Color::Lerp(startColor, endColor, t);
    return Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
  };
  auto widthAt = [&](float t) { return startWidth + (endWidth - startWidth) * t; };
  Texture* tex = sprite ? sprite->texture.get() : nullptr;
  SDL_Rect full = sprite ? sprite->rect : SDL_Rect{0, 0, 1, 1};
  float along = 0.0f;
  for (size_t i = 1; i < pts.size(); ++i) {
    vec2 a = pts[i - 1], b = pts[i];
    float len = glm::length(b - a);
    if (len <= 0.0f) continue;
    vec2 dir = (b - a) / len, nrm(-dir.y, dir.x);
    // Pieces: the whole segment when stretched or plain, one per texture repeat when tiled.
    float step = (tex && textureMode == LineTextureMode::Tile && tileLength > 0.0f) ? tileLength : len;
    float s = 0.0f;
    int guard = 0;
    // A segment gets at most 4096 pieces, so a tiny tileLength cannot hold up the frame.
    while (s < len && guard++ < 4096) {
      float e = std::min(len, s + step);
      float ta = (along + s) / total, tb = (along + e) / total;
      vec2 pa = a + dir * s, pb = a + dir * e;
      // Each end has its own width, so the piece tapers: for a line from 0.2 to 0.4 wide, halfway
      // along the width is 0.3 and na is 0.15 long.
      vec2 na = nrm * (widthAt(ta) * 0.5f), nb = nrm * (widthAt(tb) * 0.5f);
      SDL_Rect src = full;
      vec2 uvOff(0.0f);
      if (tex && textureMode == LineTextureMode::Tile) {
        // The last tile is cut, not squeezed: 0.25 of a step from a picture 32 pixels wide takes 8
        // pixels.
        src.w = std::max(1, static_cast<int>(std::lround(full.w * (e - s) / step)));
        uvOff.x = offset;
      } else if (tex) {
        uvOff.x = offset;
      }
      vec2 p[4] = {ctx.ToPixel(pa + na), ctx.ToPixel(pb + nb), ctx.ToPixel(pb - nb), ctx.ToPixel(pa - na)};
      // One colour per piece (the middle); long plain segments fade by drawing two halves.
      ctx.g.Quad(tex, src, p, colorAt((ta + tb) * 0.5f), false, uvOff);
      s = e;
    }
    along += len;
  }
}

}  // namespace engine
