#pragma once
// The main loop: a window (or an offscreen picture when headless), the settings store, the
// engine services, and one engine frame per display frame until the player quits or the asked
// number of frames has run.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/app/AppOptions.h"

namespace engine {

class Renderer;
class DebugDrawOverlay;

class Application {
 public:
  explicit Application(AppOptions options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Opens the window or offscreen picture, the store and the services. False when the game
  // cannot run at all (the reason has been logged).
  bool Init();
  // Runs frames; `start` is called once before the first frame to load the first scene (when it
  // returns false the run stops with exit code 2). Returns the process exit code.
  int Run(const std::function<bool()>& start);
  // Asks the loop to end after the current frame.
  void Quit() { quit_ = true; }
  static Application* Current();

  const AppOptions& options() const { return options_; }
  Renderer* renderer() const { return renderer_.get(); }
  DebugDrawOverlay* debugDrawOverlay() const { return debugOverlay_.get(); }

 private:
  bool PumpEvents();  // false when the player closed the window
  // Frames of a fixed 1/60 s: always headless, and in a window while recording or replaying.
  bool fixedStep() const;

  AppOptions options_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<DebugDrawOverlay> debugOverlay_;  // collider outlines (--debug-draw, F3)
  bool quit_ = false;
};

}  // namespace engine
