#pragma once
// Size of the game view in pixels (the letterboxed 16:9 area of the window, or the offscreen
// picture). 1280x720 until a renderer says otherwise.
#include <functional>

namespace engine {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static bool fullScreen() { return fullScreen_; }
  // Asks the window for a new size and mode (ignored headless).
  static void SetResolution(int w, int h, bool fullscreen);

  // Driven by the renderer.
  static void SetSize(int w, int h) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
  }
  static void SetFullScreenFlag(bool f) { fullScreen_ = f; }
  static void SetResolutionHandler(std::function<void(int, int, bool)> h) { handler_ = std::move(h); }
  static void Reset() {
    width_ = 1280;
    height_ = 720;
    fullScreen_ = false;
  }

 private:
  static inline int width_ = 1280, height_ = 720;
  static inline bool fullScreen_ = false;
  static inline std::function<void(int, int, bool)> handler_;
};

inline void Screen::SetResolution(int w, int h, bool fullscreen) {
  if (handler_) handler_(w, h, fullscreen);
}

}  // namespace engine
