/*
 * Locks a world button on its first frame when its number lies beyond the world reached.
 */
#include "ui/MainMenu_World.h"

#include <algorithm>

#include "core/GlobalValue.h"
#include "engine/app/SettingsStore.h"
#include "engine/ui/Button.h"

namespace game {

// With 10 levels per world, level 10 gives 9 / 10 + 1 = 1 and level 11 gives 2. A highest level
// below 1 counts as 1.
int MainMenu_World::Reached(int stored, int highestLevel, int perWorld) {
  const int byLevels = perWorld > 0 ? (std::max(highestLevel, 1) - 1) / perWorld + 1 : 1;
  return std::max(stored, byLevels);
}

void MainMenu_World::OnFirstFrame() {
  const int reached = Reached(engine::SettingsStore::Instance().GetInt(GlobalValue::WorldReached, 1),
                              GlobalValue::LevelHighest(), levelsPerWorld);
  const bool locked = worldNumber > reached;
  if (engine::SceneObject* l = Locked.get()) l->SetActive(locked);
  if (locked)
    if (auto* b = object().Get<engine::Button>()) b->interactable = false;
}

}  // namespace game
