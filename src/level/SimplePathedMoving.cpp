/*
 * Walks an object along world-space waypoints, one displacement per late frame. OnFirstFrame
 * starts a routine that waits for permission and for the delay, builds the waypoints and sets
 * isPlaying; until then OnLateFrame does nothing. The leg index, the percentage and the next move
 * time carry the progress from one frame to the next. A path that neither cycles nor loops ends
 * with the component removing itself and leaving the object in place.
 */
#include "level/SimplePathedMoving.h"

#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "level/WaypointPath.h"

namespace game {

using engine::vec3;

void SimplePathedMoving::DeclareFields(engine::Fields<SimplePathedMoving>& f) {
  f("use", &SimplePathedMoving::use);
  f("manualControl", &SimplePathedMoving::manualControl);
  f("delayOnStart", &SimplePathedMoving::delayOnStart);
  f("soundWhenMoveNextTarget", &SimplePathedMoving::soundWhenMoveNextTarget);
  f("playSoundWhenPlayerInRange", &SimplePathedMoving::playSoundWhenPlayerInRange);
  f("Paths", &SimplePathedMoving::Paths);
  f("localWaypoints", &SimplePathedMoving::localWaypoints);
  f("speed", &SimplePathedMoving::speed);
  f("cyclic", &SimplePathedMoving::cyclic);
  f("loop", &SimplePathedMoving::loop);
  f("waitTime", &SimplePathedMoving::waitTime);
  f("easeAmount", &SimplePathedMoving::easeAmount);
}

void SimplePathedMoving::DeclareMethods(engine::Methods<SimplePathedMoving>& m) {
  m("Play", &SimplePathedMoving::Play);
}

// The delay and the waypoints count only if set before StartCo uses them; speed and loop are read
// again while moving. A path set in Paths still wins over the list given here.
void SimplePathedMoving::Init(float _delay, float _speed, std::vector<vec3> _localWaypoints, bool _loop) {
  delayOnStart = _delay;
  speed = _speed;
  localWaypoints = std::move(_localWaypoints);
  loop = _loop;
}

void SimplePathedMoving::OnFirstFrame() {
  StartRoutine(StartCo());
}

engine::Routine SimplePathedMoving::StartCo() {
  if (!use) {
    engine::Runtime::Get().Destroy(*this);
    co_return;
  }
  // Play clears this working copy and leaves the declared setting alone, so it counts only once
  // the routine has got here.
  _manualControl = manualControl;
  while (_manualControl) co_await engine::WaitSeconds(0.1f);
  if (delayOnStart > 0.0f) co_await engine::WaitSeconds(delayOnStart);
  if (engine::SceneObject* p = Paths.get()) {
    std::vector<vec3> pts = waypoints::LocalPointsOf(*p);
    // A drawn path with fewer than two points is ignored, and the listed waypoints stay.
    if (pts.size() >= 2) localWaypoints = std::move(pts);
  }
  // One leg needs two points; with fewer, isPlaying stays false and the object never moves.
  if (localWaypoints.size() < 2) co_return;
  // The path turns with the object once, here; the steps themselves are in world axes.
  const vec3 at = transform().position();
  const engine::quat rot = transform().rotation();
  globalWaypoints.clear();
  for (const vec3& p : localWaypoints) globalWaypoints.push_back(at + rot * p);
  isPlaying = true;
}

vec3 SimplePathedMoving::CalculatePlatformMovement() {
  WaypointStep s = waypoints::Step(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints, nextMoveTime,
                                   speed, easeAmount, transform().position());
  fromWaypointIndex = s.from;
  percentBetweenWaypoints = s.percent;
  if (!s.legEnded) return s.velocity;
  if (soundWhenMoveNextTarget && GameManager::Instance) {
    if (engine::SceneObject* hero = GameManager::Instance->PlayerObject()) {
      // Measured from where this step will put the object, since the caller translates it only
      // afterwards.
      engine::vec2 d =
          engine::vec2(hero->transform().position()) - engine::vec2(transform().position() + s.velocity);
      if (glm::length(d) < playSoundWhenPlayerInRange) SoundManager::PlaySfx(soundWhenMoveNextTarget);
    }
  }
  const int n = static_cast<int>(globalWaypoints.size());
  // The leg's target is from + 1 and the last point is n - 1: with three points, the leg from 1 to
  // 2 is the final one, as 1 + 1 >= 2.
  if (!cyclic && !loop && s.from + 1 >= n - 1) {
    finished_ = true;
    percentBetweenWaypoints = 1.0f;
    return s.velocity;
  }
  waypoints::EndLeg(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints, nextMoveTime, cyclic,
                    waitTime);
  return s.velocity;
}

void SimplePathedMoving::OnLateFrame() {
  if (!isPlaying || finished_) return;
  transform().Translate(CalculatePlatformMovement());
  // The flag is set while the step is being calculated, so the last displacement has already been
  // applied when the component goes.
  if (finished_) {
    isPlaying = false;
    engine::Runtime::Get().Destroy(*this);
  }
}

}  // namespace game
