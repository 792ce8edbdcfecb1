// Music and effects through the scene's sound manager, and the small sound components of levels.
#include <gtest/gtest.h>

#include "FlowFakes.h"
#include "core/ChangeGameMusic.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/PlaySoundWhenObjMovingHelper.h"
#include "core/PlaySoundWhenPlayerInRange.h"
#include "core/Sound3DObject.h"
#include "core/SoundManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/Audio.h"
#include "engine/testing/World.h"

namespace {

using game::Clip;
using game::SoundManager;

// Plays music, effects and level sounds into a recording audio backend, so the tests can read
// which clips were started and at what gain. The fixture adds one SoundManager, and the static
// calls reach it through its Instance and its two players, one for music and one for one-shot
// effects. A one-shot is judged by the gain recorded at its start, while a change of music volume
// shows on the running voice after a frame, so music checks step the world first. The level
// fixture adds a fake hero and a GameManager for components that react to contact or distance.
class Sound : public ::testing::Test {
 protected:
  engine::testing::World world;
  engine::RecordingBackend* rec = nullptr;
  SoundManager* sm = nullptr;
  Clip click = engine::AudioClip::Silence("click", 0.1f);
  Clip hit = engine::AudioClip::Silence("hit", 0.1f);
  // Ten seconds is longer than any stretch a test steps through, so music that has stopped was
  // stopped by a call and did not simply run out.
  Clip menuMusic = engine::AudioClip::Silence("menu", 10.0f);
  Clip levelMusic = engine::AudioClip::Silence("level", 10.0f);

  void SetUp() override {
    engine::SettingsStore::Instance().OpenInMemory();
    // The recording backend must be in place before the manager creates its players. The fixture
    // only borrows the pointer; the audio singleton provides the object.
    rec = &engine::Audio::Get().UseRecording();
    sm = &world.Create("Sound").Add<SoundManager>();
    // Clips can be assigned after the manager was added, because they are read when a sound is
    // asked for.
    sm->soundClick = click;
    sm->musicsGame = levelMusic;
  }
  // Level of the voice now playing `clip` on the music player, after a frame brought it up to date.
  float MusicGain() {
    world.Step();
    const auto* v = rec->voice(sm->musicAudio->mainVoice());
    // A missing voice gives -1, so it cannot pass for a muted one, whose gain is 0.
    return v ? v->gain : -1.0f;
  }
};

TEST_F(Sound, CreationMakesBothPlayers) {
  EXPECT_EQ(SoundManager::Instance.get(), sm);
  ASSERT_TRUE(sm->musicAudio);
  ASSERT_TRUE(sm->soundFx);
  EXPECT_TRUE(sm->musicAudio->loop);
  // These starting volumes, 0.5 for music and 1.0 for effects, are behind the gains expected in
  // the tests that set no volume of their own.
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f);
  EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 1.0f);
  // The last one created wins.
  auto& second = world.Create("Sound2").Add<SoundManager>();
  EXPECT_EQ(SoundManager::Instance.get(), &second);
}

// The expected gain is the effects volume times the given factor, and a missing factor counts as
// 1: 1.0 with 0.5 gives 0.5, and 0.0 with 0.8 gives 0.
struct OneShotCase {
  const char* name;
  float effectsVolume;
  float volume;  // < 0: none given
  float gain;
};
class OneShots : public Sound, public ::testing::WithParamInterface<OneShotCase> {};
TEST_P(OneShots, LevelIsEffectsVolumeTimesFactor) {
  SoundManager::SetSoundVolume(GetParam().effectsVolume);
  // The negative marker selects the overload without a volume, so one table covers both ways of
  // calling.
  if (GetParam().volume < 0)
    SoundManager::PlaySfx(hit);
  else
    SoundManager::PlaySfx(hit, GetParam().volume);
  ASSERT_EQ(rec->CountPlays("hit"), 1);
  EXPECT_NEAR(rec->LastPlay()->gain, GetParam().gain, 1e-6);
  EXPECT_TRUE(rec->LastPlay()->oneShot);
}
INSTANTIATE_TEST_SUITE_P(Table, OneShots,
                         ::testing::Values(OneShotCase{"Full", 1.0f, -1.0f, 1.0f},
                                           OneShotCase{"Half", 1.0f, 0.5f, 0.5f},
                                           OneShotCase{"SoundOff", 0.0f, -1.0f, 0.0f},
                                           OneShotCase{"SoundOffWithFactor", 0.0f, 0.8f, 0.0f}),
                         [](const ::testing::TestParamInfo<OneShotCase>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(Sound, OneShotsOverlap) {
  SoundManager::PlaySfx(hit);
  SoundManager::PlaySfx(hit);
  SoundManager::Click();
  // No frame runs between the calls, so none of the three has ended. The second "hit" must not cut
  // off the first.
  EXPECT_EQ(sm->soundFx->playingOneShots(), 3);
  EXPECT_EQ(rec->CountPlays("click"), 1);
}

TEST_F(Sound, SoundSwitchSilencesEffectsButNotMusic) {
  SoundManager::PlayGameMusic();
  SoundManager::ApplySoundSwitch(false);
  SoundManager::Click();
  SoundManager::PlaySfx(hit, 1.0f);
  SoundManager::PlaySfx(std::vector<Clip>{hit});
  // A silenced effect is still started and recorded, only at gain 0. The music start is in the
  // same list and is left out by the oneShot test.
  for (auto& p : rec->plays()) {
    if (p.oneShot) {
      EXPECT_EQ(p.gain, 0.0f) << p.clip;
    }
  }
  EXPECT_NEAR(MusicGain(), 0.5f, 1e-6);
  SoundManager::ApplySoundSwitch(true);
  EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 1.0f);
}

TEST_F(Sound, MusicSwitchRestoresTheLevelMusicVolume) {
  sm->musicsGameVolume = 0.7f;
  SoundManager::PlayGameMusic();
  SoundManager::ApplyMusicSwitch(false);
  EXPECT_EQ(MusicGain(), 0.0f);
  // Switching back on takes the level's own 0.7, not the 0.5 the player started with.
  SoundManager::ApplyMusicSwitch(true);
  EXPECT_NEAR(MusicGain(), 0.7f, 1e-6);
}

TEST_F(Sound, MusicPlaysAtThePlayersVolumeNotTheOneGiven) {
  // A float as second argument is a volume, a bool is looping, so the type of the literal decides
  // which overload runs. The 0.2 given here has no effect on the gain.
  SoundManager::PlayMusic(menuMusic, 0.2f);
  EXPECT_EQ(sm->musicAudio->clip, menuMusic);
  EXPECT_NEAR(rec->LastPlay()->gain, 0.5f, 1e-6);
  EXPECT_FALSE(rec->LastPlay()->oneShot);
  EXPECT_TRUE(rec->LastPlay()->loop);
}

TEST_F(Sound, MutedMusicSwitchesClipSilentlyAndKeepsRunning) {
  SoundManager::PlayGameMusic();
  SoundManager::PauseMusic(true);
  // Muting is a state of the player and not of the clip, so a clip started during the mute begins
  // at gain 0 and is heard once the mute ends.
  SoundManager::PlayMusic(menuMusic, true);
  EXPECT_EQ(rec->LastPlay()->clip, "menu");
  EXPECT_EQ(rec->LastPlay()->gain, 0.0f);
  world.StepSeconds(1.0f);
  EXPECT_TRUE(sm->musicAudio->isPlaying());
  EXPECT_EQ(MusicGain(), 0.0f);
  SoundManager::PauseMusic(false);
  EXPECT_NEAR(MusicGain(), 0.5f, 1e-6);
  EXPECT_EQ(rec->CountPlays("menu"), 1);  // unmuting does not restart it
}

TEST_F(Sound, PlayMusicSetsLoopingAndResetStartsOver) {
  SoundManager::PlayMusic(menuMusic, false);
  EXPECT_FALSE(rec->LastPlay()->loop);
  world.StepSeconds(1.0f);
  SoundManager::ResetMusic();
  // The second recorded start shows that the reset plays the same clip again from the beginning
  // and does not just let it run on.
  EXPECT_EQ(rec->CountPlays("menu"), 2);
  EXPECT_TRUE(sm->musicAudio->isPlaying());
}

TEST_F(Sound, MissingClipsAndListsAreSkipped) {
  SoundManager::PlaySfx(Clip{});
  SoundManager::PlaySfx(std::vector<Clip>{});
  SoundManager::PlayMusic(Clip{}, true);
  EXPECT_TRUE(rec->plays().empty());
  // An unassigned clip or an empty list is a normal case for callers, so it must not even log a
  // warning.
  EXPECT_EQ(world.logs().CountAtLeast(engine::log::Level::Warn), 0);
}

TEST_F(Sound, RandomPickFromAList) {
  Clip a = engine::AudioClip::Silence("a", 0.1f), b = engine::AudioClip::Silence("b", 0.1f);
  // With an even choice, the chance that 40 draws miss one of the two clips is 2 / 2^40, about 2
  // in a million million, so the checks below do not fail by luck.
  for (int i = 0; i < 40; ++i) SoundManager::PlaySfx(std::vector<Clip>{a, b}, 0.5f);
  EXPECT_GT(rec->CountPlays("a"), 0);
  EXPECT_GT(rec->CountPlays("b"), 0);
  EXPECT_EQ(rec->CountPlays("a") + rec->CountPlays("b"), 40);
  EXPECT_NEAR(rec->LastPlay()->gain, 0.5f, 1e-6);
}

TEST_F(Sound, StartingMenusApplyTheSwitchesThatAreOff) {
  game::GlobalValue::isSound = false;
  game::GlobalValue::isMusic = true;
  SoundManager::ApplyStartSwitches();
  EXPECT_EQ(SoundManager::SoundVolume(), 0.0f);
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f);
  game::GlobalValue::isMusic = false;
  SoundManager::ApplyStartSwitches();
  EXPECT_EQ(SoundManager::MusicVolume(), 0.0f);
  // The fixture's SetUp does not reset these statics, so a switch left off here would mute music
  // in later tests.
  game::GlobalValue::ResetRunValues();
}

// With music on, the finish music is heard at the level music volume of 0.8 even though the mute
// came first; with music off it stays at 0.
struct FinishMusicCase {
  bool musicOn;
  float gain;
};
class FinishPanelMusic : public Sound, public ::testing::WithParamInterface<FinishMusicCase> {};
TEST_P(FinishPanelMusic, IsHeardAfterTheFinishMutedTheMusic) {
  game::GlobalValue::isMusic = GetParam().musicOn;
  sm->musicsGameVolume = 0.8f;
  sm->musicFinishPanel = menuMusic;
  SoundManager::PlayGameMusic();
  SoundManager::PauseMusic(true);  // the finish
  SoundManager::PlayFinishPanelMusic();
  EXPECT_EQ(rec->LastPlay()->clip, "menu");
  EXPECT_FALSE(rec->LastPlay()->loop);
  EXPECT_NEAR(MusicGain(), GetParam().gain, 1e-6);
  game::GlobalValue::ResetRunValues();
}
INSTANTIATE_TEST_SUITE_P(Table, FinishPanelMusic,
                         ::testing::Values(FinishMusicCase{true, 0.8f}, FinishMusicCase{false, 0.0f}));

// This test does without the fixture, because the fixture would create the very manager that has
// to be absent.
TEST(SoundWithoutManager, EveryOperationIsQuiet) {
  engine::testing::World world;
  auto& rec = engine::Audio::Get().UseRecording();
  Clip c = engine::AudioClip::Silence("c", 0.1f);
  SoundManager::PlaySfx(c);
  SoundManager::PlaySfx(c, 0.5f);
  SoundManager::PlaySfx(std::vector<Clip>{c});
  SoundManager::PlayMusic(c, true);
  SoundManager::PlayMusic(c, 0.3f);
  SoundManager::PlayGameMusic();
  SoundManager::PauseMusic(true);
  SoundManager::ResetMusic();
  SoundManager::Click();
  SoundManager::PlayFinishPanelMusic();
  SoundManager::ApplyStartSwitches();
  SoundManager::SetSoundVolume(0.0f);
  EXPECT_EQ(SoundManager::SoundVolume(), 0.0f);
  EXPECT_TRUE(rec.plays().empty());
}

// ---- level sound components ----

class LevelSound : public Sound {
 protected:
  flowtest::FakeHero* hero = nullptr;
  // The base setup comes first, since it installs the recorder and the sound manager. The hero is
  // made before the GameManager, which looks for its player while it is being added.
  void SetUp() override {
    Sound::SetUp();
    auto& h = world.Create("Hero");
    hero = &h.Add<flowtest::FakeHero>();
    world.Create("GameManager").Add<game::GameManager>();
  }
  void PlaceHero(engine::vec3 p) { hero->transform().SetPosition(p); }
};

TEST_F(LevelSound, ChangeGameMusicSwitchesOnTheFirstHeroContactOnly) {
  auto& zone = world.Create("MusicZone").Add<game::ChangeGameMusic>();
  zone.gameMusic = menuMusic;
  auto& rock = world.Create("Rock");
  // Contact with something other than the hero is ignored and does not use up the zone, so the
  // hero can still trigger it afterwards.
  zone.OnHeroEnter(rock);
  EXPECT_EQ(rec->CountPlays("menu"), 0);
  zone.OnHeroEnter(hero->object());
  zone.OnHeroEnter(hero->object());
  EXPECT_EQ(rec->CountPlays("menu"), 1);
  EXPECT_TRUE(zone.isWorked);
  EXPECT_TRUE(sm->musicAudio->loop);
}

TEST_F(LevelSound, Sound3DObjectStartsItsPlayerOnTheFirstFrame) {
  auto& o = world.Create("Waterfall");
  auto& src = o.Add<engine::AudioSource>();
  src.loop = true;
  auto& s3d = o.Add<game::Sound3DObject>();
  s3d.loop3DSound = levelMusic;
  // Adding the component starts nothing. That leaves time to assign the clip before the first
  // frame, which finds the AudioSource on the same object and plays it.
  EXPECT_EQ(rec->CountPlays("level"), 0);
  world.Step();
  EXPECT_EQ(s3d.ascr.get(), &src);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_TRUE(rec->LastPlay()->loop);
}

TEST_F(LevelSound, MovingSoundIsHeardOnlyWhileMovingNearTheHero) {
  PlaceHero({0.0f, 0.0f, 0.0f});
  auto& o = world.Create("Saw");
  o.transform().SetPosition({2.0f, 0.0f, 50.0f});  // depth does not count
  auto& m = o.Add<game::PlaySoundWhenObjMovingHelper>();
  m.movingSound = hit;
  world.Step();
  ASSERT_TRUE(m.soundScr);
  // The loop runs from the first frame on at volume 0. Movement and distance change only the
  // volume, so the clip is not restarted each time the object moves.
  EXPECT_TRUE(m.soundScr->isPlaying());
  EXPECT_TRUE(m.soundScr->loop);
  EXPECT_EQ(m.soundScr->volume, 0.0f);  // at rest next to the hero
  world.StepSeconds(0.3f);
  EXPECT_EQ(m.soundScr->volume, 0.0f);

  o.transform().SetPosition({2.5f, 0.0f, 50.0f});
  // The step has to take in one check of the movement but not a second, which would find the
  // object at rest again and turn the volume back to 0.
  world.StepSeconds(0.12f);
  EXPECT_FLOAT_EQ(m.soundScr->volume, 0.6f);
  world.StepSeconds(0.12f);  // stopped again
  EXPECT_EQ(m.soundScr->volume, 0.0f);

  // The jump counts as movement, so the distance of 20 alone keeps the sound silent.
  o.transform().SetPosition({20.0f, 0.0f, 50.0f});  // moving, but far away
  world.StepSeconds(0.12f);
  EXPECT_EQ(m.soundScr->volume, 0.0f);
}

TEST_F(LevelSound, RangeSoundFollowsTheHeroDistance) {
  PlaceHero({10.0f, 0.0f, 0.0f});
  // The torch stays at the origin, so the hero's position gives the distance directly: 10 is
  // silent and 5.9 is heard.
  auto& o = world.Create("Torch");
  auto& r = o.Add<game::PlaySoundWhenPlayerInRange>();
  r.movingSound = hit;
  r.volume = 0.4f;
  world.Step();
  EXPECT_EQ(r.soundScr->volume, 0.0f);
  PlaceHero({5.9f, 0.0f, 0.0f});
  world.StepSeconds(0.12f);
  EXPECT_FLOAT_EQ(r.soundScr->volume, 0.4f);
  // Without depth the distance would be 0 and the sound would play. With depth it is 6, which is
  // already out of range.
  PlaceHero({0.0f, 0.0f, 6.0f});  // the distance is taken in depth too
  world.StepSeconds(0.12f);
  EXPECT_EQ(r.soundScr->volume, 0.0f);
}

}  // namespace
