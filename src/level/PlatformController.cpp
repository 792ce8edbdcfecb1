/*
 * Moves a platform along world-space waypoints and shifts its passengers with it. Each frame takes
 * a displacement from the path step, works out the passengers for it, then moves them and the
 * platform.
 */
#include "level/PlatformController.h"

#include "engine/core/SceneObject.h"
#include "level/WaypointPath.h"

namespace game {

using engine::vec3;

void PlatformController::DeclareFields(engine::Fields<PlatformController>& f) {
  DeclareRayFields(f);
  f("passengerMask", &PlatformController::passengerMask);
  f("localWaypoints", &PlatformController::localWaypoints);
  f("speed", &PlatformController::speed);
  f("cyclic", &PlatformController::cyclic);
  f("waitTime", &PlatformController::waitTime);
  f("easeAmount", &PlatformController::easeAmount);
}

void PlatformController::OnFirstFrame() {
  RaycastController::OnFirstFrame();
  globalWaypoints.clear();
  const vec3 at = transform().position();
  // The points are fixed in world space once, so the platform's own motion does not drag them
  // along: (3, 0) on a platform at (10, 2) becomes (13, 2).
  for (const vec3& p : localWaypoints) globalWaypoints.push_back(p + at);
}

vec3 PlatformController::CalculatePlatformMovement() {
  WaypointStep s = waypoints::Step(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints, nextMoveTime,
                                   speed, easeAmount, transform().position());
  fromWaypointIndex = s.from;
  percentBetweenWaypoints = s.percent;
  if (s.legEnded)
    waypoints::EndLeg(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints, nextMoveTime, cyclic,
                      waitTime);
  return s.velocity;
}

void PlatformController::OnFrame() {
  UpdateRaycastOrigins();
  vec3 v = CalculatePlatformMovement();
  // Passengers are worked out before anything moves, from the fresh ray origins, then moved in two
  // passes, one on each side of the platform's own step.
  passengers.CalculatePassengerMovement(*this, passengerMask, v);
  passengers.MovePassengers(true);
  transform().Translate(v);
  passengers.MovePassengers(false);
}

}  // namespace game
