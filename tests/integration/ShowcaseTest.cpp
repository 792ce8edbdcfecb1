// The showcase scene: the game run headless writes a screenshot of it, the scene's show steps
// through the hero's states and effects, and the frame-time overlay lives through scene loads.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/GameStart.h"
#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/SceneManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneBuild.h"
#include "engine/render/AfterimageTrail.h"
#include "engine/render/ScreenShake.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/testing/World.h"
#include "engine/ui/DiagnosticsOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/Text.h"
#include "ui/ShowcaseCycler.h"

using namespace engine;

namespace {

// Looks at the showcase from outside and from inside. The first test runs the built program as a
// child process and examines the pixels of its PNG; the fixture's test builds the scene in this
// process and samples the show after each step; the last runs the application object itself and
// loads a second scene. Pixel serves the first: it finds a row by the surface's pitch, as rows may
// be padded, and takes four bytes a pixel, so the surface must be converted to RGBA32 before it is
// called.
uint8_t* Pixel(SDL_Surface* s, int x, int y) {
  return static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

// The title bar behind the showcase's heading is a plain #2B1D4E rectangle.
constexpr uint8_t kTitleBar[3] = {0x2B, 0x1D, 0x4E};

TEST(Showcase, HeadlessRunWritesAScreenshotOfTheWorldAndTheWidgets) {
  auto path = std::filesystem::path(::testing::TempDir()) / "sb_showcase_shot.png";
  std::filesystem::remove(path);
  // The shot is asked for at frame 170 of 180, so it falls inside the run and the show has had
  // time to start.
  std::string cmd = std::string(SB_SCROLLBOUND_EXE) +
                    " --headless --mute --scene showcase --frames 180 --window 960x540 --screenshot " +
                    path.string() + "@170 >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  // The value from system() is a wait status: the exit code in it means something only if the
  // program ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  SDL_Surface* raw = IMG_Load(path.string().c_str());
  ASSERT_NE(raw, nullptr) << "no PNG at " << path;
  // After the conversion the bytes lie in memory as R, G, B, A on any byte order, which the
  // comparisons below rely on. It makes a new surface, so the loaded one is freed at once.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 960);
  EXPECT_EQ(s->h, 540);

  // Every third pixel both ways is enough: 320 by 180, or 57600 samples. An empty picture would
  // give one colour.
  std::set<uint32_t> colours;
  for (int y = 0; y < s->h; y += 3)
    for (int x = 0; x < s->w; x += 3) colours.insert(*reinterpret_cast<uint32_t*>(Pixel(s, x, y)));
  EXPECT_GT(colours.size(), 100u) << "a few colours only: the world or the interface is missing";

  // The title bar sits in the top-left corner of the interface, scaled with the window.
  int bar = 0;
  // The top quarter and left half are 135 rows of 480 pixels, 64800 in all. Only exact matches
  // count, so pixels blended at the bar's edges or under its text are left out.
  for (int y = 0; y < s->h / 4; ++y)
    for (int x = 0; x < s->w / 2; ++x) {
      uint8_t* p = Pixel(s, x, y);
      if (p[0] == kTitleBar[0] && p[1] == kTitleBar[1] && p[2] == kTitleBar[2]) ++bar;
    }
  EXPECT_GT(bar, 5000) << "the title bar's colour is missing from the top-left corner";

  // The bottom rows are the ground's tiles, not the sky colour of the camera.
  int sky = 0;
  // One row is read, 40 pixels above the bottom edge, which is y = 500 here. Fewer than 96 of its
  // 960 pixels may be sky.
  for (int x = 0; x < s->w; ++x) {
    uint8_t* p = Pixel(s, x, s->h - 40);
    if (p[0] == 0x6E && p[1] == 0xAA && p[2] == 0xDC) ++sky;
  }
  EXPECT_LT(sky, s->w / 10);
  SDL_FreeSurface(s);
  std::filesystem::remove(path);
}

class ShowcaseScene : public ::testing::Test {
 protected:
  void SetUp() override {
    game::RegisterAllTypes();
    ProjectSettings::Get().Load();
    ProjectSettings::Get().Apply();
    Prefabs::Clear();
    // The shake is shared by the whole process; one left over from another test would be taken for
    // the show's own.
    ScreenShake::Stop();
    build = std::make_unique<SceneBuild>("scenes/showcase.scene.json");
    ASSERT_TRUE(build->Open());
    build->Instantiate();
    for (auto& l : world.logs().Lines())
      if (l.level >= log::Level::Warn) ADD_FAILURE() << l.text;
    SceneObject* show = FindByName("Show");
    ASSERT_NE(show, nullptr);
    cycler = show->Get<game::ShowcaseCycler>();
    ASSERT_NE(cycler, nullptr);
  }
  void TearDown() override { ScreenShake::Stop(); }
  engine::testing::World world;
  // Declared after the world, so it is destroyed before it.
  std::unique_ptr<SceneBuild> build;
  game::ShowcaseCycler* cycler = nullptr;
};

TEST_F(ShowcaseScene, TheShowStepsThroughEveryHeroStateAndEffect) {
  SceneObject* hero = FindByName("Hero");
  ASSERT_NE(hero, nullptr);
  auto* anim = hero->Get<Animator>();
  ASSERT_NE(anim, nullptr);
  auto* ground = FindByName("Ground");
  ASSERT_NE(ground, nullptr);
  ASSERT_NE(ground->Get<TilemapRenderer>(), nullptr);
  EXPECT_NE(ground->Get<TilemapRenderer>()->layer(), nullptr) << "the showcase map's tile layer";

  std::set<std::string> seen;
  bool shook = false, trailOn = false, trailOff = false;
  // Each extreme starts at the far end of its range, so the first sample can only move it the
  // right way.
  float lowestNotice = 1.0f;
  float fillMin = 1.0f, fillMax = 0.0f;
  auto* notice = FindByName("Notice")->Get<PanelGroup>();
  auto* trail = FindByName("Runner")->Get<AfterimageTrail>();
  ASSERT_FALSE(cycler->fills.empty());
  auto* ring = cycler->fills.front()->Get<Image>();
  ASSERT_NE(notice, nullptr);
  ASSERT_NE(trail, nullptr);
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->fillMethod, FillMethod::Radial360);
  // Long enough for every state once (about 0.9 s each).
  for (int i = 0; i < 60 * 15; ++i) {
    world.Step();
    seen.insert(anim->currentStateName());
    shook = shook || ScreenShake::Shaking();
    (trail->On() ? trailOn : trailOff) = true;
    lowestNotice = std::min(lowestNotice, notice->alpha);
    fillMin = std::min(fillMin, ring->fillAmount);
    fillMax = std::max(fillMax, ring->fillAmount);
  }
  // Fourteen states of about 0.9 s need 12.6 s, which fits into the 900 steps, 15 s at 60 a
  // second.
  for (const char* state : {"Idle", "Run", "Jump", "Fall", "DoubleJump", "WallSlide", "Dodge", "Swing1",
                            "Swing2", "Throw", "Hurt", "Dead", "Finish", "SitDown"})
    EXPECT_TRUE(seen.count(state)) << state;
  EXPECT_TRUE(shook);
  EXPECT_GE(cycler->shakes(), 3);
  EXPECT_TRUE(trailOn);
  EXPECT_TRUE(trailOff);
  EXPECT_LT(lowestNotice, 0.5f) << "the notice panel never faded";
  auto* label = FindByName("State")->Get<Text>();
  ASSERT_NE(label, nullptr);
  // Compared with the state after the last step; the label may hold more than the name, so it is
  // searched.
  EXPECT_NE(label->text.find(anim->currentStateName()), std::string::npos) << label->text;
  EXPECT_LT(fillMin, 0.1f);
  EXPECT_GT(fillMax, 0.9f);
}

TEST(Stats, TheFrameTimeOverlayLivesThroughSceneLoads) {
  engine::testing::World world;
  game::RegisterAllTypes();
  AppOptions options;
  options.headless = true;
  options.mute = true;
  options.stats = true;
  options.frames = 3;
  options.scene = "showcase";
  // A folder of its own keeps the run away from the player's saved data.
  options.dataDir = ::testing::TempDir() + "sb_stats_data";
  Application app(options);
  ASSERT_TRUE(app.Init());
  ASSERT_EQ(app.Run([&] { return game::StartFirstScene(app.options()); }), 0);
  ASSERT_NE(FindByName("Show"), nullptr) << "the showcase did not load";
  SceneObject* stats = FindByName("Stats");
  ASSERT_NE(stats, nullptr) << "gone with the first scene load";
  EXPECT_NE(stats->Get<DiagnosticsOverlay>(), nullptr);
  // And through another load.
  ASSERT_TRUE(SceneManager::Get().LoadSceneNow("showcase"));
  world.Step(2);
  // Looked up again by name, because a scene load may have destroyed the object behind the old
  // pointer.
  stats = FindByName("Stats");
  ASSERT_NE(stats, nullptr);
  EXPECT_NE(stats->Get<DiagnosticsOverlay>(), nullptr);
}

}  // namespace
