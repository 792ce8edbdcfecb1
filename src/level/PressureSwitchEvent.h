#pragma once
// A pressure plate. Pressed, it tells its target object "On" (and can slide a target to its
// pressed place); the hero releases it by leaving the ground, and then it tells "Off". A crate
// keeps it pressed for good.
#include "core/IStandOnEvent.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}

namespace game {

class PressureSwitchEvent : public engine::Component, public IStandOnEvent {
 public:
  bool moveTarget = false;
  engine::Ref<engine::SceneObject> target;
  engine::vec2 localActive{0.0f, 0.0f};
  engine::vec2 localDisactive{1.0f, 1.0f};
  engine::vec3 targetA{0.0f};
  engine::vec3 targetD{0.0f};
  float moveSpeedA = 1.0f;
  float moveSpeedD = 3.0f;
  float movePercent = 0.0f;
  engine::Ref<engine::SceneObject> targetObject;
  std::string eventOnMessage = "On";
  std::string eventOffMessage = "Off";
  Clip soundOn;
  Clip soundOff;
  bool state = false;
  engine::Ref<engine::Animator> anim;

  static void DeclareFields(engine::Fields<PressureSwitchEvent>& f);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void StandOnEvent(engine::SceneObject* instigator) override;
  engine::Routine StandOnCo(bool isPlayer);

 private:
  void Send(const std::string& message);
};

}  // namespace game
