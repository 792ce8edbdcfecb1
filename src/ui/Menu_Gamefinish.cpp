/*
 * Plays the end-of-level rating as one routine, started on the first frame. Rating sets up the
 * panel for a boss or a scroll level, then reveals one mark per collected scroll, storing each as
 * it appears. ScrollTier supplies the number of marks from the scrolls recorded for the level.
 */
#include "ui/Menu_Gamefinish.h"

#include <climits>
#include <string>

#include "core/GlobalValue.h"
#include "core/LevelManager.h"
#include "core/LevelMapType.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
// An unset reference is skipped, so a panel may leave out any of its parts.
void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* p = o.get()) p->SetActive(shown);
}
}  // namespace

void Menu_Gamefinish::DeclareFields(engine::Fields<Menu_Gamefinish>& f) {
  f("Buttons", &Menu_Gamefinish::Buttons);
  f("Next", &Menu_Gamefinish::Next);
  f("ScrollHolder", &Menu_Gamefinish::ScrollHolder);
  f("BossHolder", &Menu_Gamefinish::BossHolder);
  f("scroll1", &Menu_Gamefinish::scroll1);
  f("scroll2", &Menu_Gamefinish::scroll2);
  f("scroll3", &Menu_Gamefinish::scroll3);
  f("soundScroll1", &Menu_Gamefinish::soundScroll1);
  f("soundScroll2", &Menu_Gamefinish::soundScroll2);
  f("soundScroll3", &Menu_Gamefinish::soundScroll3);
  f("attemptTxt", &Menu_Gamefinish::attemptTxt);
}

// Counts scrolls without regard to which they are: 1 and 3 collected give 2, the same as 1 and 2.
int Menu_Gamefinish::ScrollTier() {
  int n = 0;
  for (int id = 1; id <= 3; ++id) n += GlobalValue::IsScrollLevelAte(id) ? 1 : 0;
  return n;
}

void Menu_Gamefinish::OnCreate() {
  Show(Buttons, false);
}

void Menu_Gamefinish::OnFirstFrame() {
  StartRoutine(Rating());
}

engine::Routine Menu_Gamefinish::Rating() {
  int attempt = GlobalValue::Attempt();
  // A stored attempt count of 0 is shown as 1.
  if (engine::Text* t = attemptTxt.get()) t->SetText(std::to_string(attempt == 0 ? 1 : attempt));
  LevelMapType* level = LevelMapType::Instance.get();
  bool boss = level && level->levelType == LEVELTYPE::BossFight;
  Show(ScrollHolder, !boss);
  Show(BossHolder, boss);
  // Shown before the first wait, so the buttons are there while the marks are still appearing.
  Show(Buttons, true);
  // After the last level there is no next one to go on to.
  if (LevelManager::NextLevelAfter(GlobalValue::levelPlaying) == 0) Show(Next, false);
  Show(scroll1, false);
  Show(scroll2, false);
  Show(scroll3, false);
  co_await engine::WaitSeconds(0.5f);

  // A boss level ends here, so it shows no marks and stores no rating.
  if (boss) {
    co_await engine::WaitSeconds(2.0f);
    Show(Buttons, true);
    co_return;
  }

  // One mark per collected scroll, whichever they are: the rating stops at the first tier missing.
  const int tier = ScrollTier();
  const engine::Ref<engine::SceneObject>* marks[] = {&scroll1, &scroll2, &scroll3};
  const Clip* sounds[] = {&soundScroll1, &soundScroll2, &soundScroll3};
  // With a tier of 2 this stores 1 and then 2, a second apart, and the third mark stays hidden.
  // The stored number is the rank of the mark, not the ID of a scroll.
  for (int i = 0; i < tier; ++i) {
    GlobalValue::SetmapCollect(i + 1);
    Show(*marks[i], true);
    SoundManager::PlaySfx(*sounds[i]);
    co_await engine::WaitSeconds(1.0f);
  }
  Show(Buttons, true);
}

}  // namespace game
