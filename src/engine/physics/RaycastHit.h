#pragma once
// One result of a ray, line or shape cast.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;

struct RaycastHit {
  Ref<Collider> collider;  // reads null once the collider is gone, so a hit may be kept
  vec2 point{0.0f};        // where the surface was met (the origin for a cast that starts inside)
  vec2 normal{0.0f};       // surface normal at the point, facing the caster
  float distance = 0.0f;   // along the cast, from its origin
  float fraction = 0.0f;   // distance / cast length

  explicit operator bool() const { return collider.get() != nullptr; }
};

}  // namespace engine
