#pragma once
// Angle conversions of the emitters and aimers: degrees counter-clockwise from +x.
#include "engine/core/Math.h"

namespace game {

class UltiHelper {
 public:
  static engine::vec2 AngleToVector2(float degree);
  // In (-180, 180].
  static float Vector2ToAngle(engine::vec2 vec2);
};

}  // namespace game
