/*
 * Turns an image's settings into textured rectangles or, for a partial radial fill, a fan of
 * triangles. DrawGraphic settles the colour, texture, source rectangle and aspect first, then
 * takes one branch: nine slices, a cropped strip, the fan, or the whole picture as the fallback.
 * Source rectangles are in texture pixels from the top left, while the fan is worked out in y-up
 * fractions and flipped when its vertices are made.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// Point where a ray from the centre at `angle` (radians, y up) leaves the rectangle, as
// fractions (0..1, y up) of the rectangle.
vec2 EdgePoint(float angle) {
  // The ray stops at the nearer side, so the smaller t wins. At 45 degrees both sides give t =
  // 0.707 and the point is the corner (1, 1); at 0 degrees it is (1, 0.5).
  vec2 d(std::cos(angle), std::sin(angle));
  float t = 1e9f;
  // A component near zero never reaches its side and would divide by almost nothing, so the other
  // axis alone sets t.
  if (std::fabs(d.x) > 1e-6f) t = std::min(t, 0.5f / std::fabs(d.x));
  if (std::fabs(d.y) > 1e-6f) t = std::min(t, 0.5f / std::fabs(d.y));
  return vec2(0.5f) + d * t;
}

void DrawRadial(Graphics& g, Texture* tex, const SDL_Rect& src, const SDL_FRect& px, Color c, float amount,
                int origin, bool clockwise) {
  static const float starts[] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
  float a0 = starts[std::clamp(origin, 0, 3)] * kDeg2Rad;
  // Angles grow counter-clockwise, so a clockwise fill sweeps negatively. A quarter from the
  // bottom runs from -90 to -180 degrees and covers the bottom left.
  float sweep = amount * 2.0f * kPi * (clockwise ? -1.0f : 1.0f);
  // Angles where the outline turns: the start, the corners passed, the end.
  std::vector<float> angles{a0};
  const float corners[] = {0.25f * kPi, 0.75f * kPi, 1.25f * kPi, 1.75f * kPi};
  // Start plus sweep can lie anywhere from -450 to 540 degrees, so each corner is tried on several
  // turns. Without the corners passed, the fan would cut straight across them.
  for (int turn = -2; turn <= 2; ++turn)
    for (float cA : corners) {
      float a = cA + turn * 2.0f * kPi;
      if ((sweep > 0 && a > a0 && a < a0 + sweep) || (sweep < 0 && a < a0 && a > a0 + sweep))
        angles.push_back(a);
    }
  angles.push_back(a0 + sweep);
  std::sort(angles.begin(), angles.end());
  // Restores the order from start to end, which ascending sorting reversed for a clockwise sweep.
  if (sweep < 0) std::reverse(angles.begin(), angles.end());
  float tw = tex ? static_cast<float>(tex->width()) : 1.0f,
        th = tex ? static_cast<float>(tex->height()) : 1.0f;
  auto vert = [&](vec2 f) {
    SDL_Vertex v;
    v.position = {px.x + f.x * px.w, px.y + (1.0f - f.y) * px.h};
    v.color = ToSdl(c);
    if (tex)
      v.tex_coord = {(src.x + f.x * src.w) / tw, (src.y + (1.0f - f.y) * src.h) / th};
    else
      v.tex_coord = {0, 0};
    return v;
  };
  // Vertex 0 is the centre, so edge point i is vertex i + 1 and each triangle joins points i - 1
  // and i.
  std::vector<SDL_Vertex> verts{vert(vec2(0.5f))};
  std::vector<int> idx;
  for (size_t i = 0; i < angles.size(); ++i) {
    verts.push_back(vert(EdgePoint(angles[i])));
    if (i > 0) {
      idx.push_back(0);
      idx.push_back(static_cast<int>(i));
      idx.push_back(static_cast<int>(i + 1));
    }
  }
  g.Triangles(tex, verts, idx);
}

}  // namespace

void Image::SetNativeSize() {
  RectTransform* rt = object().Get<RectTransform>();
  if (!rt || !sprite) return;
  vec2 size(sprite->rect.w, sprite->rect.h);
  // For example, a 64-wide sprite stretched across a 200-wide parent gets a sizeDelta of -136.
  vec2 parent = object().parent() ? RectOf(*object().parent()).size() : vec2(0.0f);
  // With stretched anchors the size beyond them is what makes up the picture's size.
  rt->sizeDelta = size - (rt->anchorMax - rt->anchorMin) * parent;
}

void Image::DrawGraphic(Graphics& g, const SDL_FRect& px0, float alpha, float scale) {
  Color c = DrawColor(alpha);
  if (c.a <= 0.0f || px0.w <= 0 || px0.h <= 0) return;
  // Without a sprite texture, one white pixel is stretched over the rectangle, leaving the plain
  // colour; with preserveAspect that makes a square.
  Texture* tex = sprite && sprite->texture ? sprite->texture.get() : Texture::White().get();
  SDL_Rect src = sprite && sprite->texture ? sprite->rect : SDL_Rect{0, 0, 1, 1};
  SDL_FRect px = px0;
  if (preserveAspect && src.w > 0 && src.h > 0) {
    // The smaller ratio fits both sides: a 100x50 source in 200x200 gives k = 2, so 200x100,
    // centred 50 down.
    float k = std::min(px.w / src.w, px.h / src.h);
    float w = src.w * k, h = src.h * k;
    px = {px.x + (px.w - w) * 0.5f, px.y + (px.h - h) * 0.5f, w, h};
  }
  if (type == ImageType::Sliced && sprite && (sprite->border != vec4(0.0f))) {
    // Borders keep their size (at the canvas scale); the middle stretches.
    float l = sprite->border.x, b = sprite->border.y, r = sprite->border.z, t = sprite->border.w;
    float sl = l * scale, sb = b * scale, sr = r * scale, st = t * scale;
    // Borders too big for the rectangle shrink together: two of 30 in a width of 40 give k = 2/3,
    // so 20 each.
    float k = std::min({1.0f, px.w / std::max(sl + sr, 1e-3f), px.h / std::max(sb + st, 1e-3f)});
    sl *= k, sr *= k, sb *= k, st *= k;
    float xs[4] = {px.x, px.x + sl, px.x + px.w - sr, px.x + px.w};
    // Rows run downwards here, so the top border comes first.
    float ys[4] = {px.y, px.y + st, px.y + px.h - sb, px.y + px.h};
    int us[4] = {src.x, src.x + static_cast<int>(l), src.x + src.w - static_cast<int>(r), src.x + src.w};
    int vs[4] = {src.y, src.y + static_cast<int>(t), src.y + src.h - static_cast<int>(b), src.y + src.h};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        SDL_Rect s{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
        SDL_FRect d{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
        // A zero border or a used-up middle leaves empty cells, which are skipped.
        if (s.w > 0 && s.h > 0 && d.w > 0 && d.h > 0) g.Rect(tex, s, d, c);
      }
    return;
  }
  if (type == ImageType::Filled) {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Horizontal) {
      float w = px.w * amount;
      // The source is cropped by the same fraction as the target, so the picture is uncovered
      // rather than squeezed.
      int sw = static_cast<int>(std::lround(src.w * amount));
      if (fillOrigin == 1) {
        g.Rect(tex, SDL_Rect{src.x + src.w - sw, src.y, sw, src.h}, SDL_FRect{px.x + px.w - w, px.y, w, px.h},
               c);
      } else {
        g.Rect(tex, SDL_Rect{src.x, src.y, sw, src.h}, SDL_FRect{px.x, px.y, w, px.h}, c);
      }
      return;
    }
    if (fillMethod == FillMethod::Vertical) {
      float h = px.h * amount;
      int sh = static_cast<int>(std::lround(src.h * amount));
      if (fillOrigin == 1) {  // from the top
        g.Rect(tex, SDL_Rect{src.x, src.y, src.w, sh}, SDL_FRect{px.x, px.y, px.w, h}, c);
      } else {
        g.Rect(tex, SDL_Rect{src.x, src.y + src.h - sh, src.w, sh}, SDL_FRect{px.x, px.y + px.h - h, px.w, h},
               c);
      }
      return;
    }
    // A full radial fill needs no fan and falls through to the plain rectangle.
    if (amount < 1.0f) {
      DrawRadial(g, tex, src, px, c, amount, fillOrigin, fillClockwise);
      return;
    }
  }
  g.Rect(tex, src, px, c);
}

}  // namespace engine
