/*
 * Draws the level's HUD from values held elsewhere, by two routes. OnFrame polls the score, coins,
 * darts and owned lives, so those texts need no notice of a change, while the life icons are
 * redrawn only when updateLifes is called. Scroll slots are filled through ScrollCollectAnim,
 * which also records them in the isScroll flags. Those flags let OnEnable and ReplayFilledSlots
 * restore the slots after the panel has been switched off and on.
 */
#include "ui/Menu_GUI.h"

#include <cmath>
#include <cstdio>

#include "core/DefaultValue.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelMapType.h"
#include "core/RemoteConfigManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

engine::Ref<Menu_GUI> Menu_GUI::Instance;

void Menu_GUI::DeclareFields(engine::Fields<Menu_GUI>& f) {
  f("lifes", &Menu_GUI::lifes);
  f("scoreText", &Menu_GUI::scoreText);
  f("bulletText", &Menu_GUI::bulletText);
  f("coinText", &Menu_GUI::coinText);
  f("liveTxt", &Menu_GUI::liveTxt);
  f("scrollGroup", &Menu_GUI::scrollGroup);
  f("scroll1Lives", &Menu_GUI::scroll1Lives);
  f("scroll2Lives", &Menu_GUI::scroll2Lives);
  f("scroll3Lives", &Menu_GUI::scroll3Lives);
  f("scroll1Coins", &Menu_GUI::scroll1Coins);
  f("scroll2Coins", &Menu_GUI::scroll2Coins);
  f("scroll3Coins", &Menu_GUI::scroll3Coins);
  f("scroll1Anim", &Menu_GUI::scroll1Anim);
  f("scroll2Anim", &Menu_GUI::scroll2Anim);
  f("scroll3Anim", &Menu_GUI::scroll3Anim);
  f("firstPlay", &Menu_GUI::firstPlay);
}

void Menu_GUI::DeclareMethods(engine::Methods<Menu_GUI>& m) {
  m("updateLifes", &Menu_GUI::updateLifes);
}

// 42 gives "0000042". A minus sign takes one of the seven places, and a longer number is printed
// in full; the buffer has room for any int.
std::string Menu_GUI::ScoreFormat(int point) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%07d", point);
  return buf;
}

// The value is rounded, not cut: 12.6 gives "13". Infinity and NaN show as 0, and the largest
// float has 39 digits, which fits the buffer.
std::string Menu_GUI::CoinFormat(float coins) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.0f", std::isfinite(coins) ? static_cast<double>(coins) : 0.0);
  return buf;
}

void Menu_GUI::OnCreate() {
  Instance = this;
}

// firstPlay is cleared last. Until then OnEnable returns at once, so the first filling of the
// slots is done here and not by a replay.
void Menu_GUI::OnFirstFrame() {
  if (DefaultValue* d = DefaultValue::Instance.get())
    if (engine::Text* t = bulletText.get()) t->SetEnabled(!d->defaultBulletMax);
  if (LevelMapType* level = LevelMapType::Instance.get(); level && level->levelType == LEVELTYPE::BossFight)
    if (engine::SceneObject* g = scrollGroup.get()) g->SetActive(false);
  // Scrolls collected in an earlier run fill their slots when the HUD first shows (at play start),
  // also those whose scroll only comes out of a block later on.
  if (DefaultValue::Instance)
    for (int id = 1; id <= 3; ++id)
      if (GlobalValue::IsScrollLevelAte(id)) ScrollCollectAnim(id, true);
  updateLifes();
  firstPlay = false;
}

void Menu_GUI::OnEnable() {
  if (firstPlay) return;
  // The slot animators start over with the panel; they take the trigger once they are running
  // again, which is after this object's own components.
  replayPending_ = true;
  updateLifes();
}

// Clearing the flag first gives one replay per enabling. The trigger is "isCollected", not
// "collect", so a slot filled earlier does not play its collecting animation again.
void Menu_GUI::ReplayFilledSlots() {
  replayPending_ = false;
  const bool filled[] = {isScroll1Collected, isScroll2Colltected, isScroll3Collected};
  engine::Animator* anims[] = {scroll1Anim.get(), scroll2Anim.get(), scroll3Anim.get()};
  for (int i = 0; i < 3; ++i)
    if (filled[i] && anims[i]) anims[i]->SetTrigger("isCollected");
}

// Icon 0 stands for the life being played, which is why the colour test is <= and the visibility
// test is <. With 3 owned and 1 spare, icons 0 and 1 are white, icon 2 is grey and any further
// ones are hidden. Without a GameManager spare is 0, so only icon 0 is white.
void Menu_GUI::updateLifes() {
  const int owned = GlobalValue::SaveLives();
  GameManager* gm = GameManager::Instance.get();
  const int spare = gm ? gm->gameLifes : 0;
  for (size_t i = 0; i < lifes.size(); ++i) {
    engine::Image* icon = lifes[i].get();
    // Empty entries are skipped but keep their index, so the icons after them still stand for the
    // same lives.
    if (!icon) continue;
    const int n = static_cast<int>(i);
    icon->object().SetActive(n < owned);
    icon->color = n <= spare ? kLifeOn : kLifeUsed;
  }
}

void Menu_GUI::OnFrame() {
  if (replayPending_) ReplayFilledSlots();
  GameManager* gm = GameManager::Instance.get();
  if (engine::Text* t = scoreText.get()) t->SetText(ScoreFormat(gm ? gm->Point : 0));
  if (engine::Text* t = coinText.get()) t->SetText(CoinFormat(GlobalValue::SavedCoins()));
  if (engine::Text* t = bulletText.get()) {
    const int darts = GlobalValue::Bullets(), limit = GlobalValue::getDartLimited();
    t->SetText(std::to_string(darts) + "/" + std::to_string(limit));
    // Red marks a full dart supply, when the count equals the limit; any other count is white.
    t->color = darts == limit ? engine::Color::Red() : engine::Color::White();
  }
  if (engine::Text* t = liveTxt.get()) t->SetText(std::to_string(GlobalValue::SaveLives()) + " Lives");
}

void Menu_GUI::ScrollCollectAnim(int ID, bool noAnimation) {
  if (ID < 1 || ID > 3) return;
  engine::Animator* anims[] = {scroll1Anim.get(), scroll2Anim.get(), scroll3Anim.get()};
  engine::Text* livesCaptions[] = {scroll1Lives.get(), scroll2Lives.get(), scroll3Lives.get()};
  engine::Text* coinCaptions[] = {scroll1Coins.get(), scroll2Coins.get(), scroll3Coins.get()};
  // Pointers to the members, so that the slot's flag can be set by index. It is set even when the
  // slot has no animator or captions.
  bool* filled[] = {&isScroll1Collected, &isScroll2Colltected, &isScroll3Collected};
  const int i = ID - 1;
  // Slot 2 uses index 1 in all four arrays, so their order must stay the same.
  if (anims[i]) anims[i]->SetTrigger(noAnimation ? "isCollected" : "collect");
  if (livesCaptions[i]) livesCaptions[i]->SetText("+ 1 Life");
  if (coinCaptions[i])
    coinCaptions[i]->SetText("+ " + std::to_string(RemoteConfigManager::Document().MapCollect_CoinsReward) +
                             " Coins");
  *filled[i] = true;
}

}  // namespace game
