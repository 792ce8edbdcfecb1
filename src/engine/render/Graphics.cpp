/*
 * Gathers vertices and indices into one batch and hands it to SDL when the texture, blend mode,
 * renderer, target or clip changes. Quad, Line and Triangles first call Bind, which flushes the
 * pending batch if the new draw cannot join it, and then append their geometry. Flush draws with
 * whatever Bind last stored, so it has to run before that state is replaced. The last batch waits
 * for an explicit Flush or one of those changes.
 */
#include "engine/render/Graphics.h"

#include <cmath>

namespace engine {

SDL_Color ToSdl(Color c) {
  // Clamping first keeps the rounded value within a Uint8: 1.5 becomes 255, and 0.5 gives 127.5,
  // which rounds to 128.
  auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

void Graphics::SetTarget(SDL_Renderer* r, int width, int height) {
  // The pending batch may hold a texture of the old renderer, so it goes out before sdl_ changes;
  // clearing boundSet_ then makes the next Bind start afresh.
  Flush();
  sdl_ = r;
  width_ = width;
  height_ = height;
  boundSet_ = false;
}

void Graphics::Bind(Texture* tex, bool white, bool blend) {
  SDL_Texture* t = tex ? tex->Get(sdl_, white) : nullptr;
  if (!boundSet_ || t != bound_ || blend != boundBlend_) {
    Flush();
    bound_ = t;
    boundBlend_ = blend;
    boundSet_ = true;
  }
}

void Graphics::Push(const vec2 p[4], const vec2 uv[4], SDL_Color c) {
  // Indices count from the batch's start, so Bind must come before this: a flush there empties
  // verts_ and brings base back to 0.
  int base = static_cast<int>(verts_.size());
  for (int i = 0; i < 4; ++i) verts_.push_back(SDL_Vertex{{p[i].x, p[i].y}, c, {uv[i].x, uv[i].y}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  ++quads;
}

void Graphics::Quad(Texture* tex, const SDL_Rect& src, const vec2 corners[4], Color c, bool white,
                    vec2 uvOffset, bool opaque) {
  if (!sdl_ || c.a <= 0.0f) return;
  // Blending is dropped only for a tint at full alpha with a picture that is opaque, declared so
  // by the caller, or absent.
  const bool covers = c.a >= 1.0f && (opaque || !tex || tex->opaque());
  Bind(tex, white, !covers);
  SDL_Color col = ToSdl(c);
  float tw = tex ? static_cast<float>(tex->width()) : 1.0f,
        th = tex ? static_cast<float>(tex->height()) : 1.0f;
  // Pixels become fractions of the texture: src.x 32 and src.w 16 in a texture 64 wide give u0 0.5
  // and du 0.25.
  float u0 = src.x / tw, v0 = src.y / th, du = src.w / tw, dv = src.h / th;
  if (!tex) u0 = v0 = 0, du = dv = 1;
  // Point inside the quad at (s, t), s along the top edge, t down the left edge.
  auto at = [&](float s, float t) {
    vec2 top = corners[0] + (corners[1] - corners[0]) * s;
    vec2 bottom = corners[3] + (corners[2] - corners[3]) * s;
    return top + (bottom - top) * t;
  };
  float ox = uvOffset.x - std::floor(uvOffset.x);
  // A texture offset moves the picture up in y (texture space is bottom-up for offsets).
  float oy = uvOffset.y - std::floor(uvOffset.y);
  // Split the quad where the wrapped picture restarts: pieces [s0, s1] show src from a to b.
  struct Piece {
    float s0, s1, a0, a1;
  };
  Piece xs[2], ys[2];
  int nx = 0, ny = 0;
  if (ox <= 0.0f)
    xs[nx++] = {0, 1, 0, 1};
  else {
    // With ox 0.25 the left three quarters show the picture from 0.25 to 1, and the last quarter
    // shows 0 to 0.25.
    xs[nx++] = {0, 1 - ox, ox, 1};
    xs[nx++] = {1 - ox, 1, 0, ox};
  }
  if (oy <= 0.0f)
    ys[ny++] = {0, 1, 0, 1};
  else {
    // In texture rows (top-down), an upward offset oy shows rows shifted by -oy.
    float r = 1 - oy;  // top-down fraction where the picture restarts
    // With oy 0.25 the top quarter shows rows 0.75 to 1, and the rest starts again at the
    // picture's top row.
    ys[ny++] = {0, oy, r, 1};
    ys[ny++] = {oy, 1, 0, r};
  }
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) {
      const Piece& X = xs[i];
      const Piece& Y = ys[j];
      vec2 p[4] = {at(X.s0, Y.s0), at(X.s1, Y.s0), at(X.s1, Y.s1), at(X.s0, Y.s1)};
      vec2 uv[4] = {{u0 + du * X.a0, v0 + dv * Y.a0},
                    {u0 + du * X.a1, v0 + dv * Y.a0},
                    {u0 + du * X.a1, v0 + dv * Y.a1},
                    {u0 + du * X.a0, v0 + dv * Y.a1}};
      Push(p, uv, col);
    }
}

void Graphics::Rect(Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, Color c) {
  vec2 p[4] = {
      {dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}, {dst.x, dst.y + dst.h}};
  Quad(tex, src, p, c);
}

void Graphics::FillRect(const SDL_FRect& dst, Color c) {
  Rect(nullptr, SDL_Rect{0, 0, 1, 1}, dst, c);
}

void Graphics::Line(vec2 a, vec2 b, float width, Color ca, Color cb) {
  if (!sdl_) return;
  vec2 d = b - a;
  float len = glm::length(d);
  if (len <= 0.0f) return;
  // Half the width to either side, counting at least one pixel so that thin lines stay visible; a
  // zero length has returned above, before this division.
  vec2 n = vec2(-d.y, d.x) / len * (std::max(width, 1.0f) * 0.5f);
  Bind(nullptr, false, true);
  SDL_Color c0 = ToSdl(ca), c1 = ToSdl(cb);
  int base = static_cast<int>(verts_.size());
  vec2 p[4] = {a + n, b + n, b - n, a - n};
  SDL_Color cs[4] = {c0, c1, c1, c0};
  for (int i = 0; i < 4; ++i) verts_.push_back(SDL_Vertex{{p[i].x, p[i].y}, cs[i], {0, 0}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  ++quads;
}

void Graphics::Triangles(Texture* tex, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices,
                         bool white) {
  if (!sdl_ || verts.empty()) return;
  Bind(tex, white, true);
  int base = static_cast<int>(verts_.size());
  verts_.insert(verts_.end(), verts.begin(), verts.end());
  for (int i : indices) indices_.push_back(base + i);
}

void Graphics::Flush() {
  if (!sdl_ || verts_.empty()) {
    verts_.clear();
    indices_.clear();
    return;
  }
  // SDL takes the mode from the texture when there is one and from the renderer's draw state
  // otherwise.
  const SDL_BlendMode mode = boundBlend_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  if (bound_)
    SDL_SetTextureBlendMode(bound_, mode);
  else
    SDL_SetRenderDrawBlendMode(sdl_, mode);
  SDL_RenderGeometry(sdl_, bound_, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++drawCalls;
  verts_.clear();
  indices_.clear();
}

void Graphics::SetClip(const SDL_Rect* r) {
  Flush();
  if (sdl_) SDL_RenderSetClipRect(sdl_, r);
}

bool Graphics::BeginOffscreen(Texture* target) {
  SDL_Texture* t = target && sdl_ ? target->Get(sdl_) : nullptr;
  if (!t || saved_.active) return false;
  Flush();
  saved_.target = SDL_GetRenderTarget(sdl_);
  SDL_RenderGetViewport(sdl_, &saved_.viewport);
  saved_.clipped = SDL_RenderIsClipEnabled(sdl_);
  SDL_RenderGetClipRect(sdl_, &saved_.clip);
  saved_.width = width_;
  saved_.height = height_;
  // On failure saved_.active is still false, so a later EndOffscreen does nothing.
  if (SDL_SetRenderTarget(sdl_, t) != 0) return false;
  saved_.active = true;
  SDL_RenderSetViewport(sdl_, nullptr);
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
  SDL_RenderClear(sdl_);
  width_ = target->width();
  height_ = target->height();
  boundSet_ = false;
  return true;
}

void Graphics::EndOffscreen() {
  if (!saved_.active) return;
  // Must precede the target switch, or the last offscreen quads would land in the restored target.
  Flush();
  saved_.active = false;
  SDL_SetRenderTarget(sdl_, saved_.target);
  SDL_RenderSetViewport(sdl_, &saved_.viewport);
  SDL_RenderSetClipRect(sdl_, saved_.clipped ? &saved_.clip : nullptr);
  width_ = saved_.width;
  height_ = saved_.height;
  boundSet_ = false;
}

}  // namespace engine
