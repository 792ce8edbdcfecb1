// A headless run draws only the frames a screenshot asks for, and that changes nothing in the
// game: a level's timeline played while every frame is drawn ends exactly where it ends when no
// frame is drawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ShippedLevels.h"
#include "app/GameStart.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/AssetFiles.h"
#include "engine/render/Renderer.h"
#include "engine/testing/World.h"
#include "player/Player.h"

namespace {

using engine::Application;
using engine::AppOptions;

// Runs the whole application headless and gathers what is left at the end into an Outcome, so that
// two runs can be compared field by field. Replay feeds a level's recorded input to a new
// Application, with drawing either forced on every frame or left on demand. If start-up or the run
// fails, it returns early with ran still false, which the test checks before comparing anything.
// The second test counts drawn frames through an overlay instead.
struct Outcome {
  bool ran = false;
  bool lastFrameDrawn = false;
  int64_t frames = 0;
  engine::vec3 hero{0.0f};
  int health = 0, state = -1, points = 0;
  float coins = 0;
  uint64_t nextRandom = 0;
  std::vector<std::string> sounds;  // clip and frame of every play
};

// Plays `frames` frames of `level`'s finishing timeline headless, drawing every frame or none.
Outcome Replay(int level, int64_t frames, bool drawEveryFrame) {
  engine::testing::World world;
  game::RegisterAllTypes();
  AppOptions options;
  options.headless = true;
  options.mute = true;
  options.level = level;
  options.frames = frames;
  options.inputFile = engine::AssetFiles::Resolve(shipped::TimelinePath(level));
  options.windowWidth = 960;  // the world drawn at its art's size and scaled up
  options.windowHeight = 540;
  // The two runs get separate folders, each emptied first, so neither starts from progress the
  // other has saved.
  options.dataDir = ::testing::TempDir() + "sb_headless_drawing_" + (drawEveryFrame ? "drawn" : "bare");
  std::filesystem::remove_all(options.dataDir);
  Outcome out;
  Application app(options);
  if (!app.Init()) return out;
  app.renderer()->SetDrawOnDemand(!drawEveryFrame);
  // Recording is switched on before Run, so the sounds of the first scene are caught as well.
  engine::Audio::Get().UseRecording();
  if (app.Run([&] { return game::StartFirstScene(app.options()); }) != 0) return out;
  out.ran = true;
  out.lastFrameDrawn = app.renderer()->stats().frameDrawn;
  out.frames = engine::Time::frameCount();
  // Either pointer may be null if no level was running at the end. The fields then keep their
  // defaults, and a state of -1 marks the missing manager.
  auto* gm = game::GameManager::Instance.get();
  auto* hero = gm ? gm->PlayerAs<game::Player>() : nullptr;
  if (hero) {
    out.hero = hero->transform().position();
    out.health = hero->Health();
  }
  if (gm) {
    out.state = static_cast<int>(gm->State);
    out.points = gm->Point;
  }
  out.coins = game::GlobalValue::SavedCoins();
  // Drawing the next number shows whether both runs used up the generator equally: one extra
  // random call while drawing would shift it. Taking it also advances the generator, so it comes
  // after the run.
  out.nextRandom = engine::Random::Generator()();
  if (auto* rec = engine::Audio::Get().recording())
    for (const auto& p : rec->plays()) out.sounds.push_back(p.clip + "@" + std::to_string(p.frame));
  return out;
}

TEST(HeadlessDrawing, AReplayEndsInTheSameStateWithAndWithoutDrawing) {
  // Far enough into level 1 for runs, jumps, pickups and their sounds.
  constexpr int64_t kFrames = 1500;
  Outcome bare = Replay(1, kFrames, false);
  Outcome drawn = Replay(1, kFrames, true);
  ASSERT_TRUE(bare.ran);
  ASSERT_TRUE(drawn.ran);
  EXPECT_FALSE(bare.lastFrameDrawn) << "a headless run without a screenshot drew a frame";
  EXPECT_TRUE(drawn.lastFrameDrawn);
  EXPECT_EQ(bare.frames, drawn.frames);
  // Floats are compared exactly on purpose: the same input and the same steps must give the same
  // bits, and a tolerance would hide a small drift.
  EXPECT_EQ(bare.hero.x, drawn.hero.x);
  EXPECT_EQ(bare.hero.y, drawn.hero.y);
  EXPECT_GT(bare.hero.x, 10.0f) << "the hero never got going; the comparison shows nothing";
  EXPECT_EQ(bare.health, drawn.health);
  EXPECT_EQ(bare.state, drawn.state);
  EXPECT_EQ(bare.points, drawn.points);
  EXPECT_EQ(bare.coins, drawn.coins);
  EXPECT_EQ(bare.nextRandom, drawn.nextRandom);
  // Two empty lists would compare equal, so this makes sure there was something to compare.
  EXPECT_FALSE(bare.sounds.empty());
  EXPECT_EQ(bare.sounds, drawn.sounds);
}

TEST(HeadlessDrawing, AScreenshotFrameIsDrawnAndTheOthersAreNot) {
  engine::testing::World world;
  game::RegisterAllTypes();
  AppOptions options;
  options.headless = true;
  options.mute = true;
  options.level = 1;
  options.frames = 40;
  options.windowWidth = 640;
  options.windowHeight = 360;
  options.screenshotFile = ::testing::TempDir() + "sb_headless_drawing_shot.png";
  options.screenshotFrame = 20;
  options.dataDir = ::testing::TempDir() + "sb_headless_drawing_shot";
  std::filesystem::remove_all(options.dataDir);
  // A picture left from an earlier run would make the final existence check pass without a new
  // one.
  std::filesystem::remove(options.screenshotFile);
  Application app(options);
  ASSERT_TRUE(app.Init());
  int drawn = 0;
  // Its DrawOverlay runs as part of drawing a frame, so the count follows the frames really drawn
  // and not those simulated.
  struct Counter : engine::IOverlay {
    int* n;
    explicit Counter(int* c) : n(c) {}
    void DrawOverlay(engine::Graphics&) override { ++*n; }
  } counter(&drawn);
  app.renderer()->AddOverlay(&counter);
  ASSERT_EQ(app.Run([&] { return game::StartFirstScene(app.options()); }), 0);
  // The renderer holds a pointer to counter, which is declared after app and so is destroyed
  // before it. It has to be taken out while both still exist.
  app.renderer()->RemoveOverlay(&counter);
  EXPECT_EQ(drawn, 1) << "frames drawn in a run of 40 with one screenshot";
  EXPECT_TRUE(std::filesystem::exists(options.screenshotFile));
}

}  // namespace
