#pragma once
// Moves its object along a waypoint path and carries nothing (saws, spears, decorations). The
// path is turned by the object's rotation once when it is set up.
#include <vector>

#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class SimplePathedMoving : public engine::Component {
 public:
  bool use = true;
  bool manualControl = false;
  bool _manualControl = false;
  float delayOnStart = 0.0f;
  Clip soundWhenMoveNextTarget;
  float playSoundWhenPlayerInRange = 8.0f;
  // A path drawn in the level editor; when set, its points replace `localWaypoints`.
  engine::Ref<engine::SceneObject> Paths;
  std::vector<engine::vec3> localWaypoints;
  std::vector<engine::vec3> globalWaypoints;
  float speed = 1.0f;
  bool cyclic = false;
  bool loop = false;
  float waitTime = 0.5f;
  float easeAmount = 0.0f;
  int fromWaypointIndex = 0;
  float percentBetweenWaypoints = 0.0f;
  float nextMoveTime = 0.0f;
  bool isPlaying = false;

  static void DeclareFields(engine::Fields<SimplePathedMoving>& f);
  static void DeclareMethods(engine::Methods<SimplePathedMoving>& m);

  void OnFirstFrame() override;
  void OnLateFrame() override;

  void Init(float _delay, float _speed, std::vector<engine::vec3> _localWaypoints, bool _loop);
  void Play() { _manualControl = false; }
  engine::vec3 CalculatePlatformMovement();

 private:
  engine::Routine StartCo();
  bool finished_ = false;
};

}  // namespace game
