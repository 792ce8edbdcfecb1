#pragma once
// A platform that follows a waypoint path from its first frame and carries whatever stands on it
// or is in its way (bodies on the passenger layers, each with a Controller2D).
#include <vector>

#include "engine/core/Fields.h"
#include "level/PlatformPassengers.h"
#include "player/RaycastController.h"

namespace game {

class PlatformController : public RaycastController {
 public:
  engine::LayerMask passengerMask;
  std::vector<engine::vec3> localWaypoints;
  std::vector<engine::vec3> globalWaypoints;
  float speed = 0.0f;
  bool cyclic = false;
  float waitTime = 0.0f;
  float easeAmount = 0.0f;
  int fromWaypointIndex = 0;
  float percentBetweenWaypoints = 0.0f;
  float nextMoveTime = 0.0f;
  PlatformPassengers passengers;

  static void DeclareFields(engine::Fields<PlatformController>& f);

  void OnFirstFrame() override;
  void OnFrame() override;

  engine::vec3 CalculatePlatformMovement();
};

}  // namespace game
