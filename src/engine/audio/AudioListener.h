#pragma once
// Marks where the game is heard from; put it on the camera. Positional sources attenuate and pan
// by their distance to it.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
