#pragma once
// Shows a floating text above something in the world. The HUD's floating-text manager implements
// it; level objects find it in the scene by this interface.
#include "core/FloatingTextParameter.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace game {

class IFloatingTexts {
 public:
  virtual ~IFloatingTexts() = default;
  // The text shown, or null when none could be shown.
  virtual engine::SceneObject* ShowText(const FloatingTextParameter& para, engine::vec2 ownerPosition) = 0;
};

}  // namespace game
