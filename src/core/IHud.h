#pragma once
// The in-level HUD as the level flow updates it.

namespace game {

class IHud {
 public:
  virtual ~IHud() = default;
  // Shows the current spare-life count again.
  virtual void updateLifes() = 0;
};

}  // namespace game
