/*
 * Works out motion along waypoints without keeping state: the caller owns the index, progress and
 * pause time. Step only proposes a displacement and a new percent, which the caller has to store
 * for the leg to advance; EndLeg changes the caller's values in place.
 */
#include "level/WaypointPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/MapPath.h"

namespace game::waypoints {

using engine::vec3;

float Ease(float x, float easeAmount) {
  float a = std::max(easeAmount, 0.0f) + 1.0f;
  x = std::clamp(x, 0.0f, 1.0f);
  // With easeAmount 1, x = 0.25 gives 0.0625 / (0.0625 + 0.5625) = 0.1.
  float p = std::pow(x, a);
  float q = std::pow(1.0f - x, a);
  // A huge exponent can shrink both powers to 0; this avoids dividing by that.
  if (p + q <= 0.0f) return x;
  return p / (p + q);
}

WaypointStep Step(const std::vector<vec3>& globalWaypoints, int fromWaypointIndex,
                  float percentBetweenWaypoints, float nextMoveTime, float speed, float easeAmount,
                  vec3 position) {
  WaypointStep s;
  s.percent = percentBetweenWaypoints;
  const int n = static_cast<int>(globalWaypoints.size());
  if (n == 0) return s;
  // The second modulo brings negative indices into range: with 4 points, -1 becomes 3.
  s.from = ((fromWaypointIndex % n) + n) % n;
  s.to = (s.from + 1) % n;
  if (engine::Time::time() < nextMoveTime) return s;
  const vec3 a = globalWaypoints[s.from];
  const vec3 b = globalWaypoints[s.to];
  const float d = glm::distance(a, b);
  if (d <= 1e-6f) {
    s.percent = 1.0f;
  } else {
    s.percent = std::clamp(s.percent + engine::Time::deltaTime() * speed / d, 0.0f, 1.0f);
  }
  float e = std::clamp(Ease(s.percent, easeAmount), 0.0f, 1.0f);
  vec3 target = a + (b - a) * e;
  s.legEnded = s.percent >= 1.0f;
  // Measured from the actual position, so any drift off the path is made up in this step.
  s.velocity = target - position;
  return s;
}

bool EndLeg(std::vector<vec3>& globalWaypoints, int& fromWaypointIndex, float& percentBetweenWaypoints,
            float& nextMoveTime, bool cyclic, float waitTime) {
  const int n = static_cast<int>(globalWaypoints.size());
  bool turned = false;
  percentBetweenWaypoints = 0.0f;
  if (n > 0) fromWaypointIndex = ((fromWaypointIndex % n) + n) % n;
  fromWaypointIndex += 1;
  // With 3 points, the second leg ends at index 2, so the list is reversed and index 0 is the
  // point just reached. A cyclic path may leave the index at n, which Step wraps to 0.
  if (!cyclic && fromWaypointIndex >= n - 1) {
    fromWaypointIndex = 0;
    std::reverse(globalWaypoints.begin(), globalWaypoints.end());
    turned = true;
  }
  nextMoveTime = static_cast<float>(engine::Time::time()) + waitTime;
  return turned;
}

std::vector<vec3> LocalPointsOf(const engine::SceneObject& paths) {
  if (const auto* path = paths.Get<engine::MapPath>(); path && !path->points.empty()) return path->points;
  std::vector<vec3> out;
  for (engine::Transform* c : paths.transform().children())
    if (c->object().activeSelf()) out.push_back(c->localPosition());
  return out;
}

}  // namespace game::waypoints
