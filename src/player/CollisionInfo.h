#pragma once
// What a mover touched during its last Move.
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace game {

struct CollisionInfo {
  bool above = false;
  bool below = false;
  bool left = false;
  bool right = false;
  engine::RaycastHit ClosestHit;  // the last hit that stopped the body; kept until another does
  bool climbingSlope = false;
  bool descendingSlope = false;
  float slopeAngle = 0.0f;
  float slopeAngleOld = 0.0f;
  engine::vec3 velocityOld{0.0f};
  int faceDir = 1;
  bool fallingThroughPlatform = false;

  void Reset() {
    above = below = false;
    left = right = false;
    climbingSlope = false;
    descendingSlope = false;
    slopeAngleOld = slopeAngle;
    slopeAngle = 0.0f;
  }
};

}  // namespace game
