/*
 * Creates the drops of its owner when SpawnItem is called. The random part makes spawnNumber
 * separate rolls; the forced part adds forceSpawnObj and one pick from its own list, with no roll.
 * The two parts have their own switches and can both act in one call. Items go through Drop, which
 * hands spawnForce to the copy, while forceSpawnObj is only cloned.
 */
#include "level/EnemySpawnItem.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "level/ItemType.h"

namespace game {

void EnemySpawnItem::DeclareFields(engine::Fields<EnemySpawnItem>& f) {
  f("useSpawn", &EnemySpawnItem::useSpawn);
  f("spawnNumber", &EnemySpawnItem::spawnNumber);
  f("chanceSpawn", &EnemySpawnItem::chanceSpawn);
  f("randomChanceItem", &EnemySpawnItem::randomChanceItem);
  f("useForceSpawnItem", &EnemySpawnItem::useForceSpawnItem);
  f("forceSpawnRandomItem", &EnemySpawnItem::forceSpawnRandomItem);
  f("forceSpawnObj", &EnemySpawnItem::forceSpawnObj);
  f("sound", &EnemySpawnItem::sound);
  f("localOffset", &EnemySpawnItem::localOffset);
  f("spawnForce", &EnemySpawnItem::spawnForce);
}

engine::vec3 EnemySpawnItem::DropPosition() const {
  return transform().position() + engine::vec3(localOffset, 0.0f);
}

void EnemySpawnItem::Drop(const engine::Ref<ItemType>& entry) {
  ItemType* item = entry.get();
  // An empty slot in a list uses up its pick and drops nothing.
  if (!item) return;
  engine::SceneObject& copy = engine::Clone(item->object(), DropPosition(), engine::quat(1, 0, 0, 0));
  if (ItemType* dropped = copy.Get<ItemType>()) dropped->Init(true, spawnForce);
}

void EnemySpawnItem::SpawnItem() {
  if (!useSpawn && !useForceSpawnItem) return;
  if (useSpawn) {
    for (int i = 0; i < spawnNumber; ++i) {
      if (randomChanceItem.empty()) continue;
      // With chanceSpawn 0.5, a roll of 0.3 drops an item and 0.5 or 0.8 does not.
      if (engine::Random::Value() >= chanceSpawn) continue;
      const int pick = engine::Random::Range(0, static_cast<int>(randomChanceItem.size()));
      Drop(randomChanceItem[static_cast<size_t>(pick)]);
    }
  }
  if (useForceSpawnItem) {
    if (engine::SceneObject* extra = forceSpawnObj.get())
      engine::Clone(*extra, DropPosition(), engine::quat(1, 0, 0, 0));
    if (!forceSpawnRandomItem.empty()) {
      const int pick = engine::Random::Range(0, static_cast<int>(forceSpawnRandomItem.size()));
      Drop(forceSpawnRandomItem[static_cast<size_t>(pick)]);
    }
  }
  // Plays even if every roll failed, as long as one switch is on.
  SoundManager::PlaySfx(sound);
}

}  // namespace game
