#pragma once
// The full-screen fade as the level's objects use it (the in-level menus implement it).
#include "engine/core/Math.h"

namespace game {

class IScreenFade {
 public:
  virtual ~IScreenFade() = default;
  // Fades in to `_color` over `timer` seconds.
  virtual void Show(float timer, engine::Color _color) = 0;
  // Fades out from full over `timer` seconds.
  virtual void Hide(float timer) = 0;
};

}  // namespace game
