#pragma once
// What the HUD shows of the hero and asks of it: the health for the health bar, and god mode for
// the god button. The hero component implements it; the HUD finds it in the scene by this
// interface.

namespace game {

class IHeroStatus {
 public:
  virtual ~IHeroStatus() = default;
  // Current health points.
  virtual int Health() const = 0;
  // God mode is running.
  virtual bool IsGodMode() const = 0;
  // Starts god mode.
  virtual void InitGodmode() = 0;
};

}  // namespace game
