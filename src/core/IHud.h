#pragma once
// The in-level HUD as the level flow updates it.

namespace game {

class IHud {
 public:
  virtual ~IHud() = default;
  // Shows the current spare-life count again.
  virtual void updateLifes() = 0;
  // Fills scroll slot ID (1..3): without animation when the scroll was collected in an earlier run.
  virtual void ScrollCollectAnim(int /*ID*/, bool /*noAnimation*/) {}
};

}  // namespace game
