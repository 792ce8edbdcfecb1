/*
 * Hangs in place until the hero stands on it or comes close below it, shakes for a while, then
 * falls and carries its passengers along. Work starts ShakeCo, which sets isMoving at its end, and
 * only then does OnLateFrame move the object. The fall ends on ground contact or at the end of the
 * path; both ways go through Gone, which may book a respawn. RespawnPos restores the starting
 * state, and isWorked stays set until then, so one life has one fall.
 */
#include "level/StandFallingSpikedObject.h"

#include <cmath>

#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "level/WaypointPath.h"
#include "player/Controller2D.h"
#include "player/Player.h"

namespace game {

using engine::vec2;
using engine::vec3;

void StandFallingSpikedObject::DeclareFields(engine::Fields<StandFallingSpikedObject>& f) {
  DeclareRayFields(f);
  f("respawnType", &StandFallingSpikedObject::respawnType);
  f("delayRespawn", &StandFallingSpikedObject::delayRespawn);
  f("passengerMask", &StandFallingSpikedObject::passengerMask);
  f("speed", &StandFallingSpikedObject::speed);
  f("cyclic", &StandFallingSpikedObject::cyclic);
  f("waitTime", &StandFallingSpikedObject::waitTime);
  f("easeAmount", &StandFallingSpikedObject::easeAmount);
  f("isLoop", &StandFallingSpikedObject::isLoop);
  f("destroyFX", &StandFallingSpikedObject::destroyFX);
  f("fallingDelay", &StandFallingSpikedObject::fallingDelay);
  f("detectPlayerDistanceX", &StandFallingSpikedObject::detectPlayerDistanceX);
  f("detectPlayerDistanceY", &StandFallingSpikedObject::detectPlayerDistanceY);
  f("soundFalling", &StandFallingSpikedObject::soundFalling);
  f("soundDestroy", &StandFallingSpikedObject::soundDestroy);
  f("anim", &StandFallingSpikedObject::anim);
}

void StandFallingSpikedObject::DeclareMethods(engine::Methods<StandFallingSpikedObject>& m) {
  m("Work", &StandFallingSpikedObject::Work);
  m("RespawnPos", &StandFallingSpikedObject::RespawnPos);
}

void StandFallingSpikedObject::OnCreate() {
  RaycastController::OnCreate();
  if (!anim) anim = object().Get<engine::Animator>();
  oriPos = transform().position();
  // One leg of two points: the home position and a point 100 units straight below it.
  globalWaypoints = {oriPos, oriPos + vec3(0.0f, -100.0f, 0.0f)};
}

void StandFallingSpikedObject::OnFirstFrame() {
  RaycastController::OnFirstFrame();
  // Taken again because the object may have been moved between its creation and its first frame,
  // and both the fall and the respawn start from here.
  oriPos = transform().position();
  globalWaypoints = {oriPos, oriPos + vec3(0.0f, -100.0f, 0.0f)};
}

// The reach is a box whose side limits count as inside, but the hero must be strictly lower than
// the object: one at the same height or above does not set it off.
bool StandFallingSpikedObject::InReach(vec2 hero) const {
  const vec3 p = transform().position();
  return std::fabs(p.x - hero.x) <= detectPlayerDistanceX &&
         std::fabs(p.y - hero.y) <= detectPlayerDistanceY && p.y > hero.y;
}

void StandFallingSpikedObject::OnFrame() {
  if (isWorked) return;
  Player* hero = GameManager::Instance ? GameManager::Instance->PlayerAs<Player>() : nullptr;
  if (!hero) return;
  // Standing on top needs its own test, because a hero up there is not below the object and would
  // fail InReach.
  if (Controller2D* c = hero->controller.get(); c && c->collisions.below)
    if (engine::Collider* under = c->collisions.ClosestHit.collider.get();
        under && &under->object() == &object())
      Work();
  if (InReach(vec2(hero->transform().position()))) Work();
}

void StandFallingSpikedObject::Work() {
  if (isWorked) return;
  StartRoutine(ShakeCo());
}

engine::Routine StandFallingSpikedObject::ShakeCo() {
  // Set before the first wait, so OnFrame stops looking for the hero while the shake runs.
  isWorked = true;
  while (isStop) co_await engine::NextFrame();
  if (engine::Animator* a = anim.get()) a->SetTrigger("shake");
  float left = fallingDelay;
  // Counted by hand so that time spent stopped is left out: a delay of 0.5 seconds with a stop of
  // 2 seconds in the middle lasts about 2.5.
  while (left > 0.0f) {
    co_await engine::NextFrame();
    if (!isStop) left -= engine::Time::deltaTime();
  }
  isMoving = true;
  SoundManager::PlaySfx(soundFalling);
}

void StandFallingSpikedObject::OnLateFrame() {
  if (!isWorked || isStop || !isMoving) return;
  // The passenger search below works from this controller, so its ray origins must match the
  // current position first.
  UpdateRaycastOrigins();
  WaypointStep s = waypoints::Step(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints, nextMoveTime,
                                   speed, easeAmount, transform().position());
  fromWaypointIndex = s.from;
  percentBetweenWaypoints = s.percent;
  const vec3 v = s.velocity;
  passengers.CalculatePassengerMovement(*this, passengerMask, v);
  // Passengers are handled in two passes around the object's own step, one before it and one
  // after, so both calls must keep their places on either side of Translate.
  passengers.MovePassengers(true);
  transform().Translate(v);
  passengers.MovePassengers(false);
  if (s.legEnded) {
    const int n = static_cast<int>(globalWaypoints.size());
    // With two points n is 2, so the first leg is already the last: 0 + 1 >= 1. When cyclic or
    // isLoop is on, the path carries on through EndLeg instead.
    if (!cyclic && !isLoop && fromWaypointIndex + 1 >= n - 1) {
      // Fell past everything (into a pit): it stops here, switched off until it is put back.
      percentBetweenWaypoints = 1.0f;
      SetEnabled(false);
      Gone();
      // Leaves before CheckGround, which could otherwise play the destroy effects for a trap that
      // has already ended its fall.
      return;
    }
    waypoints::EndLeg(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints, nextMoveTime, cyclic,
                      waitTime);
  }
  CheckGround();
}

// Looks in a circle of radius 0.2 placed one unit below the object's position, and tries the
// Platform layer only when the Ground layer gives nothing. True means the trap has broken and is
// inactive.
bool StandFallingSpikedObject::CheckGround() {
  // Shared by all traps of this kind and kept between calls, so it has to be emptied before each
  // use.
  static std::vector<engine::Collider*> hits;
  const vec2 at = vec2(transform().position()) + vec2(0.0f, -1.0f);
  hits.clear();
  engine::Physics::OverlapCircleAll(at, 0.2f, engine::LayerMask::Of(engine::Layers::Index("Ground")), hits);
  if (hits.empty())
    engine::Physics::OverlapCircleAll(at, 0.2f, engine::LayerMask::Of(engine::Layers::Index("Platform")),
                                      hits);
  for (engine::Collider* c : hits) {
    // Traps of this kind, this one included, do not count as ground.
    if (!c || c->object().Get<StandFallingSpikedObject>()) continue;
    if (engine::SceneObject* fx = destroyFX.get())
      engine::Clone(*fx, transform().position(), engine::quat(1.0f, 0.0f, 0.0f, 0.0f));
    SoundManager::PlaySfx(soundDestroy);
    StopAllRoutines();
    Gone();
    object().SetActive(false);
    return true;
  }
  return false;
}

void StandFallingSpikedObject::Gone() {
  // A trap that comes back after a time counts that time from here: counted from being set off,
  // the default time would bring it back before it had even fallen.
  if (respawnType == RespawnType::AfterTime) {
    // Drops an earlier booking so that only one return is pending. For other respawn types nothing
    // is booked, and the trap stays gone until RespawnPos is called from elsewhere.
    CancelCalls("RespawnPos");
    CallLater("RespawnPos", delayRespawn);
  }
}

void StandFallingSpikedObject::RespawnPos() {
  // Matters when the call comes during the shake: a ShakeCo left running would set isMoving after
  // the reset, and the next trigger would then drop the trap with no delay.
  StopAllRoutines();
  CancelCalls("RespawnPos");
  transform().SetPosition(oriPos);
  // The progress must go back together with the position, or the next fall would continue from the
  // old percentage.
  fromWaypointIndex = 0;
  percentBetweenWaypoints = 0.0f;
  nextMoveTime = 0.0f;
  globalWaypoints = {oriPos, oriPos + vec3(0.0f, -100.0f, 0.0f)};
  isWorked = false;
  isMoving = false;
  // A trap that switched itself off at the end of its fall works again.
  SetEnabled(true);
  if (engine::Animator* a = anim.get()) a->SetTrigger("reset");
  object().SetActive(true);
}

}  // namespace game
