#pragma once
// A plain follow camera for scenes without a level camera: it eases towards a point just ahead of
// its target (by default the object named "Character").
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class CameraController : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;
  float trackingSpeed = 2.0f;

  static void DeclareFields(engine::Fields<CameraController>& f) {
    f("target", &CameraController::target);
    f("trackingSpeed", &CameraController::trackingSpeed);
  }

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
