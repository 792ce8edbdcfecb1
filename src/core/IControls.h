#pragma once
// The level's touch and keyboard controls, as the level flow and the menus use them.

namespace game {

class IControls {
 public:
  virtual ~IControls() = default;
  // Releases every held direction and button so the hero stands still.
  virtual void StopMove() = 0;
};

}  // namespace game
