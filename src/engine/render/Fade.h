#pragma once
// Fades of sprites, tile maps, interface images, texts and panel groups: the colour (or only the
// alpha) goes linearly to a target over a duration of game time or real time. A new fade of the
// same target replaces the running one. A fade ends quietly when its target is destroyed.
#include "engine/core/Component.h"
#include "engine/render/IFadable.h"

namespace engine {

enum class FadeTime { Game, Real };

class Fade {
 public:
  // `target` must be a component implementing IFadable; anything else is ignored.
  static void To(Component& target, Color color, float duration, FadeTime time = FadeTime::Game);
  static void Alpha(Component& target, float alpha, float duration, FadeTime time = FadeTime::Game);
  static void Stop(Component& target);
  static bool IsFading(const Component& target);
  static void StopAll();
};

}  // namespace engine
