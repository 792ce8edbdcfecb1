#pragma once
// What the hero needs of the level camera (the camera follower implements it): the hero switches
// the camera to follow only when told, tells it once a frame right after its own move, and keeps
// inside the camera's current level limits (it cannot leave them sideways and dies below the
// bottom one).
#include "engine/core/Math.h"

namespace game {

class IPlayerCamera {
 public:
  virtual ~IPlayerCamera() = default;
  // True: the camera moves only when DoFollowPlayer is called.
  virtual void SetManualControl(bool manual) = 0;
  // One follow step.
  virtual void DoFollowPlayer() = 0;
  // The current limits: (left, down) and (right, up).
  virtual engine::vec2 LimitMin() const = 0;
  virtual engine::vec2 LimitMax() const = 0;
};

}  // namespace game
