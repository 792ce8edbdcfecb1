#pragma once
// A pulley pair: two platforms on one rope. Weight on one sinks it and lifts the other until the
// rising one reaches its limit marker; when the weight leaves, the pair returns to rest.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "level/PlatformPassengers.h"

namespace game {

class TruckleController : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> firstPlatform;   // the left one
  engine::Ref<engine::SceneObject> secondPlatform;  // the right one
  engine::Ref<engine::SceneObject> limitLeftPoint;
  engine::Ref<engine::SceneObject> limitRightPoint;
  float speedHasPlayer = 2.0f;
  float speedNoPlayer = 1.0f;
  engine::vec3 originalLeftPoint{0.0f};
  engine::vec3 originalRightPoint{0.0f};
  bool isPlayerStand = false;
  bool isPlayerStandOnRight = false;
  bool isLimited = false;
  bool isObjectStandingOn = false;
  // Bodies a platform of the pair carries while it moves (when the platform has a
  // RaycastController for its rays).
  engine::LayerMask passengerMask;

  static void DeclareFields(engine::Fields<TruckleController>& f);

  void OnFirstFrame() override;
  void OnFrame() override;

  void PlayerStandOn(bool isRight, bool isObjectStand);
  void PlayerLeave();

 private:
  void Shift(engine::SceneObject& platform, PlatformPassengers& riders, float distance);
  PlatformPassengers firstRiders_;
  PlatformPassengers secondRiders_;
};

}  // namespace game
