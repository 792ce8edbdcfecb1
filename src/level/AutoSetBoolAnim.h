#pragma once
// Opens and closes a door or gate on a fixed rhythm through one animation bool; the hero hears
// it only when near.
#include <string>

#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}

namespace game {

class AutoSetBoolAnim : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;  // none: the object's own
  std::string boolName = "open";
  bool stateOnStart = true;
  float delayOnStart = 1.0f;
  float rate = 2.0f;
  Clip soundOpen;
  Clip soundClose;
  float playSoundPlayerInRange = 10.0f;
  bool state = false;

  static void DeclareFields(engine::Fields<AutoSetBoolAnim>& f);

  void OnEnable() override;

 private:
  engine::Routine RhythmCo();
  void Apply();
};

}  // namespace game
