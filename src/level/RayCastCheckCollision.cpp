/*
 * Casts four rays around a point and stores in State whether each met something in CollisionMask.
 * Probe runs on the first frame and on each frame after, rewriting all four flags, so readers get
 * the result of the latest probe and no history.
 */
#include "level/RayCastCheckCollision.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"

namespace game {

void ProbeState::DeclareFields(engine::Fields<ProbeState>& f) {
  f("isCollidingLeft", &ProbeState::isCollidingLeft);
  f("isCollidingRight", &ProbeState::isCollidingRight);
  f("isCollidingBottomLeft", &ProbeState::isCollidingBottomLeft);
  f("isCollidingBottomRight", &ProbeState::isCollidingBottomRight);
}

void RayCastCheckCollision::DeclareFields(engine::Fields<RayCastCheckCollision>& f) {
  f("RaycastPoint", &RayCastCheckCollision::RaycastPoint);
  f("CollisionMask", &RayCastCheckCollision::CollisionMask);
  f("rayLengthLeft", &RayCastCheckCollision::rayLengthLeft);
  f("rayLengthRight", &RayCastCheckCollision::rayLengthRight);
  f("rayLengthBottom", &RayCastCheckCollision::rayLengthBottom);
  f("rayBottomRange", &RayCastCheckCollision::rayBottomRange);
  f("State", &RayCastCheckCollision::State);
}

void RayCastCheckCollision::Probe() {
  const engine::SceneObject* at = RaycastPoint ? RaycastPoint.get() : &object();
  const engine::vec2 p(at->transform().position());
  using engine::Physics;
  // The side rays start 0.2 above the point, so ground or a step lower than that is not taken for
  // a wall. Their directions are world axes and do not turn with the object.
  const engine::vec2 side = p + engine::vec2(0.0f, 0.2f);
  State.isCollidingLeft =
      static_cast<bool>(Physics::Raycast(side, {-1.0f, 0.0f}, rayLengthLeft, CollisionMask));
  State.isCollidingRight =
      static_cast<bool>(Physics::Raycast(side, {1.0f, 0.0f}, rayLengthRight, CollisionMask));
  // rayBottomRange is the whole spread between the two downward rays: at 0.6 they start 0.3 to
  // each side. They begin 0.1 below the point, so a length of 2 reaches 2.1 below it. One flag set
  // without the other means ground under one side only.
  State.isCollidingBottomLeft = static_cast<bool>(Physics::Raycast(
      p + engine::vec2(-0.5f * rayBottomRange, -0.1f), {0.0f, -1.0f}, rayLengthBottom, CollisionMask));
  State.isCollidingBottomRight = static_cast<bool>(Physics::Raycast(
      p + engine::vec2(0.5f * rayBottomRange, -0.1f), {0.0f, -1.0f}, rayLengthBottom, CollisionMask));
}

}  // namespace game
