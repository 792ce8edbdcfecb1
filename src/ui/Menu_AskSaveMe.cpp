/*
 * Decides on enabling whether play resumes straight away or the player must first accept an offer.
 * OnEnable either spends a spare life and continues, or freezes game time and sets waiting_, which
 * lets OnFrame run the countdown down to game over. The button handlers work while that wait goes
 * on: Continue ends it, and SaveByCoin reaches Continue once the coins are paid. Both ways out of
 * the wait clear waiting_ and set the time scale back to 1.
 */
#include "ui/Menu_AskSaveMe.h"

#include <algorithm>
#include <string>

#include "core/AnalyticsEvents.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/IAds.h"
#include "core/IHud.h"
#include "core/LevelMapType.h"
#include "core/RemoteConfigManager.h"
#include "core/SoundManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/IRewardedVideo.h"
#include "ui/MenuManager.h"
#include "ui/NamedParts.h"

namespace game {

engine::Ref<Menu_AskSaveMe> Menu_AskSaveMe::Instance;

namespace {
constexpr float kReferenceFrame = 1.0f / 60.0f;
}

// waiting_ is not listed here because OnEnable sets it afresh on both of its paths.
void Menu_AskSaveMe::DeclareFields(engine::Fields<Menu_AskSaveMe>& f) {
  f("coinCostTxt", &Menu_AskSaveMe::coinCostTxt);
  f("timerTxt", &Menu_AskSaveMe::timerTxt);
  f("livesTxt", &Menu_AskSaveMe::livesTxt);
  f("timerImage", &Menu_AskSaveMe::timerImage);
  f("timer", &Menu_AskSaveMe::timer);
  f("timerCountDown", &Menu_AskSaveMe::timerCountDown);
  f("btnSaveByCoin", &Menu_AskSaveMe::btnSaveByCoin);
  f("btnWatchVideoAd", &Menu_AskSaveMe::btnWatchVideoAd);
  f("timeStep", &Menu_AskSaveMe::timeStep);
}

void Menu_AskSaveMe::DeclareMethods(engine::Methods<Menu_AskSaveMe>& m) {
  m("SaveByCoin", &Menu_AskSaveMe::SaveByCoin);
  m("WatchVideoAd", &Menu_AskSaveMe::WatchVideoAd);
  m("Continue", &Menu_AskSaveMe::Continue);
}

// A later instance leaves Instance alone while the first one is still there.
void Menu_AskSaveMe::OnCreate() {
  if (!Instance) Instance = this;
}

void Menu_AskSaveMe::OnEnable() {
  const JsonDatasClass& doc = RemoteConfigManager::Document();
  if (engine::Text* t = coinCostTxt.get()) t->SetText("-" + std::to_string(doc.ContinueGame_Cost));
  if (engine::Text* t = livesTxt.get()) t->SetText("+" + std::to_string(doc.RewardAd_LifesReward) + " Lifes");

  GameManager* gm = GameManager::Instance.get();
  LevelMapType* level = LevelMapType::Instance.get();
  bool unlimited = level && level->playerNoLimitLife;
  int lives = gm ? gm->gameLifes : 0;
  // A level without a life limit never gets here, even with gameLifes at 0. Without a GameManager
  // the lives count as 0, so the offer is shown unless the level is unlimited.
  if (lives < 1 && !unlimited) {
    engine::Time::SetTimeScale(0.0f);
    IRewardedVideo* ads = engine::FindFirst<IRewardedVideo>();
    bool video = ads && ads->IsRewardedVideoAvailable();
    if (engine::Button* b = btnWatchVideoAd.get()) b->interactable = video;
    // This reads the button's own interactable flag, not the coin balance. A player short of coins
    // therefore still gets the full countdown, and the shortage is dealt with in SaveByCoin.
    bool coin = btnSaveByCoin && btnSaveByCoin->interactable;
    // With neither offer open to the player the game is over on the next frame.
    timerCountDown = (coin || video) ? timer : 0.0f;
    waiting_ = true;
    return;
  }
  // A spare life left, or a level without a life limit: continue at once.
  waiting_ = false;
  // Two spare lives become one here, and the max keeps the count from going below 0. It must
  // happen before updateLifes so that the HUD draws the reduced number.
  if (level && !level->playerNoLimitLife && gm) gm->gameLifes = std::max(gm->gameLifes - 1, 0);
  if (IHud* hud = engine::FindFirst<IHud>()) hud->updateLifes();
  engine::Time::SetTimeScale(1.0f);
  if (gm) gm->Continue();
}

// Each early return leaves timerCountDown untouched, so the count goes on from the same value
// afterwards. Unscaled time is needed because OnEnable has set the time scale to 0.
void Menu_AskSaveMe::OnFrame() {
  if (!waiting_) return;
  GameManager* gm = GameManager::Instance.get();
  if (gm && gm->isWatchingAd) return;
  if (RemoteConfigManager* rc = RemoteConfigManager::Instance.get(); rc && rc->isPopup) return;
  // The pause panel over the offer holds the countdown: resuming comes back to the offer as it was.
  if (MenuManager* menu = MenuManager::Instance.get(); menu && menu->IsGamePauseShown()) return;

  // 0.02 for every 1/60 s of real time, so the ring lasts as long at 144 Hz as at 60 Hz.
  timerCountDown -= timeStep * (engine::Time::unscaledDeltaTime() / kReferenceFrame);
  // The cast drops the fraction: 5.9 shows as 5, and the last stretch below 1 shows as 0 while the
  // offer is still open.
  if (engine::Text* t = timerTxt.get()) t->SetText(std::to_string(static_cast<int>(timerCountDown)));
  // With timer at 6 and 3 left the ring is half full. The clamp covers the last step, which may go
  // below zero, and a timer of 0 gives an empty ring instead of a division by zero.
  if (engine::Image* i = timerImage.get())
    i->fillAmount = timer > 0.0f ? std::clamp(timerCountDown / timer, 0.0f, 1.0f) : 0.0f;
  if (timerCountDown > 0.0f) return;

  // Cleared first, so that this branch runs once per offer.
  waiting_ = false;
  if (IAds* ads = engine::FindFirst<IAds>()) ads->ShowBanner(true);
  if (gm) gm->GameOver(true);
  engine::Time::SetTimeScale(1.0f);
  if (MenuManager* menu = MenuManager::Instance.get())
    if (engine::SceneObject* panel = menu->SaveMe.get()) panel->SetActive(false);
  engine::Destroy(*this);
}

// The save-me count goes up on every press, also when the coins fall short. A balance equal to the
// cost is enough: 100 coins at a cost of 100 leave 0. On a shortage waiting_ stays true, so the
// countdown picks up again after the popup.
void Menu_AskSaveMe::SaveByCoin() {
  GlobalValue::SetSaveMeCount(GlobalValue::SaveMeCount() + 1);
  SoundManager::Click();
  const float cost = static_cast<float>(RemoteConfigManager::Document().ContinueGame_Cost);
  if (GlobalValue::SavedCoins() >= cost) {
    GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() - cost);
    Continue();
    if (AnalyticsEvents* a = AnalyticsEvents::Instance.get()) a->ButtonEvent("SaveMeWith_Coins");
    return;
  }
  if (SoundManager* s = SoundManager::Instance.get()) SoundManager::PlaySfx(s->soundNotEnoughCoin);
  // The shortage offer stops time and marks a popup open, so the countdown waits for it.
  parts::Call(parts::Find("NotEnoughCoins"), "ShowUp");
}

// Starting the video does not continue the game by itself: waiting_ stays true, and OnFrame holds
// the countdown while isWatchingAd is set. The advert counter is reset whether or not a video was
// available.
void Menu_AskSaveMe::WatchVideoAd() {
  GlobalValue::SetSaveMeCount(GlobalValue::SaveMeCount() + 1);
  SoundManager::Click();
  IRewardedVideo* video = engine::FindFirst<IRewardedVideo>();
  AnalyticsEvents* a = AnalyticsEvents::Instance.get();
  if (video && video->IsRewardedVideoAvailable()) {
    video->ShowRewardedVideoForLifes();
    if (a) a->VideoAdsStarted("get_lifes");
  } else if (a) {
    a->VideoAdsNotLoad("get_lifes");
  }
  if (IAds* ads = engine::FindFirst<IAds>()) ads->ResetCounter();
}

// waiting_ has to be cleared here, or OnFrame would go on counting and end the game after the
// player had continued.
void Menu_AskSaveMe::Continue() {
  waiting_ = false;
  engine::Time::SetTimeScale(1.0f);
  if (GameManager* gm = GameManager::Instance.get()) gm->Continue();
}

}  // namespace game
