#pragma once
// The moving platform of the levels: it follows a path (a polyline drawn in the level editor, the
// children of a path object, or its own offsets), carries its passengers, and can wait for a
// start delay, be held and released (by a lever), ride only while occupied, run its path once,
// play a sound where it turns back and turn to face along the path.
#include <vector>

#include "core/IListener.h"
#include "core/SoundManager.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "level/PlatformPassengers.h"
#include "level/WaypointPath.h"
#include "player/RaycastController.h"

namespace engine {
class AudioSource;
}

namespace game {

class PlatformControllerNEW : public RaycastController, public IListener {
 public:
  bool moveWhenPlayer = false;
  bool autoMove = true;
  bool isLoop = true;
  bool lookAtNextPoint = false;
  float lookAtOffset = 0.0f;
  float speedLook = 1.0f;
  bool isReverseMoving = false;
  engine::vec3 firstPoint{0.0f};
  engine::vec3 lastPoint{0.0f};
  engine::Ref<engine::SceneObject> followTarget;
  float delayStart = 0.0f;
  engine::LayerMask passengerMask;
  bool isStanding = false;
  engine::Ref<engine::SceneObject> Paths;
  std::vector<engine::Ref<engine::SceneObject>> objectLocalWaypoints;
  std::vector<engine::vec3> localWaypoints;
  std::vector<engine::vec3> globalWaypoints;
  float speed = 3.0f;
  bool cyclic = false;
  float waitTime = 1.0f;
  float easeAmount = 0.0f;
  Clip soundEndPoint;
  engine::Ref<engine::AudioSource> ASource;
  int fromWaypointIndex = 0;
  int toWaypointIndex = 0;
  float percentBetweenWaypoints = 0.0f;
  float nextMoveTime = 0.0f;
  bool isStop = true;
  bool isManualControl = false;
  float oldPercent = 0.0f;
  bool lookTempStop = false;
  PlatformPassengers passengers;

  static void DeclareFields(engine::Fields<PlatformControllerNEW>& f);
  static void DeclareMethods(engine::Methods<PlatformControllerNEW>& m);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnLateFrame() override;

  void Play();
  void AllowLookAgain() { lookTempStop = false; }
  bool isFinishedWays() const { return isFinishedWays_; }
  void SetisFinishedWays(bool v) { isFinishedWays_ = v; }
  bool allowMoving() const { return allowMoving_; }
  void SetallowMoving(bool v) { allowMoving_ = v; }

  void IOnStopMovingOn() override { isStop = true; }
  void IOnStopMovingOff() override { isStop = false; }

  // This frame's displacement; the end of a leg is kept in `pendingLegEnd_` until the frame
  // is known to move the platform.
  engine::vec3 CalculatePlatformMovement();

 private:
  void CommitLegEnd();
  void Look();

  bool isFinishedWays_ = false;
  bool allowMoving_ = true;
  bool pendingLegEnd_ = false;
  bool following_ = false;
};

}  // namespace game
