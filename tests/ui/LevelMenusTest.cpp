// The in-level menus with the real flow and sound: start banner, pause, the continue offer and
// its countdown, coin continues, the scene-leaving actions, the finish presentation and rating.
#include <gtest/gtest.h>

#include <climits>

#include "UiFakes.h"
#include "core/LevelMapType.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/Text.h"
#include "ui/BlackScreenUI.h"
#include "ui/Menu_AskSaveMe.h"
#include "ui/Menu_Gamefinish.h"
#include "ui/Menu_Gameover.h"
#include "ui/Menu_StartScreen.h"

namespace {

using namespace uitest;
using game::GameState;
using game::GlobalValue;

// A level scene built in code: hero, controls, ads, the remote document holder, sound, the flow
// and the menus with every panel. Panels start hidden as the menu prefab authors them.
class Level : public UiTest {
 protected:
  // The world creates the objects behind these pointers, and Build fills them in. A test that
  // calls TearDown and SetUp itself must call Build again before it uses them. ads is assigned
  // only when Build is asked for adverts.
  FakeHero* hero = nullptr;
  FakeAds* ads = nullptr;
  game::RemoteConfigManager* rc = nullptr;
  game::SoundManager* sound = nullptr;
  game::GameManager* gm = nullptr;
  game::MenuManager* menu = nullptr;
  game::Menu_AskSaveMe* saveMe = nullptr;
  game::Menu_Gamefinish* finish = nullptr;
  engine::Button* coinBtn = nullptr;
  engine::Button* videoBtn = nullptr;
  engine::Text* timerTxt = nullptr;
  engine::Image* ring = nullptr;
  engine::Text* gameOverAttempt = nullptr;
  engine::SceneObject *startmenu = nullptr, *gui = nullptr, *gameover = nullptr, *gamefinish = nullptr;
  engine::SceneObject *pause = nullptr, *saveMePanel = nullptr, *loading = nullptr;
  engine::SceneObject *buttons = nullptr, *scrollHolder = nullptr, *bossHolder = nullptr;
  engine::SceneObject* marks[3] = {};

  // Switches the object off before the caller adds a component, so the panel components in Build
  // land on an inactive object and react only when a test or the flow shows the panel.
  engine::SceneObject& Hidden(const char* name, engine::SceneObject* parent) {
    auto& o = world.Create(name, parent);
    o.SetActive(false);
    return o;
  }

  // Stores the spare lives before the game manager exists, wires the panels into the menu, creates
  // the manager last and then runs one frame. Build(1) is the setup for the continue offer: the
  // next GameOver(false) leads to Waiting and the panel.
  void Build(int saveLives = 3, bool withAds = true) {
    GlobalValue::SetSaveLives(saveLives);
    hero = &world.Create("Hero").Add<FakeHero>();
    world.Create("Controls").Add<FakeControls>();
    if (withAds) ads = &world.Create("Ads").Add<FakeAds>();
    // The holder of the remote document outlives scenes; a later level keeps the first one.
    if (!game::RemoteConfigManager::Instance) world.Create("RemoteConfig").Add<game::RemoteConfigManager>();
    rc = game::RemoteConfigManager::Instance.get();
    // The kept instance may still carry a popup flag set by an earlier level, and that flag would
    // hold the countdown still.
    rc->isPopup = false;
    auto& s = world.Create("Sound");
    sound = &s.Add<game::SoundManager>();
    // Two separate clips, so the finish test can tell by comparison which one the music source
    // holds.
    sound->musicsGame = engine::AudioClip::Silence("level", 5.0f);
    sound->musicFinishPanel = engine::AudioClip::Silence("finish", 5.0f);
    // The music tests expect this value back: 0.7 with music switched on, 0 with it off.
    sound->musicsGameVolume = 0.7f;

    auto& root = world.Create("Menus");
    startmenu = &world.Create("Startmenu", &root);
    // Created active, yet the banner test finds it hidden once Build returns, so the hiding has to
    // come from the menu code and not from this setup.
    gui = &world.Create("GUI", &root);
    pause = &Hidden("GamePause", &root);
    loading = &Hidden("Loading", &root);

    saveMePanel = &Hidden("SaveMe", &root);
    coinBtn = &world.Create("Coin", saveMePanel).Add<engine::Button>();
    videoBtn = &world.Create("Video", saveMePanel).Add<engine::Button>();
    timerTxt = &world.Create("Timer", saveMePanel).Add<engine::Text>();
    ring = &world.Create("Ring", saveMePanel).Add<engine::Image>();
    saveMe = &saveMePanel->Add<game::Menu_AskSaveMe>();
    saveMe->btnSaveByCoin = coinBtn;
    saveMe->btnWatchVideoAd = videoBtn;
    saveMe->timerTxt = timerTxt;
    saveMe->timerImage = ring;

    gameover = &Hidden("Gameover", &root);
    gameOverAttempt = &world.Create("Attempt", gameover).Add<engine::Text>();
    gameover->Add<game::Menu_Gameover>().attemptTxt = gameOverAttempt;

    gamefinish = &Hidden("GameFinish", &root);
    buttons = &world.Create("Buttons", gamefinish);
    scrollHolder = &world.Create("ScrollHolder", gamefinish);
    bossHolder = &world.Create("BossHolder", gamefinish);
    // The three marks share one name and are told apart only by their index, which follows scroll1
    // to scroll3 below.
    for (int i = 0; i < 3; ++i) marks[i] = &world.Create("Mark", scrollHolder);
    finish = &gamefinish->Add<game::Menu_Gamefinish>();
    finish->Buttons = buttons;
    finish->ScrollHolder = scrollHolder;
    finish->BossHolder = bossHolder;
    finish->scroll1 = marks[0];
    finish->scroll2 = marks[1];
    finish->scroll3 = marks[2];
    finish->attemptTxt = &world.Create("Attempt", gamefinish).Add<engine::Text>();

    menu = &root.Add<game::MenuManager>();
    menu->Startmenu = startmenu;
    menu->GUI = gui;
    menu->GamePause = pause;
    menu->Loading = loading;
    menu->SaveMe = saveMePanel;
    menu->Gameover = gameover;
    menu->GameFinish = gamefinish;

    gm = &world.Create("GameManager").Add<game::GameManager>();
    // This first frame runs after every reference above is set.
    world.Step();
  }

  // Through the start banner into play.
  void Play() {
    // The 200 frames are only a limit. A failed ASSERT returns from this helper and not from the
    // test that called it, so the test would go on in the wrong state.
    ASSERT_TRUE(world.StepUntil([&] { return gm->State == GameState::Playing; }, 200));
  }
  // The last spare life is gone: the offer opens one second later and stops time.
  void OpenOffer() {
    // The state turns to Waiting within this call, while the panel follows later, hence the second
    // wait. Callers start from Build(1); after a coin continue gameLifes is 0, so the helper can
    // be used again.
    gm->GameOver(false);
    ASSERT_EQ(gm->State, GameState::Waiting);
    ASSERT_TRUE(world.StepUntil([&] { return saveMePanel->activeSelf(); }, 120));
  }
  bool MusicMuted() const { return sound->musicAudio->mute; }
};

// The two waits sit on either side of the two-second mark: 1.9 seconds must still show the Menu
// state, and 0.2 more, 2.1 in all, must have switched to play.
TEST_F(Level, StartBannerGivesWayToTheHudAndPlayAfterTwoSeconds) {
  Build();
  EXPECT_TRUE(startmenu->activeSelf());
  EXPECT_FALSE(gui->activeSelf());
  world.StepSeconds(1.9f);
  EXPECT_EQ(gm->State, GameState::Menu);
  world.StepSeconds(0.2f);
  EXPECT_EQ(gm->State, GameState::Playing);
  EXPECT_FALSE(startmenu->activeSelf());
  EXPECT_TRUE(gui->activeSelf());
}

// Pause is a toggle: the same call opens the panel and, when it is open, closes it and gives back
// the HUD, the time scale and the music.
TEST_F(Level, PauseStopsTimeAndMutesMusicAndASecondPauseGivesBoth) {
  Build();
  Play();
  menu->Pause();
  EXPECT_TRUE(pause->activeSelf());
  EXPECT_FALSE(gui->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(MusicMuted());
  menu->Pause();
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_TRUE(gui->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(MusicMuted());
}

// Two panels want time stopped at once here. Closing the pause must return to the offer's state,
// with time at 0, music muted and the HUD hidden, and not to normal play.
TEST_F(Level, PauseOverTheContinueOfferDoesNotResumeTheGame) {
  Build(1);
  Play();
  OpenOffer();
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  // The time scale is 0 here and the countdown still has to move, so it cannot depend on scaled
  // time. Ten frames take it off its starting value before the pause.
  world.Step(10);
  const float left = saveMe->timerCountDown;
  menu->Pause();  // the pause key while the offer waits
  EXPECT_TRUE(pause->activeSelf());
  // Paused for longer than the whole countdown: the offer waits, the game is not over.
  world.Step(600);
  EXPECT_FLOAT_EQ(saveMe->timerCountDown, left);
  EXPECT_EQ(gm->State, GameState::Waiting);
  menu->Pause();
  EXPECT_FALSE(pause->activeSelf());
  // Still 0 because the offer beneath holds time stopped; a plain resume would set 1 and let the
  // level run behind the offer.
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(gui->activeSelf());
  EXPECT_TRUE(MusicMuted());
  EXPECT_EQ(gm->State, GameState::Waiting);
  EXPECT_TRUE(saveMePanel->activeSelf());
  // The countdown goes on from where it stood and ends in the game over as usual.
  world.Step();
  EXPECT_LT(saveMe->timerCountDown, left);
  ASSERT_TRUE(world.StepUntil([&] { return gm->State == GameState::Dead; }, 400));
  // Running out gives time back, which the wait for the game over panel below relies on.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  world.StepSeconds(2.1f);
  EXPECT_TRUE(gameover->activeSelf());
}

// Checks each hold on the countdown by itself, then lets it run out and makes sure that the end is
// handled a single time.
TEST_F(Level, ContinueCountdownStandsStillForAdvertsAndPopupsAndTimesOutOnce) {
  Build(1);
  Play();
  const int attempts = GlobalValue::Attempt();
  OpenOffer();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(videoBtn->interactable);
  world.Step(10);
  const float t = saveMe->timerCountDown;
  // The counter starts near 6 and is not in seconds. Ten frames at 0.02 take off 0.2, leaving
  // about 5.8, and the label shows the whole part, 5.
  EXPECT_LT(t, 6.0f);
  EXPECT_EQ(timerTxt->text, "5");

  // One flag at a time, so either has to stop the countdown alone. A running countdown would lose
  // 120 x 0.02 = 2.4 in each wait, far beyond the float tolerance.
  gm->isWatchingAd = true;
  world.Step(120);
  EXPECT_FLOAT_EQ(saveMe->timerCountDown, t);
  gm->isWatchingAd = false;
  rc->isPopup = true;
  world.Step(120);
  EXPECT_FLOAT_EQ(saveMe->timerCountDown, t);
  rc->isPopup = false;

  int frames = 0;
  // The frame limit ends the loop if the state never leaves Waiting, so a failure shows up in the
  // checks below instead of hanging the run.
  while (gm->State == GameState::Waiting && frames < 1000) {
    world.Step();
    ++frames;
  }
  EXPECT_NEAR(frames, 290, 2);  // 5.8 left at 0.02 a frame
  EXPECT_EQ(gm->State, GameState::Dead);
  EXPECT_EQ(GlobalValue::Attempt(), attempts + 1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(saveMePanel->activeSelf());
  // back() on an empty list is undefined, so the test stops here if no banner call was recorded.
  ASSERT_FALSE(ads->banners.empty());
  EXPECT_TRUE(ads->banners.back());

  world.StepSeconds(2.1f);
  EXPECT_TRUE(gameover->activeSelf());
  // The panel names the attempt that ended (the first on a fresh start), not the next one.
  EXPECT_EQ(gameOverAttempt->text, std::to_string(attempts));
  world.StepSeconds(3.0f);
  // Three more seconds in Dead must not add another attempt; the count stays at the single
  // increment made when the offer timed out.
  EXPECT_EQ(GlobalValue::Attempt(), attempts + 1);
  EXPECT_EQ(gm->State, GameState::Dead);
}

// The counter falls by about 6 in five seconds, or 1.2 a second. That is 0.02 a frame at 60 frames
// a second and 0.04 at 30, so the step has to scale with the frame time.
TEST_F(Level, ContinueCountdownLastsFiveSecondsOfRealTimeAtAnyFrameRate) {
  for (float hz : {30.0f, 60.0f, 144.0f}) {
    SCOPED_TRACE(hz);
    // The framework has already run SetUp once, so each round first closes the current world. The
    // framework's own TearDown closes the last one.
    TearDown();  // a new level for each rate
    SetUp();
    Build(1);
    Play();
    gm->GameOver(false);
    world.StepSeconds(1.0f);
    ASSERT_TRUE(world.StepUntil([&] { return saveMePanel->activeSelf(); }, 10));
    float elapsed = 0.0f;
    while (gm->State == GameState::Waiting && elapsed < 10.0f) {
      world.Step(1, 1.0f / hz);
      elapsed += 1.0f / hz;
    }
    // The tolerance leaves room for one late frame at the slowest rate, 1/30 or about 0.033
    // seconds, but not for two.
    EXPECT_NEAR(elapsed, 5.0f, 0.05f);
  }
}

// With no video ready and the coin button off there is nothing to wait for, so the counter is
// already 0 when the panel opens and the following frame ends the game.
TEST_F(Level, WithNeitherOfferOpenTheGameIsOverOnTheNextFrame) {
  Build(1);
  Play();
  // Both offers are closed before the panel opens, because the checks right after OpenOffer expect
  // the result of that opening.
  ads->videoReady = false;
  coinBtn->interactable = false;
  OpenOffer();
  EXPECT_FALSE(videoBtn->interactable);
  EXPECT_EQ(saveMe->timerCountDown, 0.0f);
  world.Step();
  EXPECT_EQ(gm->State, GameState::Dead);
}

// The edge case of the price check: a balance equal to the cost is enough and drops to exactly 0.
TEST_F(Level, CoinContinueAtExactlyTheCostLeavesNoCoinsAndNoSpareLife) {
  Build(1);
  Play();
  const int cost = game::RemoteConfigManager::Document().ContinueGame_Cost;
  // A cost of 0 would make the checks below pass without anything being paid.
  ASSERT_GT(cost, 0);
  GlobalValue::SetSavedCoins(static_cast<float>(cost));
  OpenOffer();
  // No frame runs between this call and the next five checks, so the payment, the count, the time
  // scale, the closing of the panel and the respawn must all be done when it returns.
  saveMe->SaveByCoin();
  EXPECT_EQ(GlobalValue::SavedCoins(), 0.0f);
  EXPECT_EQ(GlobalValue::SaveMeCount(), 1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(saveMePanel->activeSelf());
  EXPECT_EQ(hero->respawns, 1);
  world.StepSeconds(1.6f);
  EXPECT_EQ(gm->State, GameState::Playing);
  // The continue brings the hero back without granting a spare life, which is why the next death
  // can open the offer again.
  EXPECT_EQ(gm->gameLifes, 0);
  OpenOffer();  // the next death asks again
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

// One coin short of the cost: nothing is taken, the shortage offer is shown once and the player
// keeps the chance to continue.
TEST_F(Level, CoinContinueShortOfTheCostOpensTheShortageOfferAndTheCountdownWaits) {
  Build(1);
  auto& shortage = world.Create("NotEnoughCoins").Add<FakeNotEnoughCoins>();
  Play();
  const int cost = game::RemoteConfigManager::Document().ContinueGame_Cost;
  GlobalValue::SetSavedCoins(static_cast<float>(cost - 1));
  OpenOffer();
  world.Step(5);
  saveMe->SaveByCoin();
  EXPECT_EQ(shortage.shown, 1);
  EXPECT_EQ(GlobalValue::SavedCoins(), static_cast<float>(cost - 1));
  // The request is counted even though it was not paid for, so the count tells how often a
  // continue was asked for and not how often it was granted.
  EXPECT_EQ(GlobalValue::SaveMeCount(), 1);
  const float t = saveMe->timerCountDown;
  // 400 frames at 0.02 would take off 8, more than the whole countdown, so an unchanged value
  // shows that it really stands still.
  world.Step(400);
  EXPECT_FLOAT_EQ(saveMe->timerCountDown, t);
  EXPECT_EQ(gm->State, GameState::Waiting);
}

// Each call raises the continue count and resets the advert counter, but a video is requested only
// while one is ready. The state stays Waiting, as the call itself does not continue the game.
TEST_F(Level, VideoContinueAsksForTheLivesVideoOrOnlyCountsWithoutOne) {
  Build(1);
  Play();
  OpenOffer();
  saveMe->WatchVideoAd();
  EXPECT_EQ(ads->videos, 1);
  EXPECT_EQ(ads->counterResets, 1);
  EXPECT_EQ(GlobalValue::SaveMeCount(), 1);
  ads->videoReady = false;
  saveMe->WatchVideoAd();
  EXPECT_EQ(ads->videos, 1);
  EXPECT_EQ(ads->counterResets, 2);
  EXPECT_EQ(GlobalValue::SaveMeCount(), 2);
  EXPECT_EQ(gm->State, GameState::Waiting);
}

TEST_F(Level, ASpareLifeContinuesWithoutAsking) {
  Build(1);
  Play();
  OpenOffer();
  // The spare life is looked at when the panel opens, so the panel is closed, the life given and
  // the panel opened again.
  saveMePanel->SetActive(false);
  gm->gameLifes = 1;  // the video reward's lives, say
  // Time is stopped by hand so that the 1 expected below can only come from the panel, which
  // resumes time and hides itself inside the SetActive call.
  engine::Time::SetTimeScale(0.0f);
  saveMePanel->SetActive(true);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(saveMePanel->activeSelf());
  EXPECT_EQ(gm->gameLifes, 1);  // without level content no life is spent here
}

enum class Leave { Next, Restart, Home };

// One row of the table: the action, whether the level was finished, and the expected outcome.
// countersReset covers three values together: continues 3 to 0, collected scrolls 2 to 0 and
// attempts 4 to 1. When it is false all three keep their old values.
struct LeaveCase {
  Leave action;
  bool finished;
  int highestBefore;
  int highestAfter;
  bool countersReset;
  int levelAfter;
  const char* scene;
};

// Next unlocks and resets even from an unfinished level, while Restart and Home do so only after a
// finish. Restart after a finish raises the highest level to 96 but plays 95 again; Home after a
// finish moves on to 96.
TEST_F(Level, LeavingTheLevelUnlocksResetsAndLoadsAsTheTableSays) {
  // Level 95 and the ones after it are not built, so each next level is the number after (how
  // the levels built with gaps go on is the level flow's test).
  const LeaveCase cases[] = {
      {Leave::Next, true, 95, 96, true, 96, "Playing"},
      {Leave::Next, false, 95, 96, true, 96, "Playing"},
      {Leave::Next, true, 98, 98, true, 96, "Playing"},  // an older level unlocks nothing
      {Leave::Restart, true, 95, 96, true, 95, "Playing"},
      {Leave::Restart, false, 95, 95, false, 95, "Playing"},
      {Leave::Home, true, 95, 96, true, 96, "MainMenu"},
      {Leave::Home, false, 95, 95, false, 95, "MainMenu"},
  };
  Build();
  Play();
  auto& mode = world.Create("GameMode").Add<FakeGameMode>();
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n++);
    // Every value an action can change is written again for each row, since the row before has
    // altered it. Time is stopped and the loading panel hidden so that the action has to restore
    // the one and show the other.
    GlobalValue::levelPlaying = 95;
    GlobalValue::SetLevelHighest(c.highestBefore);
    GlobalValue::SetSaveMeCount(3);
    GlobalValue::SetmapCollect(2);
    GlobalValue::SetAttempt(4);
    gm->State = c.finished ? GameState::Finish : GameState::Playing;
    engine::Time::SetTimeScale(0.0f);
    mode.isHomeMap = false;
    loads.clear();
    loading->SetActive(false);

    if (c.action == Leave::Next) menu->NextLevel(false);
    if (c.action == Leave::Restart) menu->RestartGame();
    if (c.action == Leave::Home) menu->HomeScene();

    EXPECT_EQ(GlobalValue::LevelHighest(), c.highestAfter);
    EXPECT_EQ(GlobalValue::SaveMeCount(), c.countersReset ? 0 : 3);
    EXPECT_EQ(GlobalValue::mapCollect(), c.countersReset ? 0 : 2);
    EXPECT_EQ(GlobalValue::Attempt(), c.countersReset ? 1 : 4);
    EXPECT_EQ(GlobalValue::levelPlaying, c.levelAfter);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(loading->activeSelf());
    // Exactly one load per action; the assert also keeps the index below valid.
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0], c.scene);
    EXPECT_EQ(mode.isHomeMap, c.action == Leave::Home);
  }
}

// Progress is measured against 0.9: 0.45 / 0.9 gives 50%, 0.3 / 0.9 gives a third, and 1.0, which
// would come to 111%, is held at 100%. The functions are static, so no level is built.
TEST_F(Level, LoadingBarShowsTheShareOfTheBuiltScene) {
  EXPECT_EQ(game::MenuManager::LoadPercentText(0.45f), "50%");
  EXPECT_EQ(game::MenuManager::LoadPercentText(0.9f), "100%");
  EXPECT_EQ(game::MenuManager::LoadPercentText(1.0f), "100%");
  EXPECT_EQ(game::MenuManager::LoadPercentText(0.0f), "0%");
  EXPECT_FLOAT_EQ(game::MenuManager::LoadProgress(0.3f), 1.0f / 3.0f);
}

// The advert is requested by 2.1 seconds while the panel is still hidden, and the panel is open by
// 2.35. The round with music off checks that the finish clip is set but stays muted at volume 0.
TEST_F(Level, FinishPanelComesAfterTheAdvertWithItsMusicHeard) {
  for (bool music : {true, false}) {
    SCOPED_TRACE(music);
    TearDown();
    SetUp();
    Build();
    Play();
    if (!music) menu->TurnMusic();
    gm->GameFinish(0);
    world.StepSeconds(2.1f);
    EXPECT_FALSE(gamefinish->activeSelf());
    ASSERT_EQ(ads->normalAds.size(), 1u);
    EXPECT_EQ(ads->normalAds[0], GameState::Finish);
    world.StepSeconds(0.25f);
    EXPECT_TRUE(gamefinish->activeSelf());
    EXPECT_FALSE(gui->activeSelf());
    EXPECT_EQ(sound->musicAudio->clip, sound->musicFinishPanel);
    EXPECT_FALSE(sound->musicAudio->loop);
    EXPECT_EQ(MusicMuted(), !music);
    EXPECT_FLOAT_EQ(sound->musicAudio->volume, music ? 0.7f : 0.0f);
  }
}

// scrolls lists the numbers of the collected scrolls, and marks is how many marks must be lit in
// the end.
struct RatingCase {
  std::vector<int> scrolls;
  int marks;
};

// Marks fill from the first one by count, not by scroll number: scroll 2 alone lights mark 0, and
// scrolls 1 and 3 light marks 0 and 1.
TEST_F(Level, FinishRatingShowsOneMarkPerCollectedScroll) {
  const RatingCase cases[] = {{{}, 0}, {{2}, 1}, {{1, 3}, 2}, {{1, 2, 3}, 3}};
  Build();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marks);
    // Clears the scrolls and the count stored by the row before; otherwise the rows would add up.
    engine::SettingsStore::Instance().DeleteAll();
    GlobalValue::levelPlaying = 7;
    for (int s : c.scrolls) GlobalValue::SetScrollLevelAte(s);
    gamefinish->SetActive(false);
    // Fetched before the new component is added, so Get cannot return the new one and have it
    // destroyed below.
    auto* old = gamefinish->Get<game::Menu_Gamefinish>();
    // A fresh panel each time: the rating runs on the panel's first frame.
    finish = &gamefinish->Add<game::Menu_Gamefinish>();
    finish->Buttons = buttons;
    finish->ScrollHolder = scrollHolder;
    finish->BossHolder = bossHolder;
    finish->scroll1 = marks[0];
    finish->scroll2 = marks[1];
    finish->scroll3 = marks[2];
    engine::Destroy(*old);
    // The panel is still hidden for this frame, so the new component has not started its rating
    // when the panel is shown next.
    world.Step();
    gamefinish->SetActive(true);
    // The first mark has been counted by now, so the stored count is 1 for any row with scrolls.
    // The three seconds that follow cover the remaining marks, which come about a second apart.
    world.StepSeconds(0.55f);
    EXPECT_TRUE(scrollHolder->activeSelf());
    EXPECT_FALSE(bossHolder->activeSelf());
    EXPECT_EQ(GlobalValue::mapCollect(), c.marks > 0 ? 1 : 0);
    world.StepSeconds(3.0f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(marks[i]->activeSelf(), i < c.marks) << i;
    EXPECT_EQ(GlobalValue::mapCollect(), c.marks);
    EXPECT_TRUE(buttons->activeSelf());
  }
}

// Checks both answers with one Next button: hidden for level 98, left visible for level 1.
TEST_F(Level, FinishPanelOffersNextOnlyWhenANextLevelExists) {
  Build();
  engine::SceneObject& next = world.Create("Next", buttons);
  finish->Next = &next;
  GlobalValue::levelPlaying = 98;  // past the last level shipped
  gamefinish->SetActive(true);
  world.StepSeconds(0.1f);
  EXPECT_TRUE(buttons->activeSelf());
  EXPECT_FALSE(next.activeSelf());

  gamefinish->SetActive(false);
  // Switched on again by hand, so the second half shows that the panel leaves the button alone
  // when a next level exists.
  next.SetActive(true);
  auto* old = finish;
  // The choice is made on the panel's first frame, so a second answer needs a new component. The
  // level number is set before that panel is shown.
  finish = &gamefinish->Add<game::Menu_Gamefinish>();
  finish->Buttons = buttons;
  finish->Next = &next;
  engine::Destroy(*old);
  world.Step();
  GlobalValue::levelPlaying = 1;
  gamefinish->SetActive(true);
  world.StepSeconds(0.1f);
  EXPECT_TRUE(next.activeSelf());
}

// The second mark falls between 1.4 and 1.6 seconds, and the stored count changes together with
// it. Scrolls 1 and 3 light the first two marks, so the third stays hidden.
TEST_F(Level, RatingOfTwoScrollsIsCompleteAfterTwoAndAHalfSeconds) {
  Build();
  GlobalValue::levelPlaying = 7;
  GlobalValue::SetScrollLevelAte(1);
  GlobalValue::SetScrollLevelAte(3);
  gamefinish->SetActive(true);
  world.StepSeconds(1.4f);
  EXPECT_EQ(GlobalValue::mapCollect(), 1);
  EXPECT_FALSE(marks[1]->activeSelf());
  world.StepSeconds(0.2f);
  EXPECT_EQ(GlobalValue::mapCollect(), 2);
  EXPECT_TRUE(marks[1]->activeSelf());
  EXPECT_FALSE(marks[2]->activeSelf());
}

TEST_F(Level, BossLevelShowsItsOwnGroupAndNoRating) {
  Build();
  auto& content = world.Create("Level");
  content.Add<game::LevelMapType>().levelType = game::LEVELTYPE::BossFight;
  GlobalValue::levelPlaying = 7;
  GlobalValue::SetScrollLevelAte(1);
  gamefinish->SetActive(true);
  world.StepSeconds(3.0f);
  EXPECT_FALSE(scrollHolder->activeSelf());
  EXPECT_TRUE(bossHolder->activeSelf());
  EXPECT_TRUE(buttons->activeSelf());
  EXPECT_EQ(GlobalValue::mapCollect(), 0);
}

// The two panels treat a stored 0 differently: the finish panel shows at least 1, while the game
// over panel prints the stored number as it is.
TEST_F(Level, AttemptStoredAsZeroReadsOneOnTheFinishAndZeroOnTheGameOver) {
  Build();
  GlobalValue::SetAttempt(0);
  gamefinish->SetActive(true);
  gameover->SetActive(true);
  world.Step();
  EXPECT_EQ(finish->attemptTxt->text, "1");
  EXPECT_EQ(gameOverAttempt->text, "0");
}

// No frame is stepped, so the count must be stored while the panel is being opened. Scrolls 2 and
// 3 give 2, the number of scrolls and not the highest one.
TEST_F(Level, GameOverPanelStoresTheScrollTierWithoutAnimation) {
  Build();
  GlobalValue::levelPlaying = 4;
  GlobalValue::SetmapCollect(0);
  gameover->SetActive(true);
  EXPECT_EQ(GlobalValue::mapCollect(), 0);  // no scroll: unchanged
  gameover->SetActive(false);
  GlobalValue::SetScrollLevelAte(2);
  GlobalValue::SetScrollLevelAte(3);
  gameover->SetActive(true);
  EXPECT_EQ(GlobalValue::mapCollect(), 2);
}

// Each switch is a toggle. Music comes back at the level's own volume of 0.7 from Build, sound at
// full volume.
TEST_F(Level, SoundAndMusicSwitchesSetTheVolumes) {
  Build();
  Play();
  menu->TurnSound();
  EXPECT_FALSE(GlobalValue::isSound);
  EXPECT_EQ(game::SoundManager::SoundVolume(), 0.0f);
  menu->TurnSound();
  EXPECT_EQ(game::SoundManager::SoundVolume(), 1.0f);
  menu->TurnMusic();
  EXPECT_EQ(game::SoundManager::MusicVolume(), 0.0f);
  menu->TurnMusic();
  EXPECT_FLOAT_EQ(game::SoundManager::MusicVolume(), 0.7f);
}

// With forceLoadScene set, finishing the level fades to black and loads the named scene instead of
// opening the finish panel.
TEST_F(Level, ALevelThatEndsInAScenePassesThroughABlackFade) {
  Build();
  auto& black = world.Create("BlackScreen");
  auto& group = black.Add<engine::PanelGroup>();
  auto& picture = black.Add<engine::Image>();
  auto& fade = black.Add<game::BlackScreenUI>();
  fade.canvas = &group;
  fade.image = &picture;
  auto& content = world.Create("Level");
  auto& level = content.Add<game::LevelMapType>();
  level.forceLoadScene = true;
  level.sceneName = "story end game";
  Play();
  EXPECT_EQ(group.alpha, 0.0f);
  gm->GameFinish(0);
  world.StepSeconds(2.3f);
  EXPECT_FALSE(gamefinish->activeSelf());
  EXPECT_EQ(picture.color, engine::Color::Black());
  world.StepSeconds(1.0f);
  // At 3.3 seconds the fade is about halfway and nothing has been loaded yet; by 4.4 it is opaque
  // and the scene is requested once. Loading earlier would cut the fade short.
  EXPECT_GT(group.alpha, 0.3f);
  EXPECT_LT(group.alpha, 0.7f);
  EXPECT_TRUE(loads.empty());
  world.StepSeconds(1.1f);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0], "story end game");
  EXPECT_FALSE(gamefinish->activeSelf());
}

// The button shows only when a game mode object exists and asks for it; with no such object it is
// hidden whatever show says. It is created active, so the hiding has to be done by the menu.
TEST_F(Level, PassLevelButtonFollowsTheGameModeObject) {
  for (bool mode : {false, true})
    for (bool show : {false, true}) {
      SCOPED_TRACE(testing::Message() << mode << show);
      TearDown();
      SetUp();
      if (mode) world.Create("GameMode").Add<FakeGameMode>().showPassLevelButton = show;
      auto& pass = world.Create("PassLevel");
      Build();
      menu->passLevelButton = &pass;
      // Build has already run the menu's first frame without the button, so the step is called
      // again by hand once the button is assigned.
      menu->OnFirstFrame();
      EXPECT_EQ(pass.activeSelf(), mode && show);
    }
}

// A negative level number gives the test caption. The banner takes its text on its first frame, so
// the level is set before the step.
TEST_F(Level, StartBannerNamesTheLevel) {
  EXPECT_EQ(game::Menu_StartScreen::Caption(7), "LEVEL: 7");
  EXPECT_EQ(game::Menu_StartScreen::Caption(-1), "TEST GAMEPLAY");
  GlobalValue::levelPlaying = 12;
  auto& banner = world.Create("Banner");
  auto& text = world.Create("Text", &banner).Add<engine::Text>();
  banner.Add<game::Menu_StartScreen>().worldTxt = &text;
  world.Step();
  EXPECT_EQ(text.text, "LEVEL: 12");
}

}  // namespace
