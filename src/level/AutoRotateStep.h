#pragma once
// Turns a target by a fixed step, eases into the new angle, rests, and steps again for good
// (a cog that ticks round).
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class AutoRotateStep : public engine::Component {
 public:
  float delayOnStart = 0.0f;
  float rate = 1.0f;
  float angleStep = 45.0f;
  engine::Ref<engine::SceneObject> target;  // none: its own object
  float speedRotate = 10.0f;                // steps per second

  static void DeclareFields(engine::Fields<AutoRotateStep>& f);

  void OnEnable() override;

 private:
  engine::Routine RotateCo();
  engine::SceneObject* Turned();
};

}  // namespace game
