/*
 * Fills the panel each time it is enabled, saves the scroll tier the run reached and reports the
 * failed level; TryAgain then leaves the restart to the game manager.
 */
#include "ui/Menu_Gameover.h"

#include <string>

#include "core/AnalyticsEvents.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelMapType.h"
#include "engine/ui/Text.h"
#include "ui/Menu_Gamefinish.h"

namespace game {

void Menu_Gameover::OnEnable() {
  // The panel names the attempt that just ended; the stored counter already holds the next one.
  GameManager* gm = GameManager::Instance.get();
  // Without a game manager, or with a lastAttempt of 0 or below, the stored counter is shown as it
  // is.
  const int attempt = gm && gm->lastAttempt > 0 ? gm->lastAttempt : GlobalValue::Attempt();
  if (engine::Text* t = attemptTxt.get()) t->SetText(std::to_string(attempt));
  LevelMapType* level = LevelMapType::Instance.get();
  if (!level || level->levelType == LEVELTYPE::Normal) {
    int tier = Menu_Gamefinish::ScrollTier();
    // A tier of 0 is not stored, so a run without scrolls leaves the saved value alone.
    if (tier > 0) GlobalValue::SetmapCollect(tier);
  }
  if (AnalyticsEvents* a = AnalyticsEvents::Instance.get()) a->LevelFailedEvent(GlobalValue::levelPlaying);
}

void Menu_Gameover::TryAgain() {
  if (AnalyticsEvents* a = AnalyticsEvents::Instance.get()) a->ButtonEvent("Retry_Level");
  if (GameManager* gm = GameManager::Instance.get()) gm->ResetLevel();
}

}  // namespace game
