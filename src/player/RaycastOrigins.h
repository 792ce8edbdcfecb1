#pragma once
// The four corners of a mover's box, shrunk by the skin, in world coordinates.
#include "engine/core/Math.h"

namespace game {

struct RaycastOrigins {
  engine::vec2 topLeft{0.0f};
  engine::vec2 topRight{0.0f};
  engine::vec2 bottomLeft{0.0f};
  engine::vec2 bottomRight{0.0f};
};

}  // namespace game
