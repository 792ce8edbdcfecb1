#pragma once
// The kinematic box mover of walkers, fallers and the hero: each Move clips the wanted
// displacement against solid geometry with rays, walks up and down slopes, lets the body pass
// one-way platforms, moves it and records what it touched in `collisions`.
//
// Where one ray crosses several colliders, the nearest accepted one decides: a body falling
// onto a thin platform above other ground lands on the platform.
#include <vector>

#include "engine/core/Methods.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "player/CollisionInfo.h"
#include "player/RaycastController.h"

namespace game {

class Controller2D : public RaycastController {
 public:
  float maxClimbAngle = 80.0f;
  float maxDescendAngle = 80.0f;
  float checkGroundAheadLength = 0.35f;
  CollisionInfo collisions;
  engine::vec2 playerInput{0.0f};
  bool HandlePhysic = true;

  void OnFirstFrame() override;

  void Move(engine::vec3 velocity, bool standingOnPlatform);
  void Move(engine::vec3 velocity, engine::vec2 input, bool standingOnPlatform = false);
  bool isGrounedAhead(bool isFacingRight);
  void ResetFallingThroughPlatform();

  void HorizontalCollisions(engine::vec3& velocity);
  void VerticalCollisions(engine::vec3& velocity);
  void ClimbSlope(engine::vec3& velocity, float slopeAngle);
  void DescendSlope(engine::vec3& velocity);

  static void DeclareFields(engine::Fields<Controller2D>& f);
  static void DeclareMethods(engine::Methods<Controller2D>& m);

 private:
  engine::RaycastHit Cast(engine::vec2 origin, engine::vec2 direction, float length,
                          engine::Physics::HitFilter accept, void* context);
  // The nearest hit on anything but this object.
  engine::RaycastHit CastNearest(engine::vec2 origin, engine::vec2 direction, float length);

  // During a Move, the colliders around the body, gathered once for all its short rays.
  engine::Physics::Region region_;
  bool inMove_ = false;
};

}  // namespace game
