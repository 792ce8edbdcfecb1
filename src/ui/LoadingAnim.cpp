/*
 * Runs the countdown as a routine that raises loadVal, while the physics step eases the slider
 * towards loadVal and writes the caption from it. The countdown and EndBootFromRemote both finish
 * through EndBoot, where ended_ lets only the first of them through. loadVal is the shared target,
 * so filling the bar means raising it, not just setting the widgets.
 */
#include "ui/LoadingAnim.h"

#include <algorithm>
#include <cmath>

#include "core/AnalyticsEvents.h"
#include "core/RemoteConfigManager.h"
#include "core/SceneRequests.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "player/DartButtonManager.h"

namespace game {

engine::Ref<LoadingAnim> LoadingAnim::instance;

namespace {

bool NetworkThere() {
  RemoteConfigManager* m = RemoteConfigManager::Instance.get();
  return m && m->NetworkAvailabilty();
}

bool PopupOpen() {
  RemoteConfigManager* m = RemoteConfigManager::Instance.get();
  return m && m->isPopup;
}

}  // namespace

void LoadingAnim::DeclareFields(engine::Fields<LoadingAnim>& f) {
  f("progressTxt", &LoadingAnim::progressTxt);
  f("loadingSlider", &LoadingAnim::loadingSlider);
  f("loadVal", &LoadingAnim::loadVal);
  f("loadTime", &LoadingAnim::loadTime);
}

void LoadingAnim::OnCreate() {
  if (!instance) instance = this;
}

void LoadingAnim::OnFirstFrame() {
  StartRoutine(LoadingScreen(loadTime));
}

std::string LoadingAnim::PercentText(float value) {
  return std::to_string(std::min(static_cast<int>(std::lround(value * 100.0f)), 100)) + "%";
}

void LoadingAnim::OnPhysicsStep() {
  if (engine::Slider* s = loadingSlider.get()) {
    float t = engine::Time::fixedDeltaTime() * 2.2f;
    s->SetValue(s->value + (loadVal - s->value) * t);
  }
  if (engine::Text* t = progressTxt.get()) t->SetText(PercentText(loadVal));
}

engine::Routine LoadingAnim::LoadingScreen(int tempload) {
  // Each pass is one countdown step; a pass after a wait stands for a fresh countdown routine.
  while (true) {
    // With loadTime 3 the passes leave tempload at 2, 1 and 0 and loadVal near 0.42, 0.83 and
    // 1.25, which the caption shows as 42%, 83% and 100%. With no network or an open popup neither
    // moves, and the routine tries again a second later.
    if (tempload >= 1 && NetworkThere() && !PopupOpen()) {
      --tempload;
      loadVal += 1.25f / static_cast<float>(loadTime);
    }
    if (tempload > 1) {
      co_await engine::WaitSeconds(1.0f);
      continue;
    }
    if (DartButtonManager* darts = DartButtonManager::Instance.get()) darts->object().SetActive(false);
    if (tempload <= 0 && NetworkThere() && !PopupOpen()) {
      if (engine::Text* t = progressTxt.get()) t->SetText("100%");
      EndBoot();
    }
    co_await engine::WaitSeconds(1.0f);
    if (tempload < 1) co_return;
  }
}

bool LoadingAnim::EndBootFromRemote() {
  if (!EndBoot()) return false;
  if (engine::Slider* s = loadingSlider.get()) s->SetValue(1.0f);
  // The next physics step rewrites the caption from loadVal, so a value left below 1 would replace
  // the "100%" set here.
  loadVal = 1.25f;
  if (engine::Text* t = progressTxt.get()) t->SetText("100%");
  return true;
}

bool LoadingAnim::EndBoot() {
  if (ended_ || instance.get() != this || IsDestroyed() ||
      engine::SceneManager::Get().activeBuildIndex() != kBootScene)
    return false;
  ended_ = true;
  auto& store = engine::SettingsStore::Instance();
  const int opened = store.GetInt(kGameOpenKey, 0) + 1;
  store.SetInt(kGameOpenKey, opened);
  if (AnalyticsEvents* a = AnalyticsEvents::Instance.get()) a->SessionCount(opened);
  SceneRequests::LoadByIndex(kMainMenuScene);
  return true;
}

}  // namespace game
