#pragma once
// One group of an ambush: the enemies that wake together.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

struct GroupMiniEnemy {
  std::vector<engine::Ref<engine::SceneObject>> miniGroup;

  static void DeclareFields(engine::Fields<GroupMiniEnemy>& f) { f("miniGroup", &GroupMiniEnemy::miniGroup); }
};

}  // namespace game
