/*
 * Turns the pages of the level map and keeps the strip, the arrows and the dots in step. Opening
 * the map jumps straight to the page of the highest level, while Next and Pre run TurnPage, which
 * moves the strip behind a black screen. currentPos (from 0) and newPosX describe the same page
 * and have to change together; SetMapPosition and SetDots then carry them to the screen.
 * allowPressButton blocks a second turn while one is running.
 */
#include "ui/MapControllerUI.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/AnalyticsEvents.h"
#include "core/GlobalValue.h"
#include "core/SceneRequests.h"
#include "core/SoundManager.h"
#include "ui/BlackScreenSprite.h"

namespace game {

void MapControllerUI::DeclareFields(engine::Fields<MapControllerUI>& f) {
  f("BlockLevel", &MapControllerUI::BlockLevel);
  f("howManyBlocks", &MapControllerUI::howManyBlocks);
  f("step", &MapControllerUI::step);
  f("levelPerBlock", &MapControllerUI::levelPerBlock);
  f("Dots", &MapControllerUI::Dots);
  f("newPosX", &MapControllerUI::newPosX);
  f("currentPos", &MapControllerUI::currentPos);
  f("music", &MapControllerUI::music);
  f("btnNext", &MapControllerUI::btnNext);
  f("btnPre", &MapControllerUI::btnPre);
  f("allowPressButton", &MapControllerUI::allowPressButton);
}

void MapControllerUI::DeclareMethods(engine::Methods<MapControllerUI>& m) {
  m("Next", &MapControllerUI::Next);
  m("Pre", &MapControllerUI::Pre);
  m("SetCurrentWorld", &MapControllerUI::SetCurrentWorld);
  m("UnlockAllLevels", &MapControllerUI::UnlockAllLevels);
}

// With 10 levels a page and 3 pages, level 10 opens page 1, level 11 page 2, and level 35 would be
// page 4 but is held at 3.
int MapControllerUI::OpeningPage(int highestLevel, int perBlock, int blocks) {
  // Levels 1..perBlock are page 1: the page of level H is (H - 1) / perBlock + 1.
  if (perBlock <= 0 || blocks <= 0) return 1;
  const int page = (std::max(highestLevel, 1) - 1) / perBlock + 1;
  return std::clamp(page, 1, blocks);
}

// Three pages at a step of 720 give -1440, the position of the last page. With one page or none
// the strip has nowhere to go and the limit is 0.
float MapControllerUI::MinPosX() const {
  return -step * static_cast<float>(std::max(howManyBlocks - 1, 0));
}

void MapControllerUI::OnEnable() {
  SoundManager::PlayMusic(music, true);
  // A turn cut short by the map being closed does not leave the pager stuck.
  allowPressButton = true;
  SetCurrentWorld(OpeningPage(GlobalValue::LevelHighest(), levelPerBlock, howManyBlocks));
}

// The map's own music ends with the map, and the sound manager's game music takes over again.
void MapControllerUI::OnDisable() {
  if (SoundManager* s = SoundManager::Instance.get()) SoundManager::PlayMusic(s->musicsGame, true);
}

void MapControllerUI::SetCurrentWorld(int world) {
  // Pages are numbered from 1 for callers and from 0 in currentPos. A number out of range shows
  // the nearest page.
  currentPos = std::clamp(world, 1, std::max(howManyBlocks, 1)) - 1;
  newPosX = std::clamp(-step * static_cast<float>(world - 1), MinPosX(), 0.0f);
  SetMapPosition();
  SetDots();
}

void MapControllerUI::SetMapPosition() {
  if (engine::RectTransform* r = BlockLevel.get()) r->anchoredPosition.x = newPosX;
}

void MapControllerUI::SetDots() {
  if (engine::Button* b = btnNext.get()) b->interactable = currentPos < howManyBlocks - 1;
  if (engine::Button* b = btnPre.get()) b->interactable = currentPos > 0;
  // The dot of the page shown is lit, the others dimmed.
  for (size_t i = 0; i < Dots.size(); ++i)
    if (engine::Image* d = Dots[i].get()) d->color.a = static_cast<int>(i) == currentPos ? 1.0f : 0.35f;
}

void MapControllerUI::Next() {
  if (!allowPressButton) return;
  StartRoutine(TurnPage(+1));
  if (AnalyticsEvents* a = AnalyticsEvents::Instance.get()) a->ButtonEvent("Map_Next");
}

void MapControllerUI::Pre() {
  if (!allowPressButton) return;
  StartRoutine(TurnPage(-1));
  if (AnalyticsEvents* a = AnalyticsEvents::Instance.get()) a->ButtonEvent("Map_Previous");
}

// The page state changes before the wait, but the strip itself moves after it, when the black
// screen has had its 0.1 seconds to cover the jump.
engine::Routine MapControllerUI::TurnPage(int direction) {
  allowPressButton = false;
  SoundManager::Click();
  // At the end of the strip the turn stops before currentPos changes, and the buttons are freed
  // again. The exact comparison relies on the clamp, which returns the limit itself once it is
  // reached or passed.
  const float edge = direction > 0 ? MinPosX() : 0.0f;
  if (newPosX == edge) {
    allowPressButton = true;
    co_return;
  }
  currentPos += direction;
  newPosX = std::clamp(newPosX - direction * step, MinPosX(), 0.0f);
  BlackScreenSprite* black = BlackScreenSprite::instance.get();
  if (black) black->Show(0.1f);
  co_await engine::WaitSeconds(0.1f);
  SetMapPosition();
  // The black screen is looked up again because it may have gone during the wait.
  if ((black = BlackScreenSprite::instance.get())) black->Hide(0.1f);
  SetDots();
  allowPressButton = true;
}

void MapControllerUI::UnlockAllLevels() {
  // The sum is made in 64 bits and capped, so a highest level near INT_MAX does not overflow.
  const int64_t raised = static_cast<int64_t>(GlobalValue::LevelHighest()) + 1000;
  GlobalValue::SetLevelHighest(static_cast<int>(std::min<int64_t>(raised, INT_MAX)));
  SceneRequests::ReloadActive();
  SoundManager::Click();
}

}  // namespace game
