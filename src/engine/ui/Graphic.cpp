/*
 * Flips a y-up screen rectangle into the y-down one drawing uses.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/Screen.h"

namespace engine {

SDL_FRect ToPixels(const UiRect& s) {
  return SDL_FRect{s.min.x, Screen::height() - s.max.y, s.max.x - s.min.x, s.max.y - s.min.y};
}

}  // namespace engine
