#pragma once
// A picture in memory (an SDL surface, RGBA) and its copies on the GPU, made on first use for each
// renderer in the renderer's own pixel format (so drawing need not convert). Pictures loaded from
// files are shared by path. A render target is a texture drawn into, with no picture in memory.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Loads a PNG (path relative to the assets folder, or absolute). Logs and returns null on failure;
  // a path that failed is not reported again. A picture wider or taller than the size limit is
  // refused from its header, before any pixel is decoded.
  static std::shared_ptr<Texture> Load(const std::string& path);

  // The largest picture side the game loads: 8192, or less when the window's renderer says so.
  static constexpr int kMaxSide = 8192;
  static int maxWidth();
  static int maxHeight();
  static void LimitToRenderer(SDL_Renderer* r);
  static void SetSizeLimit(int maxWidth, int maxHeight);
  // Takes ownership of the surface (converted to RGBA).
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);
  // A picture of one colour, for tests and plain shapes.
  static std::shared_ptr<Texture> Solid(int w, int h, SDL_Color c, std::string name = "solid");
  // A 1x1 white picture shared by untextured draws.
  static std::shared_ptr<Texture> White();
  // A w x h texture on `r` to draw into; null (and a log line) when the renderer has no render
  // targets. An `opaque` one keeps no alpha (the frame's own format) and is copied unblended.
  static std::shared_ptr<Texture> RenderTarget(SDL_Renderer* r, int w, int h, std::string name,
                                               bool opaque = false);

  // Rows of `rect` (texture pixels, top-down) that hold a visible pixel, grouped into runs of rows
  // that are all opaque and runs that are not; rows with nothing visible are left out.
  struct RowRun {
    int first, last;  // inclusive, texture rows
    bool opaque;
  };
  std::vector<RowRun> RowRuns(const SDL_Rect& rect) const;
  // No pixel of the picture lets anything through.
  bool opaque() const;

  // Resolves a path against the assets folder (absolute paths stay). The game points this at its
  // asset files' resolver, so pictures follow the assets folder wherever it is.
  static std::string ResolvePath(const std::string& path);
  static void SetPathResolver(std::function<std::string(const std::string&)> resolve);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  SDL_Surface* surface() const { return surface_; }

  // The picture on `r`; `white` gives a copy with every visible pixel white (flash effects).
  SDL_Texture* Get(SDL_Renderer* r, bool white = false);

  // The surface changed (same size): GPU copies are refreshed on next use. Draws already queued
  // keep working, so pictures that only grow (glyph pages) may change mid-frame.
  void Invalidate();

  // A renderer is about to be destroyed: drop every GPU copy made for it.
  static void ReleaseAll(SDL_Renderer* r);
  static void ClearCache();

 private:
  Texture() = default;
  SDL_Surface* surface_ = nullptr;
  int width_ = 0, height_ = 0;
  std::string name_;
  SDL_Renderer* owner_ = nullptr;
  SDL_Texture* gpu_ = nullptr;
  SDL_Texture* gpuWhite_ = nullptr;
  bool dirty_ = false;
  bool target_ = false;
  bool dirtyOnce_ = false;   // changed after it was made (glyph pages)
  mutable int opaque_ = -1;  // -1: not looked at yet
};

}  // namespace engine
