/*
 * Moves two linked platforms by equal and opposite steps each frame. PlayerStandOn and PlayerLeave
 * only set flags; OnFrame reads them to sink the loaded side or, with no load, to bring the first
 * platform back to its starting height. isLimited parks the pair at the end of its travel until a
 * load arrives or leaves.
 */
#include "level/TruckleController.h"

#include "core/GameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "player/Player.h"
#include "player/RaycastController.h"

namespace game {

using engine::vec3;

void TruckleController::DeclareFields(engine::Fields<TruckleController>& f) {
  f("firstPlatform", &TruckleController::firstPlatform);
  f("secondPlatform", &TruckleController::secondPlatform);
  f("limitLeftPoint", &TruckleController::limitLeftPoint);
  f("limitRightPoint", &TruckleController::limitRightPoint);
  f("speedHasPlayer", &TruckleController::speedHasPlayer);
  f("speedNoPlayer", &TruckleController::speedNoPlayer);
  f("passengerMask", &TruckleController::passengerMask);
}

void TruckleController::Shift(engine::SceneObject& platform, PlatformPassengers& riders, float distance) {
  // The step follows the platform's own up axis, while the limit checks in OnFrame compare world
  // heights.
  const vec3 v = platform.transform().up() * distance;
  RaycastController* rays = platform.Get<RaycastController>();
  if (!rays || !rays->boxcollider) {
    platform.transform().Translate(v);
    return;
  }
  // The rays must start from where the platform is now, before the riders are worked out. The
  // riders are then moved in two passes, one before the platform's own step and one after it.
  rays->UpdateRaycastOrigins();
  riders.CalculatePassengerMovement(*rays, passengerMask, v);
  riders.MovePassengers(true);
  platform.transform().Translate(v);
  riders.MovePassengers(false);
}

void TruckleController::OnFirstFrame() {
  if (engine::SceneObject* a = firstPlatform.get()) originalLeftPoint = a->transform().position();
  if (engine::SceneObject* b = secondPlatform.get()) originalRightPoint = b->transform().position();
}

void TruckleController::PlayerStandOn(bool isRight, bool isObjectStand) {
  // The first load holds until PlayerLeave; a report from the other side in the meantime changes
  // nothing.
  if (isPlayerStand) return;
  isObjectStandingOn = isObjectStand;
  isPlayerStand = true;
  isPlayerStandOnRight = isRight;
  isLimited = false;
}

void TruckleController::PlayerLeave() {
  isPlayerStand = false;
  isLimited = false;
  isObjectStandingOn = false;
}

void TruckleController::OnFrame() {
  if (isLimited) return;
  engine::SceneObject* first = firstPlatform.get();
  engine::SceneObject* second = secondPlatform.get();
  if (!first || !second) return;
  // Each platform runs along its own vertical axis and carries what rides on it.
  auto rise = [this, first](engine::SceneObject& p, float s) {
    Shift(p, &p == first ? firstRiders_ : secondRiders_, s);
  };
  if (isPlayerStand) {
    Player* hero = GameManager::Instance ? GameManager::Instance->PlayerAs<Player>() : nullptr;
    const bool heroGrounded = hero && hero->isGrounded();
    // A hero in mid-jump does not press the platform down: the pair waits for the landing, unless
    // an object was reported as the load.
    if (!heroGrounded && !isObjectStandingOn) return;
    const float s = speedHasPlayer * engine::Time::deltaTime();
    if (isPlayerStandOnRight) {
      rise(*first, s);
      rise(*second, -s);
      // The right side sinks here, so the left one rises and its marker is the stop.
      if (engine::SceneObject* lim = limitLeftPoint.get();
          lim && first->transform().position().y >= lim->transform().position().y)
        isLimited = true;
    } else {
      rise(*first, -s);
      rise(*second, s);
      if (engine::SceneObject* lim = limitRightPoint.get();
          lim && second->transform().position().y >= lim->transform().position().y)
        isLimited = true;
    }
    return;
  }
  const float s = speedNoPlayer * engine::Time::deltaTime();
  // The first platform's height alone decides the way back; the second follows by mirrored steps.
  const float y = first->transform().position().y;
  if (y > originalLeftPoint.y) {
    rise(*first, -s);
    rise(*second, s);
    // Checked after the step, so the pair may stop slightly past rest. Parking it there prevents
    // jitter: with rest at 0, height 0.01 and a step of 0.03, it stays at -0.02 instead of
    // climbing again next frame.
    if (first->transform().position().y <= originalLeftPoint.y) isLimited = true;
  } else if (y < originalLeftPoint.y) {
    rise(*first, s);
    rise(*second, -s);
    if (first->transform().position().y >= originalLeftPoint.y) isLimited = true;
  }
}

}  // namespace game
