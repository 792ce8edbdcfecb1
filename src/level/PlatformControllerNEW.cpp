/*
 * Moves a platform along waypoints or onto a followed target, carries its passengers and can turn
 * it along its path. OnFirstFrame builds the world path and schedules Play, which releases the
 * stop flag. Each late frame then computes a step, finds the passengers and decides whether the
 * step is carried out. A finished leg is only noted during the calculation and is committed after
 * the move, so a refused step cannot advance the path.
 */
#include "level/PlatformControllerNEW.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

using engine::vec3;

void PlatformControllerNEW::DeclareFields(engine::Fields<PlatformControllerNEW>& f) {
  DeclareRayFields(f);
  f("moveWhenPlayer", &PlatformControllerNEW::moveWhenPlayer);
  f("autoMove", &PlatformControllerNEW::autoMove);
  f("isLoop", &PlatformControllerNEW::isLoop);
  f("lookAtNextPoint", &PlatformControllerNEW::lookAtNextPoint);
  f("lookAtOffset", &PlatformControllerNEW::lookAtOffset);
  f("speedLook", &PlatformControllerNEW::speedLook);
  f("followTarget", &PlatformControllerNEW::followTarget);
  f("delayStart", &PlatformControllerNEW::delayStart);
  f("passengerMask", &PlatformControllerNEW::passengerMask);
  f("Paths", &PlatformControllerNEW::Paths);
  f("objectLocalWaypoints", &PlatformControllerNEW::objectLocalWaypoints);
  f("localWaypoints", &PlatformControllerNEW::localWaypoints);
  f("speed", &PlatformControllerNEW::speed);
  f("cyclic", &PlatformControllerNEW::cyclic);
  f("waitTime", &PlatformControllerNEW::waitTime);
  f("easeAmount", &PlatformControllerNEW::easeAmount);
  f("soundEndPoint", &PlatformControllerNEW::soundEndPoint);
  f("ASource", &PlatformControllerNEW::ASource);
  f("isManualControl", &PlatformControllerNEW::isManualControl);
}

// CallLater refers to these two methods by name, so the names here must match the strings it is
// given.
void PlatformControllerNEW::DeclareMethods(engine::Methods<PlatformControllerNEW>& m) {
  m("Play", &PlatformControllerNEW::Play);
  m("AllowLookAgain", &PlatformControllerNEW::AllowLookAgain);
}

void PlatformControllerNEW::OnCreate() {
  RaycastController::OnCreate();
  if (!ASource) ASource = object().Get<engine::AudioSource>();
}

void PlatformControllerNEW::OnFirstFrame() {
  RaycastController::OnFirstFrame();
  allowMoving_ = autoMove;
  std::vector<vec3> fromPath;
  if (engine::SceneObject* paths = Paths.get()) {
    // A polyline drawn in the editor gives the path directly; otherwise the markers under it.
    fromPath = waypoints::LocalPointsOf(*paths);
    objectLocalWaypoints.clear();
    for (engine::Transform* c : paths->transform().children())
      if (c->object().activeSelf()) objectLocalWaypoints.push_back(&c->object());
  }
  // A path needs at least two points to replace the current one. The drawn line wins over the
  // markers, and if both fall short `localWaypoints` stays as it was set.
  if (fromPath.size() >= 2) {
    localWaypoints = fromPath;
  } else {
    std::vector<vec3> markers;
    for (auto& r : objectLocalWaypoints)
      if (engine::SceneObject* o = r.get()) markers.push_back(o->transform().localPosition());
    if (markers.size() >= 2) localWaypoints = markers;
  }
  globalWaypoints.clear();
  const vec3 at = transform().position();
  for (const vec3& p : localWaypoints) globalWaypoints.push_back(p + at);
  if (globalWaypoints.empty()) {
    engine::log::Warn("Moving platform \"{}\" has no waypoints; it stays where it is", object().name());
  } else {
    firstPoint = globalWaypoints.front();
    lastPoint = globalWaypoints.back();
  }
  CallLater("Play", delayStart);
}

void PlatformControllerNEW::Play() {
  if (isManualControl) return;
  isStop = false;
  // The wait counts from this call: Play at second 2 with a `waitTime` of 1 sets the next move
  // time to 3.
  nextMoveTime = static_cast<float>(engine::Time::time()) + waitTime;
}

vec3 PlatformControllerNEW::CalculatePlatformMovement() {
  pendingLegEnd_ = false;
  following_ = false;
  if (engine::SceneObject* t = followTarget.get()) {
    following_ = true;
    // The whole gap is returned, so an accepted step puts the platform on its target in one frame.
    // The waypoint progress is left untouched.
    return t->transform().position() - transform().position();
  }
  WaypointStep s = waypoints::Step(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints, nextMoveTime,
                                   speed, easeAmount, transform().position());
  fromWaypointIndex = s.from;
  toWaypointIndex = s.to;
  percentBetweenWaypoints = s.percent;
  pendingLegEnd_ = s.legEnded;
  return s.velocity;
}

// With three points and `isLoop` off, the index goes 0, 1, 2 and the platform then disables
// itself, whatever `cyclic` says. With `isLoop` on, `cyclic` adds the leg from 2 back to 0;
// without it the path is reversed.
void PlatformControllerNEW::CommitLegEnd() {
  if (!pendingLegEnd_) return;
  pendingLegEnd_ = false;
  const int n = static_cast<int>(globalWaypoints.size());
  percentBetweenWaypoints = 0.0f;
  fromWaypointIndex += 1;
  const float now = static_cast<float>(engine::Time::time());
  if (!isLoop && fromWaypointIndex >= n - 1) {
    isFinishedWays_ = true;
    nextMoveTime = now + waitTime;
    SetEnabled(false);
    return;
  }
  if (!cyclic && fromWaypointIndex >= n - 1) {
    if (engine::AudioSource* a = ASource.get(); a && soundEndPoint) a->PlayOnce(soundEndPoint, 1.0f);
    fromWaypointIndex = 0;
    // Reversing A, B, C to C, B, A with the index at 0 makes the point just reached the start of
    // the way back.
    std::reverse(globalWaypoints.begin(), globalWaypoints.end());
    lookTempStop = true;
    isReverseMoving = !isReverseMoving;
    CallLater("AllowLookAgain", 0.1f);
  }
  // Wraps the closing leg of a cyclic path: index 3 of 3 points becomes 0. The test avoids a
  // remainder by zero.
  if (n > 0) fromWaypointIndex %= n;
  nextMoveTime = now + waitTime;
}

void PlatformControllerNEW::OnLateFrame() {
  if (!allowMoving_) return;
  UpdateRaycastOrigins();
  // Saved because the calculation advances the progress before it is known whether the platform
  // may move.
  oldPercent = percentBetweenWaypoints;
  vec3 v = CalculatePlatformMovement();
  isStanding = passengers.CalculatePassengerMovement(*this, passengerMask, v);
  // A leg of length 0 moves nobody, yet a rider waiting on it still counts as aboard.
  if (!isStanding && moveWhenPlayer && v == vec3(0.0f))
    isStanding = PlatformPassengers::AnyRiderOn(*this, passengerMask);
  if ((!moveWhenPlayer || isStanding) && !isStop) {
    // The same displacement `v` serves the passengers and the platform; the leg is closed only
    // once both have moved.
    passengers.MovePassengers(true);
    transform().Translate(v);
    passengers.MovePassengers(false);
    CommitLegEnd();
  } else {
    // Undoes the progress of a refused step: 0.40 advanced to 0.45 returns to 0.40, so the
    // platform does not jump when it is released.
    percentBetweenWaypoints = oldPercent;
    pendingLegEnd_ = false;
  }
  // CommitLegEnd may have just disabled the component, and a finished platform should not turn
  // toward another leg.
  if (lookAtNextPoint && enabled()) Look();
}

void PlatformControllerNEW::Look() {
  if (lookTempStop || following_) return;
  const int n = static_cast<int>(globalWaypoints.size());
  if (n < 2) return;
  // The double remainder keeps the index in range even for a negative value: -1 with 4 points
  // gives 3.
  const int from = ((fromWaypointIndex % n) + n) % n;
  const int to = (from + 1) % n;
  vec3 d = globalWaypoints[to] - globalWaypoints[from];
  // Two equal points give no direction to normalize, so the present rotation is kept.
  if (glm::dot(d, d) <= 0.0f) return;
  d = glm::normalize(d);
  const float angle = std::atan2(d.y, d.x) * 57.29578f;
  // Turn toward the leg's direction (reversed on the way back), never adding the half turn twice.
  const float goal = angle + (isReverseMoving ? 180.0f : 0.0f) + lookAtOffset;
  vec3 e = transform().eulerAngles();
  // Each call turns by a share of the angle still left: from 0 toward 90 with `speedLook` 0.1 it
  // reaches 9, then 17.1. The clamp stops a share above 1 from overshooting.
  const float z = e.z + engine::math::DeltaAngle(e.z, goal) * std::clamp(speedLook, 0.0f, 1.0f);
  transform().SetEulerAngles(vec3(e.x, e.y, z));
}

}  // namespace game
