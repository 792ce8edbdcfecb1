#pragma once
// The drop table of an enemy or a box: random rolls from one list, a guaranteed drop from another
// and an extra object, all created above the owner and thrown up as dropped items.
#include <vector>

#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class ItemType;

class EnemySpawnItem : public engine::Component {
 public:
  bool useSpawn = true;
  int spawnNumber = 1;
  float chanceSpawn = 0.5f;
  std::vector<engine::Ref<ItemType>> randomChanceItem;
  bool useForceSpawnItem = true;
  std::vector<engine::Ref<ItemType>> forceSpawnRandomItem;
  engine::Ref<engine::SceneObject> forceSpawnObj;
  Clip sound;
  engine::vec2 localOffset{0.0f, 1.0f};
  engine::vec2 spawnForce{0.0f, 3.0f};

  static void DeclareFields(engine::Fields<EnemySpawnItem>& f);
  static void DeclareMethods(engine::Methods<EnemySpawnItem>& m) {
    m("SpawnItem", &EnemySpawnItem::SpawnItem);
  }

  // Rolls and drops; called when the owner dies or breaks.
  void SpawnItem();

 private:
  engine::vec3 DropPosition() const;
  void Drop(const engine::Ref<ItemType>& entry);
};

}  // namespace game
