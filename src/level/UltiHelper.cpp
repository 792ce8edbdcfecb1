/*
 * Goes through radians with rounded factors of pi/180 and 180/pi, so 90 degrees gives about (0,
 * 1).
 */
#include "level/UltiHelper.h"

#include <cmath>

namespace game {

engine::vec2 UltiHelper::AngleToVector2(float degree) {
  const float r = degree * 0.017453292f;
  return {std::cos(r), std::sin(r)};
}

float UltiHelper::Vector2ToAngle(engine::vec2 vec2) {
  return std::atan2(vec2.y, vec2.x) * 57.29578f;
}

}  // namespace game
