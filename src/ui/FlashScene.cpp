/*
 * Waits out the delay in a routine, then polls the scene load once per frame for the slider; a
 * null load ends the routine at once.
 */
#include "ui/FlashScene.h"

#include "engine/app/SceneManager.h"
#include "ui/MenuManager.h"

namespace game {

void FlashScene::OnFirstFrame() {
  StartRoutine(LoadCo());
}

engine::Routine FlashScene::LoadCo() {
  co_await engine::WaitSeconds(delay);
  std::shared_ptr<engine::AsyncSceneLoad> op = engine::SceneManager::Get().LoadSceneAsync(sceneLoad);
  while (op && !op->isDone()) {
    if (engine::Slider* s = slider.get()) s->SetValue(MenuManager::LoadProgress(op->progress()));
    co_await engine::NextFrame();
  }
}

}  // namespace game
