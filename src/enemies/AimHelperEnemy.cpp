/*
 * Works out a shot's direction in degrees, such as 90 for straight up, and remembers it.
 */
#include "enemies/AimHelperEnemy.h"

#include <cmath>

namespace game {

float AimHelperEnemy::Aim(engine::vec2 from, engine::vec2 to, bool /*isFacingRight*/) {
  const engine::vec2 d = to + engine::vec2(0.0f, offsetTargetY) - from;
  shootAngle = std::atan2(d.y, d.x) * 180.0f / static_cast<float>(M_PI);
  return shootAngle;
}

}  // namespace game
