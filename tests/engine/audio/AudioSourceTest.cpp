/*
 * Checks what an AudioSource sends to the audio backend: gain, pan, pitch and loop at the start of
 * a sound, and how these follow later changes. SoundCapture supplies a RecordingBackend that logs
 * plays and keeps the running voices with their elapsed time, so no device is needed. A test sets
 * up a source, starts a sound, advances the World and then reads the log or the voice by its id.
 * Starting and stopping show up at once, while changes to volume, mute and position are checked
 * after a step.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/SoundCapture.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  // The listener sits at z = -10 while the sources are placed at z = 0. The positional table still
  // expects full gain at the origin, so depth must not count towards the distance.
  AudioSourceTest() { Audio::Get().SetListenerPosition({0, 0, -10}); }
  AudioSource& MakeSource(vec3 at = {0, 0, 0}) {
    auto& o = world.Create("speaker");
    o.transform().SetPosition(at);
    return o.Add<AudioSource>();
  }
  engine::testing::World world;
  engine::testing::SoundCapture sounds;
  // Bound to the capture's backend, so this has to be declared after sounds, which is constructed
  // first.
  RecordingBackend& rec = sounds.recording();
  std::shared_ptr<AudioClip> shortClip = AudioClip::Silence("blip", 0.1f);
  std::shared_ptr<AudioClip> longClip = AudioClip::Silence("song", 2.0f);
};

TEST_F(AudioSourceTest, PlayIsLoggedWithTheSourceSettings) {
  auto& s = MakeSource();
  s.clip = longClip;
  s.volume = 0.6f;
  s.loop = true;
  s.Play();
  ASSERT_EQ(rec.plays().size(), 1u);
  const auto& p = rec.plays().back();
  EXPECT_EQ(p.clip, "song");
  EXPECT_FLOAT_EQ(p.gain, 0.6f);
  EXPECT_TRUE(p.loop);
  EXPECT_FALSE(p.oneShot);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClip) {
  auto& s = MakeSource();
  s.Play();
  s.PlayOnce(nullptr, 1.0f);
  EXPECT_TRUE(rec.plays().empty());
  EXPECT_FALSE(s.isPlaying());
}

struct OneShotCase {
  float sourceVolume, factor, globalVolume, expected;
};

// The recorded gain is source volume times factor times global volume, limited to 1. For example
// 0.5 * 0.8 * 1 gives 0.4, while 0.8 * 2 * 1 = 1.6 is recorded as 1.
class OneShotLevel : public AudioSourceTest, public ::testing::WithParamInterface<OneShotCase> {};

TEST_P(OneShotLevel, IsSourceVolumeTimesFactor) {
  const auto& c = GetParam();
  // Has to come before PlayOnce, because the gain is read without a step in between.
  Audio::Get().SetVolume(c.globalVolume);
  auto& s = MakeSource();
  s.volume = c.sourceVolume;
  s.PlayOnce(shortClip, c.factor);
  ASSERT_NE(rec.LastPlay(), nullptr);
  EXPECT_NEAR(rec.LastPlay()->gain, c.expected, 1e-6);
  EXPECT_TRUE(rec.LastPlay()->oneShot);
}

INSTANTIATE_TEST_SUITE_P(Table, OneShotLevel,
                         ::testing::Values(OneShotCase{1.0f, 0.5f, 1.0f, 0.5f},
                                           OneShotCase{0.5f, 0.8f, 1.0f, 0.4f},
                                           OneShotCase{0.0f, 1.0f, 1.0f, 0.0f},
                                           OneShotCase{1.0f, 1.0f, 0.25f, 0.25f},
                                           OneShotCase{0.8f, 2.0f, 1.0f, 1.0f}));  // clipped at full level

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainSound) {
  auto& s = MakeSource();
  s.clip = longClip;
  s.loop = true;
  s.Play();
  s.PlayOnce(shortClip, 1.0f);
  s.PlayOnce(shortClip, 0.5f);
  // A one-shot may use the same clip as the main sound and still gets its own voice: one main
  // sound and three one-shots make the four voices below.
  s.PlayOnce(longClip, 0.5f);
  EXPECT_EQ(s.playingOneShots(), 3);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(rec.playingVoices().size(), 4u);
  world.StepSeconds(0.5f);  // the short ones end, the rest go on
  EXPECT_EQ(s.playingOneShots(), 1);
  EXPECT_TRUE(s.isPlaying());
}

// A playing one-shot keeps its factor, and its gain is worked out anew from the source volume: 0 *
// 0.5 = 0, then 1 * 0.5 = 0.5. Scaling the current gain instead could not bring the sound back
// from 0.
TEST_F(AudioSourceTest, ChangingTheSourceVolumeReachesPlayingOneShots) {
  auto& s = MakeSource();
  s.PlayOnce(longClip, 0.5f);
  int voice = rec.LastPlay()->voice;
  s.volume = 0.0f;  // the effects switch turned off
  world.Step();
  // A voice at zero gain must go on existing, otherwise turning the volume up again would have
  // nothing to act on.
  ASSERT_NE(rec.voice(voice), nullptr);
  EXPECT_FLOAT_EQ(rec.voice(voice)->gain, 0.0f);
  s.volume = 1.0f;
  world.Step();
  EXPECT_FLOAT_EQ(rec.voice(voice)->gain, 0.5f);
}

TEST_F(AudioSourceTest, ASoundThatDoesNotLoopEndsAndALoopGoesOn) {
  auto& once = MakeSource();
  once.clip = shortClip;
  once.Play();
  auto& looped = MakeSource();
  looped.clip = shortClip;
  looped.loop = true;
  looped.Play();
  // Three frames of 1/60 s are 0.05 s, half of the 0.1 s clip; the next 0.2 s take it past its
  // end.
  world.Step(3);
  EXPECT_TRUE(once.isPlaying());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_TRUE(looped.isPlaying());
  world.StepSeconds(2.0f);
  EXPECT_TRUE(looped.isPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheMainSoundAndEveryOneShot) {
  auto& s = MakeSource();
  s.clip = longClip;
  s.loop = true;
  s.Play();
  s.PlayOnce(longClip, 1.0f);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.playingOneShots(), 0);
  EXPECT_TRUE(rec.playingVoices().empty());
}

TEST_F(AudioSourceTest, RestartStartsTheClipAgainFromItsBeginning) {
  auto& s = MakeSource();
  s.clip = longClip;
  s.Play();
  // Kept before Restart, since mainVoice() then returns the id of the new voice.
  int first = s.mainVoice();
  world.StepSeconds(1.5f);
  s.Restart();
  EXPECT_EQ(rec.voice(first), nullptr);  // the old sound no longer plays
  ASSERT_NE(rec.voice(s.mainVoice()), nullptr);
  EXPECT_DOUBLE_EQ(rec.voice(s.mainVoice())->elapsed, 0.0);
  world.StepSeconds(1.0f);  // past the end of the first start, not of the restart
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(rec.CountPlays("song"), 2);
}

TEST_F(AudioSourceTest, MuteKeepsTheSoundRunningSilently) {
  auto& s = MakeSource();
  s.clip = longClip;
  s.loop = true;
  s.volume = 0.5f;
  s.Play();
  s.mute = true;
  world.Step();
  ASSERT_TRUE(s.isPlaying());
  EXPECT_FLOAT_EQ(rec.voice(s.mainVoice())->gain, 0.0f);
  s.clip = AudioClip::Silence("other", 2.0f);  // switching the clip while muted stays silent
  s.Play();
  EXPECT_FLOAT_EQ(rec.LastPlay()->gain, 0.0f);
  EXPECT_EQ(rec.LastPlay()->clip, "other");
  s.mute = false;
  world.Step();
  // Mute leaves the volume field alone, so the gain returns to 0.5 without being set again.
  EXPECT_FLOAT_EQ(rec.voice(s.mainVoice())->gain, 0.5f);
}

TEST_F(AudioSourceTest, GlobalMuteSilencesEverySourceAndComesBack) {
  auto& a = MakeSource();
  a.clip = longClip;
  a.Play();
  auto& b = MakeSource();
  b.PlayOnce(longClip, 1.0f);
  Audio::Get().SetMuted(true);
  world.Step();
  for (auto* v : rec.playingVoices()) EXPECT_FLOAT_EQ(v->gain, 0.0f);
  // The loops over playing voices would pass on an empty list; this count makes sure that muting
  // did not end the two sounds.
  EXPECT_EQ(rec.playingVoices().size(), 2u);
  Audio::Get().SetMuted(false);
  world.Step();
  for (auto* v : rec.playingVoices()) EXPECT_FLOAT_EQ(v->gain, 1.0f);
}

TEST_F(AudioSourceTest, DisablingTheSourceOrItsObjectStopsItsSounds) {
  auto& a = MakeSource();
  a.clip = longClip;
  a.Play();
  a.SetEnabled(false);
  EXPECT_FALSE(a.isPlaying());
  auto& b = MakeSource();
  b.PlayOnce(longClip, 1.0f);
  b.object().SetActive(false);
  EXPECT_TRUE(rec.playingVoices().empty());
  b.PlayOnce(longClip, 1.0f);  // an inactive source plays nothing
  // The two plays are a's main sound and b's first one-shot. The refused one-shot leaves no entry
  // in the log.
  EXPECT_EQ(rec.plays().size(), 2u);
}

TEST_F(AudioSourceTest, PlayOnEnableStartsTheClipWhenTheObjectComesOn) {
  auto& o = world.Create("ambience");
  // The object is switched off before the component is added so that clip and playOnEnable are set
  // by the time it is enabled. On an active object the enable would happen inside Add, before
  // either field has its value.
  o.SetActive(false);
  auto& s = o.Add<AudioSource>();
  s.clip = longClip;
  s.playOnEnable = true;
  EXPECT_TRUE(rec.plays().empty());
  o.SetActive(true);
  EXPECT_TRUE(s.isPlaying());
}

// Pitch shortens the playing time: the 2 s clip at pitch 2 lasts 1 s and is over after 1.2 s,
// while at pitch 1 it still has 0.8 s to go.
TEST_F(AudioSourceTest, HigherPitchEndsSooner) {
  auto& fast = MakeSource();
  fast.clip = longClip;
  fast.pitch = 2.0f;
  fast.Play();
  auto& normal = MakeSource();
  normal.clip = longClip;
  normal.Play();
  EXPECT_FLOAT_EQ(rec.LastPlay()->pitch, 1.0f);
  world.StepSeconds(1.2f);
  EXPECT_FALSE(fast.isPlaying());
  EXPECT_TRUE(normal.isPlaying());
}

// ---- positional sources ----

struct DistanceCase {
  const char* name;
  vec3 source;
  float gain, pan;
};

// Gain falls in a straight line from 1 at minDistance to 0 at maxDistance: at distance 6 it is (10
// - 6) / (10 - 2) = 0.5. Pan is the sideways offset divided by maxDistance and limited to the
// range -1 to 1, so x = 1.5 gives 0.15 and x = 30 gives 1. The diagonal case lies at distance 10
// and so is silent, yet its pan is 6 / 10.
class Positional : public AudioSourceTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(Positional, AttenuatesAndPansByDistanceToTheListener) {
  const auto& c = GetParam();
  auto& s = MakeSource(c.source);
  s.positional = true;
  s.minDistance = 2.0f;
  s.maxDistance = 10.0f;
  s.volume = 0.8f;
  s.PlayOnce(longClip, 1.0f);
  EXPECT_NEAR(rec.LastPlay()->gain, 0.8f * c.gain, 1e-5) << c.name;
  EXPECT_NEAR(rec.LastPlay()->pan, c.pan, 1e-5) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, Positional,
                         ::testing::Values(DistanceCase{"at the listener", {0, 0, 0}, 1.0f, 0.0f},
                                           DistanceCase{
                                               "inside the near distance", {1.5f, 0, 0}, 1.0f, 0.15f},
                                           DistanceCase{"half way, right", {6, 0, 0}, 0.5f, 0.6f},
                                           DistanceCase{"half way, left", {-6, 0, 0}, 0.5f, -0.6f},
                                           DistanceCase{"above: no pan", {0, 6, 0}, 0.5f, 0.0f},
                                           DistanceCase{"diagonal", {6, 8, 0}, 0.0f, 0.6f},
                                           DistanceCase{"far away", {30, 0, 0}, 0.0f, 1.0f}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           // GoogleTest accepts only letters, digits and underscores in parameter
                           // names, so "half way, left" becomes half_way__left. The cast is needed
                           // because isalnum is undefined for negative char values.
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(AudioSourceTest, APlainSourceIgnoresDistance) {
  auto& s = MakeSource({50, 0, 0});
  s.PlayOnce(longClip, 1.0f);
  EXPECT_FLOAT_EQ(rec.LastPlay()->gain, 1.0f);
  EXPECT_FLOAT_EQ(rec.LastPlay()->pan, 0.0f);
}

TEST_F(AudioSourceTest, AMovingSourceAndAMovingListenerAreFollowed) {
  auto& s = MakeSource({0, 0, 0});
  s.positional = true;
  s.minDistance = 0.0f;
  s.maxDistance = 10.0f;
  s.clip = longClip;
  s.loop = true;
  s.Play();
  s.transform().SetPosition({5, 0, 0});
  world.Step();
  // With a near distance of 0 the gain is (10 - 5) / 10 = 0.5, and the pan is 5 / 10.
  EXPECT_NEAR(rec.voice(s.mainVoice())->gain, 0.5f, 1e-5);
  EXPECT_NEAR(rec.voice(s.mainVoice())->pan, 0.5f, 1e-5);

  auto& cam = world.Create("camera");
  cam.transform().SetPosition({5, 0, -10});
  // From the next step on, this object's position replaces the one set by the fixture. It shares x
  // = 5 with the source, so the distance is 0 and the gain 1.
  cam.Add<AudioListener>();
  world.Step();
  EXPECT_NEAR(rec.voice(s.mainVoice())->gain, 1.0f, 1e-5);
  cam.transform().SetPosition({13, 0, -10});
  world.Step();
  // The listener is now 8 to the right of the source: gain (10 - 8) / 10 = 0.2 and pan (5 - 13) /
  // 10 = -0.8.
  EXPECT_NEAR(rec.voice(s.mainVoice())->gain, 0.2f, 1e-5);
  EXPECT_NEAR(rec.voice(s.mainVoice())->pan, -0.8f, 1e-5);
}

}  // namespace
