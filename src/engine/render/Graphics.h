#pragma once
// Draws textured, tinted quads, triangles and lines on an SDL renderer, in pixels of the game view
// (top-left origin). Consecutive draws with the same texture go out as one geometry call. Draws
// that cannot show what lies under them (an opaque picture or colour at full alpha) go out without
// blending, which the software renderer copies much faster.
#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Graphics {
 public:
  explicit Graphics(SDL_Renderer* r = nullptr) : sdl_(r) {}

  SDL_Renderer* sdl() const { return sdl_; }
  void SetTarget(SDL_Renderer* r, int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // A part of `tex` (src in texture pixels) onto the quad `corners` (the src's top-left,
  // top-right, bottom-right, bottom-left corners in pixels). `white` draws the silhouette.
  // `uvOffset` scrolls the picture inside the quad, wrapping (fractions of the src size).
  // `opaque` says the src part of the picture has no transparent pixel (a whole opaque picture is
  // known without it).
  void Quad(Texture* tex, const SDL_Rect& src, const vec2 corners[4], Color c, bool white = false,
            vec2 uvOffset = vec2(0.0f), bool opaque = false);
  // An axis-aligned rectangle: dst in pixels, src in texture pixels (null texture = plain colour).
  void Rect(Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, Color c);
  void FillRect(const SDL_FRect& dst, Color c);
  void Line(vec2 a, vec2 b, float width, Color ca, Color cb);
  // Free triangles: positions in pixels, uv in 0..1 of the whole texture.
  void Triangles(Texture* tex, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices,
                 bool white = false);
  void Flush();

  // Clipping in pixels (null = none); flushes first.
  void SetClip(const SDL_Rect* r);

  // Draws into the render target `target` (cleared to transparent) until EndOffscreen, which
  // brings back the target, viewport, clipping and size drawn to before. Not nested.
  bool BeginOffscreen(Texture* target);
  void EndOffscreen();

  int drawCalls = 0;  // geometry calls since the counter was reset
  int quads = 0;

 private:
  void Bind(Texture* tex, bool white, bool blend);
  void Push(const vec2 p[4], const vec2 uv[4], SDL_Color c);

  SDL_Renderer* sdl_ = nullptr;
  int width_ = 0, height_ = 0;
  SDL_Texture* bound_ = nullptr;
  bool boundSet_ = false;
  bool boundBlend_ = true;
  struct Saved {
    bool active = false;
    SDL_Texture* target = nullptr;
    SDL_Rect viewport{0, 0, 0, 0}, clip{0, 0, 0, 0};
    bool clipped = false;
    int width = 0, height = 0;
  } saved_;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
};

SDL_Color ToSdl(Color c);

}  // namespace engine
