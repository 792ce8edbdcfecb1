/*
 * Dies from a single hit whatever its damage: it plays its effects, drops its item and destroys
 * its object.
 */
#include "enemies/MonsterUpDown.h"

#include "enemies/EnemyKindHelpers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace game {

void MonsterUpDown::DeclareFields(engine::Fields<MonsterUpDown>& f) {
  f("destroyFX", &MonsterUpDown::destroyFX);
  f("deadSound", &MonsterUpDown::deadSound);
}

void MonsterUpDown::TakeDamage(int32_t, engine::vec2, engine::SceneObject*, engine::vec3) {
  if (isDead_ || object().IsDestroyed()) return;
  // Set before anything else, so a further hit cannot repeat the effects or the drop.
  isDead_ = true;
  if (destroyFX) engine::Clone(*destroyFX, transform().position(), transform().rotation());
  SoundManager::PlaySfx(deadSound);
  DropItem(object());
  SwitchOffColliders(object());
  engine::Destroy(object());
}

}  // namespace game
