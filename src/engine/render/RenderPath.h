#pragma once
// Which of SDL's renderers a window draws with. A GPU renderer is the fastest where there is a
// GPU; where the only OpenGL is a software rasteriser, SDL's own software renderer writing straight
// into the window's pixels costs several times less. SDL_RENDER_DRIVER forces a choice
// ("software", or a GPU driver such as "opengl").
#include <string>

namespace engine {

class RenderPath {
 public:
  enum class Kind { Gpu, Software };

  // Whether an OpenGL renderer name (GL_RENDERER) is a rasteriser running on the processor.
  static bool IsSoftwareRasteriser(const std::string& glRenderer);
  // The path for a forced driver name (empty: none forced) and the system's OpenGL renderer name
  // (empty: no OpenGL at all).
  static Kind Decide(const std::string& forcedDriver, const std::string& glRenderer);
  // The name of the system's OpenGL renderer, looked up through a hidden window; empty when no
  // OpenGL context can be made. The video subsystem must be up.
  static std::string ProbeOpenGl();
  // Decide for this system: SDL_RENDER_DRIVER, else what ProbeOpenGl finds.
  static Kind Choose(std::string* why = nullptr);
};

}  // namespace engine
