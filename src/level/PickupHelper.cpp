/*
 * Gives pickups stateless lookups of the hero and two ways to place an effect: PooledEffect tries
 * the pool first, while CreateEffect makes a timed copy. Both return null when the effect is
 * unset.
 */
#include "level/PickupHelper.h"

#include "core/GameManager.h"
#include "core/SpawnSystemHelper.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "player/Player.h"

namespace game {

Player* PickupHelper::Hero() {
  // The scene search also covers a manager that has no Player to give.
  if (GameManager* gm = GameManager::Instance.get())
    if (Player* p = gm->PlayerAs<Player>()) return p;
  return engine::FindFirst<Player>();
}

Player* PickupHelper::PlayerOf(const engine::Collider& other) {
  return other.object().Get<Player>();
}

engine::SceneObject* PickupHelper::PooledEffect(const engine::Ref<engine::SceneObject>& effect,
                                                engine::vec3 at) {
  engine::SceneObject* tmpl = effect.get();
  if (!tmpl) return nullptr;
  SpawnSystemHelper* pool = SpawnSystemHelper::Instance.get();
  if (pool && pool->CopyCount(*tmpl) > 0) {
    // Placed first and switched on there, so that the effect starts where it belongs.
    engine::SceneObject* copy = pool->GetNextObject(tmpl, false);
    // A pool that holds the template but hands out nothing yields no effect; the loose copy below
    // is not tried.
    if (!copy) return nullptr;
    copy->SetActive(false);
    copy->transform().SetPosition(at);
    copy->SetActive(true);
    return copy;
  }
  engine::SceneObject& copy = engine::Clone(*tmpl, at, engine::quat(1, 0, 0, 0));
  // The returned pointer is good for a limited time only, because the copy is removed after
  // `kLooseEffectLife` seconds.
  engine::Destroy(copy, kLooseEffectLife);
  return &copy;
}

engine::SceneObject* PickupHelper::CreateEffect(const engine::Ref<engine::SceneObject>& effect,
                                                engine::vec3 at, engine::quat rotation) {
  engine::SceneObject* tmpl = effect.get();
  if (!tmpl) return nullptr;
  engine::SceneObject& copy = engine::Clone(*tmpl, at, rotation);
  engine::Destroy(copy, kLooseEffectLife);
  return &copy;
}

}  // namespace game
