/*
 * Picks the GPU or the software path from an environment variable or from the name of the system's
 * OpenGL renderer. Choose gathers the facts, and Decide makes the choice from the strings alone,
 * without touching SDL.
 */
#include "engine/render/RenderPath.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

namespace {
std::string Lower(std::string s) {
  // tolower needs a value in unsigned char range; passing a negative char would be undefined
  // behaviour.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}
}  // namespace

bool RenderPath::IsSoftwareRasteriser(const std::string& glRenderer) {
  const std::string name = Lower(glRenderer);
  for (const char* soft :
       {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe", "swiftshader"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

RenderPath::Kind RenderPath::Decide(const std::string& forcedDriver, const std::string& glRenderer) {
  // A forced driver outranks the probe, and any name but "software", whatever its case, means the
  // GPU path.
  if (!forcedDriver.empty()) return Lower(forcedDriver) == "software" ? Kind::Software : Kind::Gpu;
  if (glRenderer.empty() || IsSoftwareRasteriser(glRenderer)) return Kind::Software;
  return Kind::Gpu;
}

std::string RenderPath::ProbeOpenGl() {
  SDL_Window* w = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!w) return "";
  std::string name;
  if (SDL_GLContext ctx = SDL_GL_CreateContext(w)) {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    // Needs the context that SDL_GL_CreateContext made current, and copies the name before that
    // context is deleted.
    if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
      if (const unsigned char* s = get(kGlRenderer)) name = reinterpret_cast<const char*>(s);
    SDL_GL_DeleteContext(ctx);
  }
  SDL_DestroyWindow(w);
  return name;
}

RenderPath::Kind RenderPath::Choose(std::string* why) {
  const char* forced = std::getenv("SDL_RENDER_DRIVER");
  // An empty variable counts as unset; a forced driver saves making the hidden window.
  if (forced && *forced) {
    if (why) *why = std::string("SDL_RENDER_DRIVER=") + forced;
    return Decide(forced, "");
  }
  std::string gl = ProbeOpenGl();
  if (why) *why = gl.empty() ? "no OpenGL" : "OpenGL on " + gl;
  return Decide("", gl);
}

}  // namespace engine
