/*
 * Sets up one level button of the map and starts its level. The first frame compares the button's
 * number with the highest level unlocked and chooses the marks, and CheckStars then lights the
 * scroll marks. LoadScene repeats the playable test, gives the starting darts once, records the
 * level number and hands the scene name to the menu's loader, or to the scene requests when there
 * is no menu. The number must be recorded before the load, because the levels without a scene of
 * their own share the scene "Playing".
 */
#include "ui/MainMenu_Level.h"

#include <climits>

#include "core/AnalyticsEvents.h"
#include "core/DefaultValue.h"
#include "core/GlobalValue.h"
#include "core/LevelManager.h"
#include "core/SceneRequests.h"
#include "engine/anim/Animator.h"
#include "engine/app/SettingsStore.h"
#include "engine/data/ProjectSettings.h"
#include "engine/ui/Button.h"
#include "ui/GameMode.h"
#include "ui/MainMenuHomeScene.h"

namespace game {

namespace {
void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* p = o.get()) p->SetActive(shown);
}
}  // namespace

void MainMenu_Level::DeclareFields(engine::Fields<MainMenu_Level>& f) {
  f("loadSceneManual", &MainMenu_Level::loadSceneManual);
  f("loadSceneManualName", &MainMenu_Level::loadSceneManualName);
  f("levelNumber", &MainMenu_Level::levelNumber);
  f("imgLock", &MainMenu_Level::imgLock);
  f("imgOpen", &MainMenu_Level::imgOpen);
  f("imgPass", &MainMenu_Level::imgPass);
  f("imgSoon", &MainMenu_Level::imgSoon);
  f("TextLevel", &MainMenu_Level::TextLevel);
  f("disableStarGroup", &MainMenu_Level::disableStarGroup);
  f("StarGroup", &MainMenu_Level::StarGroup);
  f("Star1", &MainMenu_Level::Star1);
  f("Star2", &MainMenu_Level::Star2);
  f("Star3", &MainMenu_Level::Star3);
}

void MainMenu_Level::DeclareMethods(engine::Methods<MainMenu_Level>& m) {
  m("LoadScene", &MainMenu_Level::LoadScene);
  m("CheckStars", &MainMenu_Level::CheckStars);
}

// A button with its own scene has content when the project settings know that scene by name;
// levelNumber is not looked at in that case.
bool MainMenu_Level::HasContent() const {
  if (loadSceneManual) return engine::ProjectSettings::Get().SceneByName(loadSceneManualName) != nullptr;
  return LevelManager::HasLevelContent(levelNumber);
}

bool MainMenu_Level::IsPlayable() const {
  return levelNumber <= GlobalValue::LevelHighest() && HasContent();
}

void MainMenu_Level::OnFirstFrame() {
  const int highest = GlobalValue::LevelHighest();
  const bool content = HasContent();
  // The same test as IsPlayable, on values that are needed again below. With 5 as the highest
  // level and content behind each button, level 4 shows the passed mark, 5 the animated current
  // mark and 6 the lock.
  const bool playable = levelNumber <= highest && content;
  SetShown(imgLock, false);
  SetShown(imgOpen, false);
  SetShown(imgPass, false);
  SetShown(imgSoon, !content);
  if (auto* anim = object().Get<engine::Animator>()) anim->SetEnabled(playable && levelNumber == highest);
  if (auto* b = object().Get<engine::Button>()) b->interactable = playable;
  engine::Text* number = TextLevel.get();
  if (!playable) {
    if (number) number->object().SetActive(false);
    SetShown(imgLock, true);
    SetShown(StarGroup, false);
  } else {
    if (number) {
      number->object().SetActive(true);
      number->SetText(std::to_string(levelNumber));
    }
    SetShown(StarGroup, !disableStarGroup);
    SetShown(imgOpen, levelNumber == highest);
    SetShown(imgPass, levelNumber < highest);
  }
  if (highest >= 40) GlobalValue::SetAttempt(1);
  // CheckStars decides on the star group afresh and may switch it on, so the hiding for a locked
  // button has to be repeated after it.
  CheckStars();
  // A locked button keeps its scroll marks hidden.
  if (!playable) SetShown(StarGroup, false);
}

// Star n is lit when scroll n of this level has been taken. With scroll 2 alone, Star2 is on and
// the group is shown; with none, the group is hidden. When disableStarGroup is set, the stars are
// still switched but the group is left as it was.
void MainMenu_Level::CheckStars() {
  const engine::Ref<engine::SceneObject>* stars[] = {&Star1, &Star2, &Star3};
  for (int n = 1; n <= 3; ++n) SetShown(*stars[n - 1], GlobalValue::IsScrollLevelAte(levelNumber, n));
  if (disableStarGroup) return;
  // A lit star is one switched on; whether the group itself is shown at this moment does not
  // matter, so a group hidden earlier comes back once a star is lit.
  bool any = false;
  for (auto* s : stars)
    if (engine::SceneObject* o = s->get(); o && o->activeSelf()) any = true;
  SetShown(StarGroup, any);
}

void MainMenu_Level::LoadScene() {
  if (!IsPlayable()) return;
  // The stored flag lets this run on the first level start and not again. Unlimited darts are
  // stored as INT_MAX.
  if (!GlobalValue::isSetDefaultValue()) {
    GlobalValue::SetisSetDefaultValue(true);
    // The starting darts, unless the player already has a count of their own.
    DefaultValue* d = DefaultValue::Instance.get();
    if (d && !engine::SettingsStore::Instance().HasKey("Bullets"))
      GlobalValue::SetBullets(d->defaultBulletMax ? INT_MAX : d->defaultBullet);
  }
  // Clears the mark that MenuManager::HomeScene sets when a level returns to the menu.
  if (GameMode* mode = GameMode::Instance.get()) mode->isHomeMap = false;
  GlobalValue::levelPlaying = levelNumber;
  if (AnalyticsEvents* a = AnalyticsEvents::Instance.get()) a->LevelStartEvent(levelNumber);
  const std::string scene = loadSceneManual ? loadSceneManualName : "Playing";
  if (MainMenuHomeScene* home = MainMenuHomeScene::Instance.get())
    home->LoadScene(scene);
  else
    SceneRequests::LoadByName(scene, true);
}

}  // namespace game
