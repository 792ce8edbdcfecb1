#include "ui/MainMenu_World.h"

#include "core/GlobalValue.h"
#include "engine/app/SettingsStore.h"
#include "engine/ui/Button.h"

namespace game {

void MainMenu_World::OnFirstFrame() {
  const int reached = engine::SettingsStore::Instance().GetInt(GlobalValue::WorldReached, 1);
  const bool locked = worldNumber > reached;
  if (engine::SceneObject* l = Locked.get()) l->SetActive(locked);
  if (locked)
    if (auto* b = object().Get<engine::Button>()) b->interactable = false;
}

}  // namespace game
