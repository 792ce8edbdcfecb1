#include "engine/ui/DiagnosticsOverlay.h"

#include <spdlog/fmt/fmt.h>

#include "engine/core/Time.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Screen.h"

namespace engine {

std::string DiagnosticsOverlay::FormatFrameTime(float s) {
  float fps = s > 0.0f ? 1.0f / s : 0.0f;
  return fmt::format("{:.1f} ms ({:.0f} fps)", s * 1000.0f, fps);
}

void DiagnosticsOverlay::OnGui() {
  if (!showInfor) return;
  deltaTime += (Time::unscaledDeltaTime() - deltaTime) * 0.1f;
  int h = Screen::height() * 2 / 100;
  int w = Screen::width();
  Gui::Label(SDL_FRect{0, 0, static_cast<float>(w), static_cast<float>(h)}, FormatFrameTime(deltaTime), h);
  Gui::Label(SDL_FRect{250, 0, static_cast<float>(w), static_cast<float>(h)},
             fmt::format("{}x{}", Screen::width(), Screen::height()), h);
  // Where the time goes, once the main loop has measured a second of it: on the same line, above
  // the level's HUD.
  const FrameStats::Summary& s = FrameStats::Get().last();
  if (s.frames > 0)
    Gui::Label(SDL_FRect{360, 0, static_cast<float>(w), static_cast<float>(h)}, FrameStats::Format(s), h);
}

}  // namespace engine
