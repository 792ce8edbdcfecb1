/*
 * Ends a fish on the first hit, whatever the damage amount, with isDead_ turning later hits away.
 */
#include "enemies/FishAI.h"

#include "enemies/EnemyKindHelpers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace game {

void FishAI::DeclareFields(engine::Fields<FishAI>& f) {
  f("DestroyEffect", &FishAI::DestroyEffect);
  f("deadSound", &FishAI::deadSound);
  f("deadSoundVolume", &FishAI::deadSoundVolume);
}

void FishAI::TakeDamage(int32_t, engine::vec2, engine::SceneObject*, engine::vec3) {
  if (isDead_ || object().IsDestroyed()) return;
  isDead_ = true;
  if (DestroyEffect) engine::Clone(*DestroyEffect, transform().position(), transform().rotation());
  SoundManager::PlaySfx(deadSound, deadSoundVolume);
  DropItem(object());
  // Colliders go off before the destroy request, so the dead fish does not stay in contact with
  // anything.
  SwitchOffColliders(object());
  engine::Destroy(object());
}

}  // namespace game
