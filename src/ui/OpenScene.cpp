/*
 * Marks test play, reports the chosen mode, then loads the scene through the menu, or directly
 * when there is no menu.
 */
#include "ui/OpenScene.h"

#include "core/AnalyticsEvents.h"
#include "core/GlobalValue.h"
#include "core/SceneRequests.h"
#include "ui/MainMenuHomeScene.h"

namespace game {

void OpenScene::Open() {
  GlobalValue::levelPlaying = -1;
  // Any scene name other than kSkillPractice is reported as enemy practice.
  if (AnalyticsEvents* a = AnalyticsEvents::Instance.get())
    a->ButtonEvent(sceneName == kSkillPractice ? "Practise_Skill_Mode" : "Practise_Enemy_Mode");
  if (MainMenuHomeScene* home = MainMenuHomeScene::Instance.get())
    home->LoadScene(sceneName);
  else
    SceneRequests::LoadByName(sceneName, true);
}

}  // namespace game
