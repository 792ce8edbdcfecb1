#pragma once
// Stepping along a waypoint path, shared by the moving platforms, the plain path mover and the
// falling spiked platform. The step works out this frame's displacement and whether the current
// leg ends this frame; the caller decides when the end of the leg counts (a platform that only
// rides while occupied keeps its place when it does not move).
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace game {

struct WaypointStep {
  engine::vec3 velocity{0.0f};  // displacement of this frame
  float percent = 0.0f;         // progress on the leg after this frame (1 when the leg ends)
  bool legEnded = false;
  int from = 0;
  int to = 0;
};

namespace waypoints {

// Slows the start and end of each leg: x^(a+1) / (x^(a+1) + (1-x)^(a+1)); a = 0 is linear.
float Ease(float x, float easeAmount);

// One frame along `globalWaypoints` from `fromWaypointIndex` (wrapped into range) at
// `percentBetweenWaypoints`. Changes nothing; with no waypoints or before `nextMoveTime` the step
// is still. A leg of length 0 ends at once.
WaypointStep Step(const std::vector<engine::vec3>& globalWaypoints, int fromWaypointIndex,
                  float percentBetweenWaypoints, float nextMoveTime, float speed, float easeAmount,
                  engine::vec3 position);

// The usual end of a leg: on to the next waypoint; a path that is not cyclic turns back at its
// last point (the list is reversed in place); the next leg starts after `waitTime`. Returns true
// when the path turned back.
bool EndLeg(std::vector<engine::vec3>& globalWaypoints, int& fromWaypointIndex,
            float& percentBetweenWaypoints, float& nextMoveTime, bool cyclic, float waitTime);

// The points of a path object: a polyline drawn in the level editor (its points, relative to
// the path object), else its active children (their local positions), in order. Empty when the
// object has neither.
std::vector<engine::vec3> LocalPointsOf(const engine::SceneObject& paths);

}  // namespace waypoints
}  // namespace game
