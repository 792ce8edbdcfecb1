/*
 * Records the key on the GameManager when the hero touches it, then removes the pickup.
 */
#include "level/KeyItem.h"

#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "level/PickupHelper.h"

namespace game {

void KeyItem::OnTriggerEnter(engine::Collider& other) {
  GameManager* gm = GameManager::Instance.get();
  if (taken_ || !gm) return;
  engine::SceneObject* hero = gm->PlayerObject();
  // Only a collider on the hero's own object counts. `taken_` is set after this test, so other
  // bodies leave the key available.
  if (!hero || &other.object() != hero) return;
  taken_ = true;
  engine::log::Info("Key is collected");
  PickupHelper::CreateEffect(effect, transform().position());
  SoundManager::PlaySfx(sound);
  gm->SetisHasKey(true);
  engine::Destroy(object());
}

}  // namespace game
