#pragma once
// The one way anything is hurt: an attacker looks this up on the scene object it touched and calls
// TakeDamage once per hit. The target owns its health and decides what the hit means; the
// attacker never learns whether it counted. An object without it cannot be hurt.
//
// Kept in the game's base folder so that the hero, enemies and level objects can all implement
// and call it without depending on one another.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace game {

class ICanTakeDamage {
 public:
  virtual ~ICanTakeDamage() = default;
  // `force` is the knock-back impulse the attacker chose; `instigator` the object that caused the
  // hit (may be null); `hitPoint` where it landed.
  virtual void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                          engine::vec3 hitPoint) = 0;
};

}  // namespace game
