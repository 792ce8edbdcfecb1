#pragma once
// A spiked platform (or an icicle) that shakes and drops when the hero stands on it or walks
// under it, carries whoever rides it down, and smashes on the first ground or platform below.
// It is back in place, armed, at every respawn of the hero; one set to come back after a time
// returns that long after its smash.
#include <vector>

#include "core/IListener.h"
#include "core/SoundManager.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "level/Bridge.h"
#include "level/PlatformPassengers.h"
#include "player/RaycastController.h"

namespace engine {
class Animator;
}

namespace game {

class StandFallingSpikedObject : public RaycastController, public IListener {
 public:
  RespawnType respawnType = RespawnType::PlayerDead;
  float delayRespawn = 1.0f;
  engine::LayerMask passengerMask;
  std::vector<engine::vec3> globalWaypoints;
  float speed = 1.0f;
  bool cyclic = false;
  float waitTime = 0.0f;
  float easeAmount = 0.0f;
  bool isLoop = false;
  int fromWaypointIndex = 0;
  float percentBetweenWaypoints = 0.0f;
  float nextMoveTime = 0.0f;
  engine::Ref<engine::SceneObject> destroyFX;
  PlatformPassengers passengers;
  bool isMoving = false;
  float fallingDelay = 1.0f;
  float detectPlayerDistanceX = 3.0f;
  float detectPlayerDistanceY = 5.0f;
  Clip soundFalling;
  Clip soundDestroy;
  engine::vec3 oriPos{0.0f};
  bool isWorked = false;
  bool isStop = false;
  engine::Ref<engine::Animator> anim;

  static void DeclareFields(engine::Fields<StandFallingSpikedObject>& f);
  static void DeclareMethods(engine::Methods<StandFallingSpikedObject>& m);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnLateFrame() override;

  void Work();
  void RespawnPos();

  void IOnRespawn() override { RespawnPos(); }
  void IOnStopMovingOn() override { isStop = true; }
  void IOnStopMovingOff() override { isStop = false; }

  // Whether the hero at `hero` is below it and within its reach (the trigger by proximity).
  bool InReach(engine::vec2 hero) const;

 private:
  engine::Routine ShakeCo();
  // Smashes on the ground or a platform under it; true when it did.
  bool CheckGround();
  void Gone();
};

}  // namespace game
