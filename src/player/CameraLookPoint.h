#pragma once
// A trigger that, the first time the hero walks into it, takes the camera for a look at a place
// (an arena, usually): it may lock the camera's horizontal limits, walks the hero to a spot, shows
// a gate and changes the music, then gives the camera back to the hero. It runs once.
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace game {

class CameraFollow;

class CameraLookPoint : public engine::Component {
 public:
  bool setCameraLimitMin = true;
  bool setCameraLimitMax = true;
  bool movePlayerToPoint = true;
  bool activeGate = true;
  bool changeGameMusic = true;
  Clip soundShowUp;
  float cameraMoveToSpeed = 1.0f;
  float cameraMoveBackSpeed = 2.0f;
  float movePlayerSpeed = 1.5f;
  float delayGate = 1.0f;
  engine::Ref<engine::SceneObject> targetCameraLook;
  engine::Ref<engine::SceneObject> limitMinPos;
  engine::Ref<engine::SceneObject> limitMaxPos;
  engine::Ref<engine::SceneObject> movePlayerToPointPos;
  engine::Ref<engine::SceneObject> theGate;
  Clip newMusic;
  engine::vec3 mainCameraStartPoint{0.0f};
  engine::Ref<CameraFollow> mainCamera;
  bool isWorked = false;

  static void DeclareFields(engine::Fields<CameraLookPoint>& f);

  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // The whole look: limits, the move there and back, the hero's walk, the gate and the music.
  engine::Routine WorkCo(engine::Ref<engine::SceneObject> hero);

 private:
  // A straight move of `obj` from `from` to `to`, progress advancing by dt x speed each frame.
  static engine::Routine MoveLinear(engine::Ref<engine::SceneObject> obj, engine::vec3 from, engine::vec3 to,
                                    float speed);
};

}  // namespace game
