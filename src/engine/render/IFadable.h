#pragma once
// Something whose colour a fade can drive: sprites, tile maps, interface images and texts, panel
// groups (alpha only).
#include "engine/core/Math.h"

namespace engine {

class IFadable {
 public:
  virtual ~IFadable() = default;
  virtual Color FadeColor() const = 0;
  virtual void SetFadeColor(const Color& c) = 0;
};

}  // namespace engine
