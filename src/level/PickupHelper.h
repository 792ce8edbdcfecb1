#pragma once
// What the pickups share: finding the hero, telling the hero's colliders from others, and placing
// collect effects (from the scene's object pool, or as a short-lived copy).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

class Player;

class PickupHelper {
 public:
  PickupHelper() = delete;

  // The level's hero: the game manager's, or the first one in the scene without a manager.
  static Player* Hero();
  // The Player component on the object of a collider that touched a pickup, or null.
  static Player* PlayerOf(const engine::Collider& other);
  // An active copy of `effect` from the object pool at `at`. A template the pool does not hold (or
  // a scene without a pool) gets a plain copy that removes itself after a few seconds instead.
  static engine::SceneObject* PooledEffect(const engine::Ref<engine::SceneObject>& effect, engine::vec3 at);
  // A copy of `effect` at `at` with `rotation`, removed after a few seconds.
  static engine::SceneObject* CreateEffect(const engine::Ref<engine::SceneObject>& effect, engine::vec3 at,
                                           engine::quat rotation = engine::quat(1, 0, 0, 0));

  // How long an effect copy made outside the pool stays before it is removed.
  static constexpr float kLooseEffectLife = 3.0f;
};

}  // namespace game
