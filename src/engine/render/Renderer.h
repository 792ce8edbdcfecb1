#pragma once
// Draws the frame: the world through the main camera, then the overlays (interface, diagnostics).
// The world is drawn at its art's own size (32 pixels a unit: 640x360 for the usual view) into a
// texture that is scaled once to the game view, nearest-neighbour, so pixel art stays crisp and a
// large window costs no more to fill; the overlays draw at the window's resolution on top.
// Two backends: a window (resizable, letterboxed to 16:9, F11 toggles full screen) with the
// renderer RenderPath chooses, and an offscreen software renderer on a surface for headless runs,
// where screenshots work with no display.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"

namespace engine {

// Drawn after the world, in pixels of the game view; lower order first.
class IOverlay {
 public:
  virtual ~IOverlay() = default;
  virtual void DrawOverlay(Graphics& g) = 0;
  virtual int overlayOrder() const { return 0; }
};

class Renderer : public System {
 public:
  // A window of w x h pixels; null (and a log line) when no display can be opened.
  static std::unique_ptr<Renderer> CreateWindow(const std::string& title, int w, int h,
                                                bool fullscreen = false, bool vsync = true);
  // An offscreen picture of w x h pixels.
  static std::unique_ptr<Renderer> CreateHeadless(int w, int h);
  // The renderer that exists (the last created), or null.
  static Renderer* Current();

  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void Render() override;
  int order() const override { return 100; }

  // Draws the current scene into the back buffer without presenting (tests, tools).
  void DrawFrame();
  // Pixels a world unit has in the art: the world target's size for a camera's view.
  static constexpr float kArtPixelsPerUnit = 32.0f;
  // Draw only the frames a screenshot needs (the game's headless runs); off, every frame is drawn.
  void SetDrawOnDemand(bool on) { drawOnDemand_ = on; }
  bool drawOnDemand() const { return drawOnDemand_; }
  // Draw the world at its art's size and scale it (on by default); off, at the view's size.
  void SetWorldAtArtSize(bool on) { worldAtArtSize_ = on; }

  // Writes a PNG of the frame numbered `frame` (1 = the first frame run after this call's frame
  // count 0; <= 0 = the next frame drawn) once it has been drawn.
  void RequestScreenshot(std::string path, int64_t frame = 0);
  bool screenshotPending() const { return !shotPath_.empty(); }
  // Writes the last drawn frame now. False (and a log line) when it cannot.
  bool SaveScreenshot(const std::string& path);
  // A copy of the last drawn frame (RGBA); the caller frees it.
  SDL_Surface* ReadPixels();

  void ToggleFullscreen();
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  void SetWindowSize(int w, int h);
  // Window events the main loop may forward (F11); also watched by itself.
  bool HandleEvent(const SDL_Event& e);

  bool headless() const { return window_ == nullptr; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* sdl() const { return sdl_; }
  Graphics& graphics() { return g_; }
  int viewWidth() const { return view_.w; }
  int viewHeight() const { return view_.h; }
  // Where the game view sits in the window (letterbox), in window pixels.
  SDL_Rect viewport() const { return view_; }
  // Window coordinates (top-left origin, as SDL reports the mouse) to screen points.
  bool WindowToScreen(float wx, float wy, float& sx, float& sy) const;

  void AddOverlay(IOverlay* o);
  void RemoveOverlay(IOverlay* o);

  struct Stats {
    int drawn = 0, culled = 0, drawCalls = 0, quads = 0;
    int worldWidth = 0, worldHeight = 0;  // pixels the world was drawn at
    bool frameDrawn = false;              // whether the last frame was drawn at all
    double drawSeconds = 0, presentSeconds = 0;
  };
  const Stats& stats() const { return stats_; }
  // Frames presented to the window since it opened.
  int64_t presents() const { return presents_; }
  // Which renderer SDL gave the window (or "software" offscreen).
  const std::string& driverName() const { return driverName_; }

 private:
  Renderer() = default;
  void UpdateViewport();
  static int Watch(void* self, SDL_Event* e);
  // The window's area outside the 16:9 view, black.
  void FillBars();
  // Size of the world target for `cam`; false when the world draws straight into the view.
  bool WorldSize(const class Camera* cam, int& w, int& h) const;
  bool UseWorldTarget(int w, int h);
  void DrawWorld(class Camera* cam, int w, int h);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  SDL_Surface* target_ = nullptr;  // headless
  bool fullscreen_ = false;
  bool toggleRequested_ = false;
  bool presented_ = false;
  bool videoInit_ = false;
  SDL_Rect view_{0, 0, 0, 0};
  bool drawOnDemand_ = false;
  bool worldAtArtSize_ = true;
  bool frameDrawn_ = false;
  int64_t presents_ = 0;
  std::string driverName_;
  std::shared_ptr<Texture> world_;  // the world target (may be larger than the size in use)
  Graphics g_;
  std::vector<IOverlay*> overlays_;
  std::string shotPath_;
  int64_t shotFrame_ = 0;
  Stats stats_;
};

}  // namespace engine
