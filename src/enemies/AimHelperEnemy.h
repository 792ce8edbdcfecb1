#pragma once
// Aiming for enemy shots: the angle from a muzzle to a point, raised by a shared offset.
#include "engine/core/Math.h"

namespace game {

class AimHelperEnemy {
 public:
  static inline float offsetTargetY = 0.0f;
  static inline float shootAngle = 0.0f;  // the last angle worked out

  // Degrees of the direction from `from` to `to` + up x offsetTargetY. The facing is not needed.
  static float Aim(engine::vec2 from, engine::vec2 to, bool isFacingRight);
};

}  // namespace game
