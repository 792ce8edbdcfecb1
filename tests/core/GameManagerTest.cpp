// The level flow: deaths, continues, game over, finish, unlock, music choice, focus loss, the
// level timer and the developer shortcuts, with stand-ins for the hero, menus, HUD and ads.
#include <gtest/gtest.h>

#include <climits>

#include "FlowFakes.h"
#include "core/DefaultValue.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/SceneRequests.h"
#include "core/SoundManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/testing/World.h"
#include "engine/ui/Text.h"

namespace {

using namespace flowtest;
using game::GameManager;
using game::GameState;
using game::GlobalValue;

// Every test gets its own fixture object, so the world and the list of scene requests start empty.
// The raw pointers refer to components that live in the world's objects; they stay null until
// Build fills them, and a test that skips Build must not touch them.
class Flow : public ::testing::Test {
 protected:
  engine::testing::World world;
  FakeHero* hero = nullptr;
  FakeMenu* menu = nullptr;
  FakeControls* controls = nullptr;
  FakeAds* ads = nullptr;
  Recorder* rec = nullptr;
  game::SoundManager* sound = nullptr;
  GameManager* gm = nullptr;
  engine::RecordingBackend* audio = nullptr;
  std::vector<game::SceneRequest> sceneRequests;

  // The store, run values, time scale, journal, audio backend and scene handler are reached
  // through static calls and would carry over from one test to the next, so each is put into a
  // known state before anything is created.
  void SetUp() override {
    engine::SettingsStore::Instance().OpenInMemory();
    GlobalValue::ResetRunValues();
    engine::Time::SetTimeScale(1.0f);
    Journal().clear();
    audio = &engine::Audio::Get().UseRecording();
    // Scene loads are collected instead of carried out, so a test can read which build index was
    // asked for and in what order.
    game::SceneRequests::SetHandler([this](const game::SceneRequest& r) { sceneRequests.push_back(r); });
  }
  // The handler captures this fixture, so it has to go before the fixture does. The time scale is
  // restored here as well, because a test that stops at a failed ASSERT never reaches its own
  // reset.
  void TearDown() override {
    game::SceneRequests::SetHandler(nullptr);
    engine::Time::SetTimeScale(1.0f);
  }

  // A level scene: hero at (3, 4), menus, controls, HUD, sound, ads (when asked) and the manager;
  // one frame runs so every first frame has happened.
  void Build(int saveLives = 3, bool withAds = true) {
    // The owned lives must be stored before the manager's first frame, which derives the spare
    // count from them: the default 3 leaves 2 spare.
    GlobalValue::SetSaveLives(saveLives);
    auto& h = world.Create("Hero");
    h.transform().SetPosition({3.0f, 4.0f, 0.0f});
    hero = &h.Add<FakeHero>();
    menu = &world.Create("Menus").Add<FakeMenu>();
    controls = &world.Create("Controls").Add<FakeControls>();
    world.Create("HUD").Add<FakeHud>();
    auto& s = world.Create("Sound");
    sound = &s.Add<game::SoundManager>();
    // Silent clips still count as plays in the recording backend, which finds them by name; the
    // names here are the ones passed to CountPlays.
    sound->soundGameover = engine::AudioClip::Silence("gameover", 0.2f);
    sound->soundGamefinish = engine::AudioClip::Silence("gamefinish", 0.2f);
    sound->musicsGame = engine::AudioClip::Silence("music", 5.0f);
    if (withAds) ads = &world.Create("Ads").Add<FakeAds>();
    rec = &world.Create("Listener").Add<Recorder>();
    // With the hero at hand the recorder can note how often it had respawned at the moment a
    // broadcast arrives, which proves the order of the two.
    rec->hero = hero;
    // The manager is added after the hero because it looks for the hero while it is being created,
    // not on its first frame.
    gm = &world.Create("GameManager").Add<GameManager>();
    world.Step();
    // Whatever the first frame wrote is dropped, so that the counts in a test cover its own calls
    // only.
    Journal().clear();
  }
  int AdRequests() const { return ads ? static_cast<int>(ads->requests.size()) : 0; }
};

// Wired by hand instead of through Build, because the checks before world.Step() need the moment
// between creation and first frame. Instance, State and Player are set by creation alone; spare
// lives, checkpoint, sound manager and the jingle come with the frame.
TEST_F(Flow, CreationFindsTheHeroAndFirstFrameSetsLivesCheckpointAndJingle) {
  GlobalValue::SetSaveLives(3);
  auto& h = world.Create("Hero");
  h.transform().SetPosition({3.0f, 4.0f, 0.0f});
  auto& fh = h.Add<FakeHero>();
  auto& s = world.Create("Sound").Add<game::SoundManager>();
  s.beginSoundInMainMenu = engine::AudioClip::Silence("jingle", 0.2f);
  auto& m = world.Create("GameManager").Add<GameManager>();
  EXPECT_EQ(GameManager::Instance.get(), &m);
  EXPECT_EQ(m.State, GameState::Menu);
  EXPECT_EQ(m.Player.get(), &fh);
  world.Step();
  // Of the 3 owned lives one is in play, which leaves 2 spare.
  EXPECT_EQ(m.gameLifes, 2);
  // The hero's starting place serves as the first checkpoint, with z dropped.
  EXPECT_EQ(m.currentCheckpoint, engine::vec2(3.0f, 4.0f));
  EXPECT_EQ(m.soundManager.get(), &s);
  EXPECT_EQ(audio->CountPlays("jingle"), 1);
  // Play waits for the start banner.
  EXPECT_EQ(m.State, GameState::Menu);
}

struct LivesCase {
  int saveLives;
  int spare;
};
class StartingLives : public Flow, public ::testing::WithParamInterface<LivesCase> {};
TEST_P(StartingLives, OneLessThanOwned) {
  Build(GetParam().saveLives);
  EXPECT_EQ(gm->gameLifes, GetParam().spare);
}
// Owned minus one, never below 0: 3 gives 2 and 1 gives 0, while 0 and -5 would go negative and
// end at 0 as well. There is no upper cap in this range, as 1000 gives 999.
INSTANTIATE_TEST_SUITE_P(Table, StartingLives,
                         ::testing::Values(LivesCase{3, 2}, LivesCase{1, 0}, LivesCase{0, 0},
                                           LivesCase{-5, 0}, LivesCase{1000, 999}));

// No background clips are listed here, so the sound manager's own level clip is the one that
// plays.
TEST_F(Flow, StartGameSetsPlayingBroadcastsAndStartsTheLevelMusic) {
  Build();
  gm->StartGame();
  EXPECT_EQ(gm->State, GameState::Playing);
  EXPECT_EQ(Count("IPlay"), 1);
  EXPECT_EQ(audio->CountPlays("music"), 1);
  EXPECT_TRUE(sound->musicAudio->isPlaying());
}

// One row holds the situation before GameOver (state, spare lives, forced flag, kind of scene,
// owned lives) and what must be true afterwards. At most one of respawn, offer and gameOver is set
// in a row; none of them means that the call is ignored.
struct DeathCase {
  const char* name;
  GameState start;
  // Written over the value the first frame derived, so it may exceed what saveLives alone would
  // give.
  int spare;
  bool forced;
  bool practice;  // scene excluded from the attempt count
  int saveLives;
  GameState end;
  int spareAfter;
  bool respawn;   // the continue routine ran
  bool offer;     // the continue offer was opened
  bool gameOver;  // IGameOver and the game-over panel
  // How many times the ads object was asked, which is independent of the state the call ends in.
  int adRequests;
  int attemptChange;
};

class DeathTable : public Flow, public ::testing::WithParamInterface<DeathCase> {};

// Runs one GameOver call from the row's state, checks every effect at once, and then repeats the
// call to show that the outcome is stable.
TEST_P(DeathTable, GameOver) {
  const DeathCase& c = GetParam();
  Build(c.saveLives);
  if (c.practice) world.runtime().activeScene().properties = engine::Json{{"excludeFromAttempts", true}};
  // Starting from 4 rather than the default 1 tells a counted attempt (5) from both an untouched
  // count and a reset one.
  GlobalValue::SetAttempt(4);
  // Playing is entered through StartGame so that the music really runs before the death; the other
  // states are simply written, as only the manager's reaction to them matters.
  if (c.start == GameState::Playing)
    gm->StartGame();
  else
    gm->State = c.start;
  // Has to come after Build, whose frame sets gameLifes from the owned lives and would overwrite
  // the row's number.
  gm->gameLifes = c.spare;
  Journal().clear();

  gm->GameOver(c.forced);

  EXPECT_EQ(gm->State, c.end);
  EXPECT_EQ(gm->gameLifes, c.spareAfter);
  EXPECT_EQ(Count("IOnRespawn"), c.respawn ? 1 : 0);
  EXPECT_EQ(hero->respawns, c.respawn ? 1 : 0);
  EXPECT_EQ(Count("menu.OpenSaveMe(true)"), c.offer ? 1 : 0);
  // The hero is killed by the manager only when the offer opens; a respawn and a final game over
  // both leave the kill count at 0.
  EXPECT_EQ(hero->kills, c.offer ? 1 : 0);
  EXPECT_EQ(Count("IGameOver"), c.gameOver ? 1 : 0);
  EXPECT_EQ(Count("menu.GameOver"), c.gameOver ? 1 : 0);
  EXPECT_EQ(audio->CountPlays("gameover"), c.gameOver ? 1 : 0);
  EXPECT_EQ(AdRequests(), c.adRequests);
  if (c.adRequests) {
    // The ads are told Dead even on the offer path, where the manager itself ends in Waiting, so
    // this value must not be compared with gm->State.
    EXPECT_EQ(ads->requests[0], GameState::Dead);
  }
  EXPECT_EQ(GlobalValue::Attempt(), 4 + c.attemptChange);
  // Every path that goes on stops the controls and hides the HUD.
  bool acted = c.respawn || c.offer || c.gameOver;
  EXPECT_EQ(controls->stops > 0, acted);
  if (c.respawn) {
    EXPECT_EQ(Count("hud.updateLifes"), 1);
    // The respawn place is the checkpoint taken on the first frame, since no row saves another
    // one.
    EXPECT_EQ(hero->respawnedAt, engine::vec2(3.0f, 4.0f));
  }
  // Both ends without a respawn silence the level music, and the offer stays silent while the
  // player decides.
  if (c.offer || c.gameOver) {
    EXPECT_TRUE(sound->musicAudio->mute);
  }

  // The same request again changes nothing more.
  int respawns = hero->respawns, kills = hero->kills, attempt = GlobalValue::Attempt();
  // Respawn rows are left out, because there a second death is meant to have an effect: it spends
  // another life or opens the offer. In the other rows the repeat must not kill the hero, open a
  // second offer, broadcast again or count another attempt.
  if (!c.respawn) {
    gm->GameOver(c.forced);
    EXPECT_EQ(gm->State, c.end);
    EXPECT_EQ(hero->respawns, respawns);
    EXPECT_EQ(hero->kills, kills);
    EXPECT_EQ(Count("menu.OpenSaveMe(true)"), c.offer ? 1 : 0);
    EXPECT_EQ(Count("IGameOver"), c.gameOver ? 1 : 0);
    EXPECT_EQ(GlobalValue::Attempt(), attempt);
  }
}

using GS = GameState;
// SpareCappedByOwnedLives traced: 3 spare less the one spent is 2, but 2 owned lives allow only 2
// - 1 = 1, so the row ends at 1. In StoredZeroLivesClampIsSafe the same cap would be 0 - 1 = -1,
// and the floor of 0 holds. OfferTimesOut differs from SecondDeathDuringOfferAbsorbed only in the
// forced flag: in Waiting with nothing spare, a forced call ends the game and a plain one is
// swallowed.
INSTANTIATE_TEST_SUITE_P(
    Table, DeathTable,
    ::testing::Values(
        //        name                      start        spare forced practice saveLives end   after respawn
        //        offer  over   ads attempt
        DeathCase{"SpareLifeRespawns", GS::Playing, 2, false, false, 3, GS::Waiting, 1, true, false, false, 0,
                  0},
        DeathCase{"ForcedWithSpareRespawns", GS::Playing, 1, true, false, 3, GS::Waiting, 0, true, false,
                  false, 0, 0},
        DeathCase{"LastLifeOpensOffer", GS::Playing, 0, false, false, 3, GS::Waiting, 0, false, true, false,
                  1, 0},
        DeathCase{"ForcedWithoutSpareIsOver", GS::Playing, 0, true, false, 3, GS::Dead, 0, false, false, true,
                  1, 1},
        DeathCase{"OfferTimesOut", GS::Waiting, 0, true, false, 3, GS::Dead, 0, false, false, true, 0, 1},
        DeathCase{"SecondDeathDuringOfferAbsorbed", GS::Waiting, 0, false, false, 3, GS::Waiting, 0, false,
                  false, false, 0, 0},
        DeathCase{"DeathDuringContinueSpendsLife", GS::Waiting, 1, false, false, 3, GS::Waiting, 0, true,
                  false, false, 0, 0},
        DeathCase{"DeadIgnoresDeath", GS::Dead, 1, false, false, 3, GS::Dead, 1, false, false, false, 0, 0},
        DeathCase{"DeadIgnoresForced", GS::Dead, 0, true, false, 3, GS::Dead, 0, false, false, false, 0, 0},
        DeathCase{"FinishIgnoresDeath", GS::Finish, 1, false, false, 3, GS::Finish, 1, false, false, false, 0,
                  0},
        DeathCase{"FinishIgnoresLastDeath", GS::Finish, 0, false, false, 3, GS::Finish, 0, false, false,
                  false, 0, 0},
        DeathCase{"FinishIgnoresForced", GS::Finish, 0, true, false, 3, GS::Finish, 0, false, false, false, 0,
                  0},
        DeathCase{"DeathBeforePlayOpensOffer", GS::Menu, 0, false, false, 1, GS::Waiting, 0, false, true,
                  false, 1, 0},
        DeathCase{"PracticeSceneKeepsAttempt", GS::Playing, 0, true, true, 3, GS::Dead, 0, false, false, true,
                  1, 0},
        // Lives won by a video with no owned lives stored: the spare count cannot go below 0.
        DeathCase{"StoredZeroLivesClampIsSafe", GS::Playing, 1, false, false, 0, GS::Waiting, 0, true, false,
                  false, 0, 0},
        // With one owned life a video's lives are capped at owned - 1 on the next death.
        DeathCase{"SpareCappedByOwnedLives", GS::Playing, 3, false, false, 2, GS::Waiting, 1, true, false,
                  false, 0, 0}),
    [](const ::testing::TestParamInfo<DeathCase>& i) { return std::string(i.param.name); });

// The ads object is optional. With none in the scene the last death must still reach the offer
// instead of stopping at the missing request.
TEST_F(Flow, WithoutAdsTheLastDeathStillOpensTheOffer) {
  Build(3, /*withAds=*/false);
  gm->StartGame();
  gm->gameLifes = 0;
  gm->GameOver(false);
  EXPECT_EQ(gm->State, GameState::Waiting);
  EXPECT_EQ(Count("menu.OpenSaveMe(true)"), 1);
}

TEST_F(Flow, ContinueBroadcastsBeforeTheRespawnAndResumesAfterOneAndAHalfSeconds) {
  Build();
  gm->StartGame();
  // Moved well away from the checkpoint, otherwise the position check below would pass even if the
  // hero were never put back.
  hero->transform().SetPosition({40.0f, 2.0f, 0.0f});
  gm->GameOver(false);
  ASSERT_EQ(gm->State, GameState::Waiting);
  // The recorder saw 0 respawns when IOnRespawn arrived, so listeners are told while the hero is
  // still where it died. The two index checks then fix the rest of the order: broadcast, offer
  // panel closed, hero moved.
  EXPECT_EQ(rec->heroRespawnsAtRespawnBroadcast, 0);
  EXPECT_LT(IndexOf("IOnRespawn"), IndexOf("menu.OpenSaveMe(false)"));
  EXPECT_LT(IndexOf("menu.OpenSaveMe(false)"), IndexOf("hero.RespawnAt"));
  EXPECT_EQ(hero->transform().position(), engine::vec3(3.0f, 4.0f, 0.0f));
  EXPECT_FALSE(menu->guiShown);

  // The wait is 1.5 s: after 1.4 s the level is still waiting, and 0.15 s more makes 1.55 s and
  // resumes it. The GUI and the sound come back at that point.
  world.StepSeconds(1.4f);
  EXPECT_EQ(gm->State, GameState::Waiting);
  world.StepSeconds(0.15f);
  EXPECT_EQ(gm->State, GameState::Playing);
  EXPECT_TRUE(menu->guiShown);
  EXPECT_FALSE(sound->musicAudio->mute);
}

TEST_F(Flow, ContinueWaitCountsGameTime) {
  Build();
  gm->StartGame();
  gm->GameOver(false);
  // Three seconds of frames pass at scale 0 and none of them counts towards the 1.5 s, so a paused
  // game cannot slip back into play. The 1.6 s afterwards at normal speed complete the wait.
  engine::Time::SetTimeScale(0.0f);
  world.StepSeconds(3.0f);
  EXPECT_EQ(gm->State, GameState::Waiting);
  engine::Time::SetTimeScale(1.0f);
  world.StepSeconds(1.6f);
  EXPECT_EQ(gm->State, GameState::Playing);
}

TEST_F(Flow, ADeathInsideTheContinueWaitSpendsAnotherLifeAndWaitsAgain) {
  Build();
  gm->StartGame();
  // Two spare lives are needed, one for each death; with a single one the second death would be
  // absorbed and nothing would restart.
  ASSERT_EQ(gm->gameLifes, 2);
  gm->GameOver(false);
  world.StepSeconds(1.0f);
  gm->GameOver(false);
  EXPECT_EQ(gm->gameLifes, 0);
  EXPECT_EQ(hero->respawns, 2);
  // If the first wait were still running it would have resumed play 1.5 s after the first death.
  // Waiting at 2 s shows that the second death replaced it, and play returns only 1.6 s after the
  // second.
  world.StepSeconds(1.0f);  // 2 s after the first death, 1 s after the second
  EXPECT_EQ(gm->State, GameState::Waiting);
  world.StepSeconds(0.6f);
  EXPECT_EQ(gm->State, GameState::Playing);
}

TEST_F(Flow, ContinueDoesNotResumePlayAfterAFinishInItsWait) {
  Build();
  gm->StartGame();
  gm->GameOver(false);
  // The finish lands inside the 1.5 s wait. When the wait runs out the state is no longer Waiting,
  // so it must neither go back to Playing nor show the GUI over the finished level.
  gm->GameFinish(0);
  world.StepSeconds(2.0f);
  EXPECT_EQ(gm->State, GameState::Finish);
  EXPECT_FALSE(menu->guiShown);
}

TEST_F(Flow, CoinOrVideoContinueAfterTheOfferRespawnsWithoutSpendingALife) {
  // One owned life means none spare, so the very first death leads to the offer.
  Build(1);
  gm->StartGame();
  gm->GameOver(false);
  ASSERT_EQ(Count("menu.OpenSaveMe(true)"), 1);
  // Called directly, without GameOver, so no spare life is taken: the count is 0 before and stays
  // 0, while the hero respawns and the usual wait follows.
  gm->Continue();
  EXPECT_EQ(hero->respawns, 1);
  EXPECT_EQ(gm->gameLifes, 0);
  world.StepSeconds(1.6f);
  EXPECT_EQ(gm->State, GameState::Playing);
  // The next death opens the offer again.
  gm->GameOver(false);
  EXPECT_EQ(Count("menu.OpenSaveMe(true)"), 2);
}

// The state and ISuccess change inside the call, but the finish menu, the hero's finish and the
// jingle follow a frame later even with a delay of 0. Code that calls GameFinish cannot expect the
// menu to be up when it returns.
TEST_F(Flow, GameFinishOnceAndFinishGameOnTheNextFrame) {
  Build();
  gm->StartGame();
  gm->GameFinish(0);
  gm->GameFinish(0);
  EXPECT_EQ(gm->State, GameState::Finish);
  EXPECT_EQ(Count("ISuccess"), 1);
  EXPECT_EQ(Count("menu.Gamefinish"), 0);  // never inside the call
  world.Step();
  EXPECT_EQ(Count("menu.Gamefinish"), 1);
  EXPECT_EQ(hero->finishes, 1);
  EXPECT_TRUE(sound->musicAudio->mute);
  EXPECT_EQ(audio->CountPlays("gamefinish"), 1);
  // Long enough to reveal a second finish queued by the repeated call; the menu count must stay at
  // 1.
  world.StepSeconds(3.0f);
  EXPECT_EQ(Count("menu.Gamefinish"), 1);
}

TEST_F(Flow, FinishGameWaitsForTheDelayInGameTime) {
  Build();
  gm->StartGame();
  gm->GameFinish(2);
  // The delay is 2 s of game time: 1.9 s is too early, the second at scale 0 adds nothing, and 0.2
  // s more makes 2.1 s.
  world.StepSeconds(1.9f);
  EXPECT_EQ(Count("menu.Gamefinish"), 0);
  engine::Time::SetTimeScale(0.0f);
  world.StepSeconds(1.0f);
  EXPECT_EQ(Count("menu.Gamefinish"), 0);
  engine::Time::SetTimeScale(1.0f);
  world.StepSeconds(0.2f);
  EXPECT_EQ(Count("menu.Gamefinish"), 1);
}

// Dead is final for a finish, so a goal touched after game over is ignored. Waiting is not, so a
// finish may still win while a continue is pending.
TEST_F(Flow, GameFinishIsIgnoredAfterGameOverButNotDuringTheOffer) {
  Build();
  gm->StartGame();
  gm->gameLifes = 0;
  gm->GameOver(true);
  ASSERT_EQ(gm->State, GameState::Dead);
  gm->GameFinish(0);
  EXPECT_EQ(gm->State, GameState::Dead);
  EXPECT_EQ(Count("ISuccess"), 0);

  Journal().clear();
  // Written directly to test this state alone, without playing through an offer first.
  gm->State = GameState::Waiting;
  gm->GameFinish(0);
  EXPECT_EQ(gm->State, GameState::Finish);
  EXPECT_EQ(Count("ISuccess"), 1);
}

struct UnlockCase {
  int playing, highest, after;
};
class Unlock : public Flow, public ::testing::WithParamInterface<UnlockCase> {};
TEST_P(Unlock, OnlyAtTheHighestLevel) {
  Build();
  GlobalValue::levelPlaying = GetParam().playing;
  GlobalValue::SetLevelHighest(GetParam().highest);
  gm->UnlockLevel();
  EXPECT_EQ(GlobalValue::LevelHighest(), GetParam().after);
  // The log line belongs to a real change only, so a row whose number stays the same expects none.
  EXPECT_EQ(world.logs().Count("Unlock new level"), GetParam().after != GetParam().highest ? 1 : 0);
}
// A level unlocks the next one only when it equals the highest: 98 of 98 gives 99, while 95 of 98,
// the test-play value -1 and 99 of 98 change nothing. INT_MAX stays as it is because adding 1
// would overflow.
INSTANTIATE_TEST_SUITE_P(Table, Unlock,
                         // Past the levels built (the levels with gaps between them: LevelSetupTest).
                         ::testing::Values(UnlockCase{98, 98, 99}, UnlockCase{95, 98, 98},
                                           UnlockCase{91, 91, 92}, UnlockCase{-1, 1, 1},
                                           UnlockCase{99, 98, 98}, UnlockCase{INT_MAX, INT_MAX, INT_MAX}));

struct MusicCase {
  int level, clips, index;
};
// Needs no world or manager object, as the index is computed by a static function from its two
// arguments.
class MusicIndex : public ::testing::TestWithParam<MusicCase> {};
TEST_P(MusicIndex, OneClipPerTenLevels) {
  EXPECT_EQ(GameManager::BackgroundMusicIndex(GetParam().level, GetParam().clips), GetParam().index);
}
// The level divided by ten, held within the list: 9 gives 0, 10 gives 1, 25 gives 2. With two
// clips 25 falls back to the last index, 1, and 99 with three clips gives 2. Level -1 counts as
// the first block, and an empty list gives -1, which must not be used as an index.
INSTANTIATE_TEST_SUITE_P(Table, MusicIndex,
                         ::testing::Values(MusicCase{1, 3, 0}, MusicCase{9, 3, 0}, MusicCase{10, 3, 1},
                                           MusicCase{19, 3, 1}, MusicCase{25, 3, 2}, MusicCase{25, 2, 1},
                                           MusicCase{-1, 3, 0}, MusicCase{99, 3, 2}, MusicCase{0, 1, 0},
                                           MusicCase{5, 0, -1}));

TEST_F(Flow, StartGamePlaysTheClipOfTheLevelsBlock) {
  Build();
  for (const char* n : {"world1", "world2", "world3"})
    gm->backgroundMusics.push_back(engine::AudioClip::Silence(n, 5.0f));
  GlobalValue::levelPlaying = 25;
  gm->StartGame();
  // The chosen clip replaces the sound manager's level clip, so later code that plays musicsGame
  // gets this one too.
  EXPECT_EQ(sound->musicsGame, gm->backgroundMusics[2]);
  EXPECT_EQ(audio->CountPlays("world3"), 1);
}

TEST_F(Flow, LevelMusicChoiceCanBeSwitchedOff) {
  Build();
  gm->backgroundMusics.push_back(engine::AudioClip::Silence("world1", 5.0f));
  // The flag turns off the choice by level, not the music: the sound manager keeps its own clip
  // and plays it. With the flag on, the single listed clip would have been picked.
  gm->playGameMusic = false;
  gm->StartGame();
  EXPECT_EQ(audio->CountPlays("world1"), 0);
  EXPECT_EQ(audio->CountPlays("music"), 1);
}

struct FocusCase {
  const char* name;
  GameState state;
  bool pauseShown;
  bool focus;
  int pauses;
};
// The state is overwritten after StartGame, so each row differs from a running level only in the
// field it tests.
class FocusLoss : public Flow, public ::testing::WithParamInterface<FocusCase> {};
TEST_P(FocusLoss, PausesOnlyARunningLevel) {
  Build();
  gm->StartGame();
  gm->State = GetParam().state;
  menu->pauseShown = GetParam().pauseShown;
  world.runtime().SetFocus(GetParam().focus);
  world.Step();
  EXPECT_EQ(menu->pauses, GetParam().pauses);
}
// Only a lost focus in Playing with no pause menu open pauses. During the offer or after the
// finish another panel owns the screen, and regaining focus must not pause either.
INSTANTIATE_TEST_SUITE_P(Table, FocusLoss,
                         ::testing::Values(FocusCase{"Playing", GameState::Playing, false, false, 1},
                                           FocusCase{"AlreadyPaused", GameState::Playing, true, false, 0},
                                           FocusCase{"OfferOpen", GameState::Waiting, false, false, 0},
                                           FocusCase{"Finished", GameState::Finish, false, false, 0},
                                           FocusCase{"Regained", GameState::Playing, false, true, 0}),
                         [](const ::testing::TestParamInfo<FocusCase>& i) {
                           return std::string(i.param.name);
                         });

// The first loss opens the pause menu and regaining focus leaves it open. The second loss must
// then see pauseShown and keep away from the menu, so the count stays at 1.
TEST_F(Flow, LosingFocusTwiceWhilePausedDoesNotResume) {
  Build();
  gm->StartGame();
  world.runtime().SetFocus(false);
  world.Step();
  world.runtime().SetFocus(true);
  world.Step();
  world.runtime().SetFocus(false);
  world.Step();
  EXPECT_EQ(menu->pauses, 1);
  EXPECT_TRUE(menu->pauseShown);
}

TEST_F(Flow, LevelTimerCountsPhysicsTimeWhilePlaying) {
  Build();
  world.StepSeconds(1.0f);
  EXPECT_EQ(gm->_gameTimer, 0.0f);
  gm->StartGame();
  world.StepSeconds(1.0f);
  // The timer grows in physics steps, so one second is compared with a tolerance; the comparisons
  // with 0 and with t are exact because no time at all may be added there.
  EXPECT_NEAR(gm->_gameTimer, 1.0f, 0.021f);
  float t = gm->_gameTimer;
  engine::Time::SetTimeScale(0.0f);
  world.StepSeconds(1.0f);
  EXPECT_EQ(gm->_gameTimer, t);
  engine::Time::SetTimeScale(1.0f);
  // Waiting for a continue does not count, and a continue does not reset the timer.
  gm->GameOver(false);
  world.StepSeconds(1.0f);
  EXPECT_EQ(gm->_gameTimer, t);
  // In all 2.5 s have passed since the death. The first 1.5 s are the continue wait, so about one
  // second of play has been added to t.
  world.StepSeconds(1.5f);
  EXPECT_GT(gm->_gameTimer, t);
}

TEST_F(Flow, AddBulletStoresOrRefusesUnlimitedDarts) {
  Build();
  GlobalValue::SetBullets(2);
  gm->AddBullet(3);
  EXPECT_EQ(GlobalValue::Bullets(), 5);
  // Above the capacity the store keeps the sum; reads clamp it.
  gm->AddBullet(10);
  // Read from the store directly, because GlobalValue::Bullets() would return the capacity instead
  // of 5 + 10 = 15.
  EXPECT_EQ(engine::SettingsStore::Instance().GetInt("Bullets"), 15);

  auto& d = world.Create("Defaults").Add<game::DefaultValue>();
  // With this flag on the holder the call logs a line and writes nothing, so the stored 15 stays.
  d.defaultBulletMax = true;
  gm->AddBullet(3);
  EXPECT_EQ(engine::SettingsStore::Instance().GetInt("Bullets"), 15);
  EXPECT_TRUE(world.logs().Contains("NO LIMIT BULLET"));
}

TEST_F(Flow, KeyFlagTellsTheKeyIcon) {
  Build();
  world.Create("Key").Add<FakeKeyUI>();
  gm->SetisHasKey(true);
  EXPECT_TRUE(gm->isHasKey());
  gm->SetisHasKey(false);
  EXPECT_FALSE(gm->isHasKey());
  // The whole journal is compared: one entry for each change, in the order of the calls, and
  // nothing else written by the flag.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"key.Get", "key.Used"}));
}

TEST_F(Flow, ResetLevelAndCheckpoints) {
  Build();
  gm->ResetLevel();
  EXPECT_EQ(menu->restarts, 1);
  gm->SaveCheckPoint({7.0f, 1.0f});
  EXPECT_EQ(gm->currentCheckpoint, engine::vec2(7.0f, 1.0f));
  gm->State = GameState::Dead;
  // With no saved points the call returns without touching the state, so a dead level stays dead.
  gm->ResetCheckPoint();  // nothing saved
  EXPECT_EQ(gm->State, GameState::Dead);
  gm->savePointCheckPoint = 40;
  // Now that 40 points are saved they become the current Point and the level goes back to Playing,
  // even from Dead.
  gm->ResetCheckPoint();
  EXPECT_EQ(gm->Point, 40);
  EXPECT_EQ(gm->State, GameState::Playing);
}

TEST_F(Flow, DeveloperShortcuts) {
  Build();
  // A build index other than 0 and 1 keeps a reload of the current scene apart from the other two
  // scenes the shortcuts load.
  world.runtime().activeScene().buildIndex = 2;
  GameManager::DeveloperKeys k;
  // All five letters at once without Control must do nothing, so ordinary typing never changes
  // progress.
  k.r = k.l = k.g = k.f = k.u = true;
  gm->ApplyDeveloperKeys(k);  // no Control: nothing
  EXPECT_TRUE(sceneRequests.empty());
  EXPECT_EQ(GlobalValue::SaveLives(), 3);

  GlobalValue::SetSavedCoins(1.0f);
  gm->ApplyDeveloperKeys({.control = true, .l = true});
  // 3 owned lives plus 999.
  EXPECT_EQ(GlobalValue::SaveLives(), 1002);
  gm->ApplyDeveloperKeys({.control = true, .g = true});
  EXPECT_EQ(GlobalValue::SavedCoins(), 1000000.0f);

  gm->StartGame();
  Journal().clear();
  gm->ApplyDeveloperKeys({.control = true, .f = true});
  // This shortcut goes straight to the finish menu in the same call. It skips GameFinish, which is
  // why there is no ISuccess and the state stays Playing.
  EXPECT_EQ(Count("menu.Gamefinish"), 1);
  EXPECT_EQ(Count("ISuccess"), 0);
  EXPECT_EQ(gm->State, GameState::Playing);

  gm->ApplyDeveloperKeys({.control = true, .r = true});
  ASSERT_EQ(sceneRequests.size(), 1u);
  EXPECT_EQ(sceneRequests[0].buildIndex, 2);

  sceneRequests.clear();
  // Unlocking writes the largest int as the world reached and 9999 as the highest level, then
  // loads scene 1 asynchronously.
  gm->ApplyDeveloperKeys({.control = true, .u = true});
  ASSERT_EQ(sceneRequests.size(), 1u);
  EXPECT_EQ(sceneRequests[0].buildIndex, 1);
  EXPECT_TRUE(sceneRequests[0].async);
  EXPECT_EQ(engine::SettingsStore::Instance().GetInt(GlobalValue::WorldReached), INT_MAX);
  EXPECT_EQ(GlobalValue::LevelHighest(), 9999);

  sceneRequests.clear();
  // Shift adds to the plain reload instead of replacing it: the current scene is requested first,
  // then scene 0, and the store ends up empty.
  gm->ApplyDeveloperKeys({.control = true, .shift = true, .r = true});
  ASSERT_EQ(sceneRequests.size(), 2u);
  EXPECT_EQ(sceneRequests[0].buildIndex, 2);
  EXPECT_EQ(sceneRequests[1].buildIndex, 0);
  EXPECT_EQ(engine::SettingsStore::Instance().size(), 0u);
}

TEST_F(Flow, DeveloperShortcutsComeFromTheKeyboard) {
  Build();
  engine::Input::Get().Reset();
  // L is pressed and released alone first, then pressed again while LeftControl is held. The two
  // presses tell a shortcut that needs Control from one that reacts to the letter.
  engine::Input::Get().PlayScript(engine::InputScript::FromJson(
      engine::Json::parse(R"({"frames": [{"frame": 0, "down": ["L"]}, {"frame": 1, "up": ["L"]},
                                          {"frame": 2, "down": ["LeftControl"]}, {"frame": 3, "down": ["L"]},
                                          {"frame": 4, "up": ["L", "LeftControl"]}]})"),
      "dev.json"));
  // Six frames cover the script's frames 0 to 4 and one more, in which a repeated grant would
  // show.
  world.Step(6);
  EXPECT_EQ(GlobalValue::SaveLives(), 3 + 999);  // once: L alone does nothing
  // The input object is shared by the whole process, so the script must not stay loaded for the
  // next test.
  engine::Input::Get().Reset();
}

TEST_F(Flow, FloatingTextIsACopyUnderTheMenusCanvas) {
  Build();
  auto& canvas = world.Create("Canvas");
  menu->canvas = &canvas;
  auto& tmpl = world.runtime().CreateTemplate("Popup");
  // The Text sits on a child of the template, so the manager has to search below the copied root
  // to set the words and the colour.
  world.runtime().CreateTemplate("Label", &tmpl).Add<engine::Text>();
  gm->FloatingText = &tmpl;
  gm->ShowFloatingText("+5", {1.0f, 2.0f}, engine::Color::Red());
  auto* label = engine::FindFirst<engine::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "+5");
  EXPECT_EQ(label->color, engine::Color::Red());
  EXPECT_EQ(label->object().rootObject().name(), "Canvas");
  // Without a template nothing is made.
  gm->FloatingText = nullptr;
  gm->ShowFloatingText("+6", {1.0f, 2.0f}, engine::Color::Red());
  // Still one, the copy made by the first call; the Text inside the template is not part of the
  // search.
  EXPECT_EQ(engine::FindAll<engine::Text>().size(), 1u);
}

TEST_F(Flow, PracticeScenesOfTheBuildListKeepTheAttemptCount) {
  Build();
  // The practice property has the same effect as excludeFromAttempts in the death table; either
  // one keeps the scene out of the count.
  world.runtime().activeScene().properties = engine::Json{{"practice", true}};
  GlobalValue::SetAttempt(2);
  gm->StartGame();
  gm->gameLifes = 0;
  // Forced with nothing spare goes straight to game over, the path that adds an attempt in an
  // ordinary scene.
  gm->GameOver(true);
  EXPECT_EQ(GlobalValue::Attempt(), 2);
}

}  // namespace
