#pragma once
// Helpers for headless drawing tests: a renderer of a small size and pixel reads.
#include <SDL.h>

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace rendertest {

struct Pixel {
  int r, g, b, a;
};

inline Pixel At(SDL_Surface* s, int x, int y) {  // y counts from the top
  auto* p = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

// A sprite of one colour, w x h pixels at 32 pixels per unit, pivot in the middle.
inline std::shared_ptr<engine::Sprite> SolidSprite(SDL_Color c, int w = 32, int h = 32) {
  auto t = engine::Texture::Solid(w, h, c);
  return engine::Sprite::Create(t, SDL_Rect{0, 0, w, h}, {0.5f, 0.5f}, 32.0f);
}

// A sprite whose left half is `left` and right half `right`.
inline std::shared_ptr<engine::Sprite> TwoToneSprite(SDL_Color left, SDL_Color right) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect l{0, 0, 16, 32}, r{16, 0, 16, 32};
  SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
  SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
  return engine::Sprite::Create(engine::Texture::FromSurface(s, "twotone"), SDL_Rect{0, 0, 32, 32});
}

struct Frame {
  SDL_Surface* s;
  explicit Frame(engine::Renderer& r) : s(r.ReadPixels()) {}
  ~Frame() { SDL_FreeSurface(s); }
  Pixel operator()(int x, int y) const { return At(s, x, y); }
};

}  // namespace rendertest
