#pragma once
// A level trigger that reacts when the hero walks into it (TriggerEvent and its kind). The hero
// calls it when it enters the trigger while playing.

namespace game {

class ITriggerEvent {
 public:
  virtual ~ITriggerEvent() = default;
  virtual void OnContactPlayer() = 0;
};

}  // namespace game
