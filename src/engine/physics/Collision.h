#pragma once
// What a solid contact between two bodies tells each side.
#include "engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

struct Collision {
  Collider* collider = nullptr;     // the other side's collider
  Collider* ownCollider = nullptr;  // the receiving side's collider
  RigidBody* rigidBody = nullptr;   // the other side's body, when it has one
  vec2 points[2]{};                 // contact points in world space (pointCount of them)
  int pointCount = 0;
  vec2 normal{0.0f};            // from the other collider towards the receiving one
  vec2 relativeVelocity{0.0f};  // the other side's velocity minus the receiver's, at first touch

  SceneObject* object() const;  // the other side's scene object
};

}  // namespace engine
