#pragma once
// A level trigger the hero walks into. The hero calls OnContactPlayer when its contact with the
// trigger begins; kinds of trigger override it.
#include "core/ITriggerEvent.h"
#include "engine/core/Component.h"

namespace game {

class TriggerEvent : public engine::Component, public ITriggerEvent {
 public:
  void OnContactPlayer() override {}
};

}  // namespace game
