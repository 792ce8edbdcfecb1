#pragma once
// The god shield: walking into it starts the hero's god mode at once, or (when `useImmediately` is
// off) adds shields to the stock the HUD's god button spends.
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

class GodItemProp : public engine::Component {
 public:
  bool useImmediately = true;
  int numberAddIfNoUseImmediately = 3;
  Clip sound;
  bool isWorked = false;

  static void DeclareFields(engine::Fields<GodItemProp>& f) {
    f("useImmediately", &GodItemProp::useImmediately);
    f("numberAddIfNoUseImmediately", &GodItemProp::numberAddIfNoUseImmediately);
    f("sound", &GodItemProp::sound);
    f("isWorked", &GodItemProp::isWorked);
  }

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
