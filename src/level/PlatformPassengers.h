#pragma once
// How a moving platform carries what stands on it or is in its way: bodies on the passenger
// layers are found with short rays from the platform's box, and each is moved once a frame
// through its own Controller2D: bodies in the way (or hanging under a platform going down)
// before the platform moves, riders on top after it, so that none is left inside the platform.
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class Controller2D;
class RaycastController;

struct PassengerMovement {
  engine::Ref<engine::SceneObject> transform;  // the passenger
  engine::vec3 velocity{0.0f};                 // displacement to apply this frame
  bool standingOnPlatform = false;
  bool moveBeforePlatform = false;
};

class PlatformPassengers {
 public:
  std::vector<PassengerMovement> passengerMovement;

  // Finds this frame's passengers of `platform` (its ray origins already refreshed) for the
  // platform displacement `v`. True when any was found.
  bool CalculatePassengerMovement(RaycastController& platform, engine::LayerMask passengerMask,
                                  engine::vec3 v);
  // True when something on the passenger layers stands on top of `platform` (a still platform
  // finds no passengers, since nothing needs moving).
  static bool AnyRiderOn(RaycastController& platform, engine::LayerMask passengerMask);
  // Moves the passengers whose before-flag equals `beforeMovePlatform`.
  void MovePassengers(bool beforeMovePlatform);

 private:
  std::unordered_map<const engine::SceneObject*, engine::Ref<Controller2D>> passengerDictionary_;
};

}  // namespace game
