/*
 * Checks how sound clips are loaded and how the two audio outputs behave, the SDL mixer and the
 * silent recording backend. The clip tests go through AudioClip::Load with shipped assets, a
 * missing path and unusable temp files, and judge the result together with the log lines the World
 * collected. The mixer tests drive MixerBackend directly, while the start tests go through the
 * Audio singleton. The SDL driver is picked by an environment variable, which has to be set before
 * the device is opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

// Writes the bytes to a file in the temp directory; the caller removes it. The process id in the
// name keeps test processes that run side by side from overwriting each other's files.
std::filesystem::path TempFile(const std::string& name, const std::string& bytes) {
  auto p = std::filesystem::temp_directory_path() / ("sb_audio_" + std::to_string(::getpid()) + "_" + name);
  // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
  // closed before a test loads it.
  std::ofstream(p, std::ios::binary) << bytes;
  return p;
}

TEST(AudioClip, LoadsAShippedEffect) {
  engine::testing::World w;
  auto clip = AudioClip::Load("audio/sfx/jump.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "jump");
  EXPECT_EQ(clip->assetPath, "audio/sfx/jump.wav");
  EXPECT_EQ(clip->channels, 1);
  EXPECT_EQ(clip->frequency, 22050);
  EXPECT_GT(clip->length(), 0.1f);
  EXPECT_LT(clip->length(), 1.0f);
  EXPECT_EQ(AudioClip::Load("audio/sfx/jump.wav"), clip);  // loaded once
}

TEST(AudioClip, EveryShippedSoundLoads) {
  engine::testing::World w;
  int n = 0;
  for (auto& e : std::filesystem::recursive_directory_iterator(AudioClip::ResolvePath("audio"))) {
    if (e.path().extension() != ".wav") continue;
    // Turns the path on disk into an asset path without extension, so audio/sfx/jump.wav is loaded
    // as audio/sfx/jump.
    auto rel = std::filesystem::relative(e.path(), AudioClip::ResolvePath("")).replace_extension("").string();
    auto clip = AudioClip::Load(rel);  // no extension: the .wav is found
    ASSERT_NE(clip, nullptr) << rel;
    EXPECT_GT(clip->length(), 0.0f) << rel;
    ++n;
  }
  // Without a lower bound the test would pass on an empty directory, as the loop would check
  // nothing.
  EXPECT_GT(n, 8);
  EXPECT_EQ(w.logs().CountAtLeast(log::Level::Warn), 0);
}

TEST(AudioClip, AMissingFileIsOneLogLineNamingIt) {
  engine::testing::World w;
  EXPECT_EQ(AudioClip::Load("audio/no_such_sound.wav"), nullptr);
  EXPECT_EQ(w.logs().Count("no_such_sound.wav"), 1);
}

TEST(AudioClip, AMalformedFileIsOneLogLineNamingIt) {
  engine::testing::World w;
  auto p = TempFile("broken.wav", "RIFF\x10\0\0\0WAVEfmt garbage that is not a sound");
  EXPECT_EQ(AudioClip::Load(p.string()), nullptr);
  EXPECT_EQ(w.logs().Count(p.filename().string()), 1);
  std::filesystem::remove(p);
}

TEST(AudioClip, OggNeedsTheDeviceAndSaysSoWithoutIt) {
  engine::testing::World w;
  auto p = TempFile("tune.ogg", "OggS not really");
  EXPECT_EQ(AudioClip::Load(p.string()), nullptr);
  EXPECT_EQ(w.logs().Count(p.filename().string()), 1);
  std::filesystem::remove(p);
}

// The real mixer on SDL's dummy driver: no sound card needed, but chunks, channels and pitch
// copies go through SDL_mixer for real.
class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    // Skipping in SetUp also keeps the test body from running, so no test plays on a mixer that
    // failed to open.
    if (!mixer.Open(error)) GTEST_SKIP() << "no dummy audio driver: " << error;
  }
  MixerBackend mixer;
  std::shared_ptr<AudioClip> tone = [] {
    std::vector<int16_t> s(22050);
    // A square wave with a period of 50 samples: samples 0 to 24 are -8000, samples 25 to 49 are
    // 8000, and so on.
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>((i / 25) % 2 ? 8000 : -8000);
    return AudioClip::FromSamples("tone", std::move(s));
  }();
};

TEST_F(Mixer, PlaysStopsAndNeverConfusesVoices) {
  VoiceParams p;
  // Looping keeps the voice from running out by itself, so a false IsPlaying below comes from
  // Stop.
  p.loop = true;
  int a = mixer.Play(tone, p);
  ASSERT_NE(a, 0);
  EXPECT_TRUE(mixer.IsPlaying(a));
  mixer.Stop(a);
  EXPECT_FALSE(mixer.IsPlaying(a));
  int b = mixer.Play(tone, p);  // may reuse a's channel
  EXPECT_NE(b, a);
  EXPECT_TRUE(mixer.IsPlaying(b));
  EXPECT_FALSE(mixer.IsPlaying(a));
  mixer.Stop(a);  // stopping an old voice leaves the new one alone
  EXPECT_TRUE(mixer.IsPlaying(b));
}

TEST_F(Mixer, MoreOverlappingSoundsThanChannelsStillPlay) {
  VoiceParams p;
  p.loop = true;
  std::vector<int> voices;
  // The last ten starts go past the channel count, and the loop below expects the earlier voices
  // to be playing too, so none may be cut off to make room.
  for (int i = 0; i < MixerBackend::kChannels + 10; ++i) voices.push_back(mixer.Play(tone, p));
  for (int v : voices) {
    ASSERT_NE(v, 0);
    EXPECT_TRUE(mixer.IsPlaying(v));
  }
}

TEST_F(Mixer, PitchedVoicesPlay) {
  // Zero, negative and very large pitches must still give a running voice instead of a failed
  // start.
  for (float pitch : {0.5f, 1.0f, 1.37f, 3.0f, 0.0f, -2.0f, 100.0f}) {
    VoiceParams p;
    p.pitch = pitch;
    int v = mixer.Play(tone, p);
    EXPECT_NE(v, 0) << pitch;
    EXPECT_TRUE(mixer.IsPlaying(v)) << pitch;
  }
}

}  // namespace

namespace {

TEST(AudioStart, AMissingDeviceIsNoErrorTheGameRunsSilentAndSaysSoOnce) {
  engine::testing::World w;
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  Audio::Get().Start(false);
  EXPECT_FALSE(Audio::Get().hasDevice());
  ASSERT_NE(Audio::Get().recording(), nullptr);
  EXPECT_EQ(w.logs().Count("the game runs silent"), 1);
  EXPECT_EQ(w.logs().CountAtLeast(log::Level::Warn), 0);
  auto& s = w.Create("speaker").Add<AudioSource>();
  s.PlayOnce(AudioClip::Silence("blip", 0.1f), 1.0f);  // plays are still kept
  EXPECT_EQ(Audio::Get().recording()->CountPlays("blip"), 1);
}

TEST(AudioStart, WithADeviceTheMixerPlaysAndShutdownFallsBackToSilence) {
  engine::testing::World w;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio::Get().Start(false);
  if (!Audio::Get().hasDevice()) GTEST_SKIP() << "no dummy audio driver";
  // A null recording() is how callers can tell that sound goes to the device and is not being
  // logged.
  EXPECT_EQ(Audio::Get().recording(), nullptr);
  auto& s = w.Create("speaker").Add<AudioSource>();
  s.clip = AudioClip::Load("audio/sfx/coin.wav");
  s.loop = true;
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  w.Step(3);
  EXPECT_TRUE(s.isPlaying());
  Audio::Get().Shutdown();
  EXPECT_FALSE(Audio::Get().hasDevice());
  EXPECT_FALSE(s.isPlaying());
  Audio::Get().Start(true);  // --mute: recorded, not heard
  EXPECT_NE(Audio::Get().recording(), nullptr);
}

}  // namespace
