// Scene loading by name and build index, at frame boundaries, in the background with progress,
// with objects kept across scenes.
#include <gtest/gtest.h>

#include "engine/app/SceneManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/AssetFiles.h"
#include "engine/data/ProjectSettings.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

// Shared by all Counter instances and zeroed in SetUp, so each test counts from its own start.
int created = 0, destroyed = 0;

// Tallies creations and destructions, so a test can tell how often a scene was really built or
// torn down, not just which one is active.
class Counter : public Component {
 public:
  void OnCreate() override { ++created; }
  void OnDestroy() override { ++destroyed; }
};

// Marks its own object as kept while it is being created, so a scene can hold an object that
// outlives it without help from the test.
class KeepMe : public Component {
 public:
  void OnCreate() override { KeepAcrossScenes(object()); }
};

// Asks for a scene from inside a frame.
class Asker : public Component {
 public:
  std::vector<std::string> scenes;
  void OnFrame() override {
    for (auto& s : scenes) SceneManager::Get().LoadScene(s);
    // Without this the asker, which is itself kept across scenes, would ask again in every later
    // frame.
    scenes.clear();
  }
};

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    // Asker needs no name here, because its test adds it by type.
    Types::Register<Counter>("Counter");
    Types::Register<KeepMe>("KeepMe");
    SceneManager::Get().Reset();
    // The build list belongs to the whole process, so it is copied here and put back in TearDown.
    saved_ = ProjectSettings::Get().scenes;
    auto& s = ProjectSettings::Get().scenes;
    s.clear();
    std::string dir = SB_TEST_DATA_DIR;
    s.push_back({0, "First", dir + "/scenes/First.scene.json", Json::object()});
    s.push_back({1, "Second", dir + "/scenes/Second.scene.json", Json{{"practice", true}}});
    // Listed but unreadable, unlike a name that is not in the list at all; the two fail at
    // different points.
    s.push_back({2, "Missing", dir + "/scenes/Missing.scene.json", Json::object()});
    created = destroyed = 0;
  }
  void TearDown() override {
    SceneManager::Get().Reset();
    ProjectSettings::Get().scenes = saved_;
  }
  SceneManager& sm = SceneManager::Get();
  engine::testing::World world;
  std::vector<SceneEntry> saved_;
};

TEST_F(Scenes, LoadsAtTheNextFrameBoundaryByNameOrIndex) {
  sm.LoadScene("First");
  EXPECT_EQ(FindByName("A"), nullptr);  // not yet
  world.Step();
  EXPECT_EQ(sm.activeSceneName(), "First");
  EXPECT_EQ(sm.activeBuildIndex(), 0);
  ASSERT_NE(FindByName("A"), nullptr);
  EXPECT_EQ(created, 1);

  sm.LoadScene(1);
  world.Step();
  EXPECT_EQ(sm.activeSceneName(), "Second");
  EXPECT_EQ(sm.activeBuildIndex(), 1);
  // The properties come from the build list entry made in SetUp and reach the active scene.
  EXPECT_EQ(Runtime::Get().activeScene().properties.value("practice", false), true);
  EXPECT_EQ(FindByName("A"), nullptr);
  EXPECT_NE(FindByName("B19"), nullptr);
  EXPECT_EQ(destroyed, 1);
  // One Counter from First and twenty from Second; the one destroyed above was First's.
  EXPECT_EQ(created, 21);
}

TEST_F(Scenes, ARequestDuringAFrameTakesEffectAtItsEndAndTheLastWins) {
  ASSERT_TRUE(sm.LoadSceneNow("First"));
  auto& asker = world.Create("Asker").Add<Asker>();
  KeepAcrossScenes(asker.object());
  asker.scenes = {"Second", "First", "Second"};
  world.Step();  // the asker's first frame update runs in this frame
  EXPECT_EQ(sm.activeSceneName(), "Second");
  EXPECT_EQ(created, 1 + 20);  // First was not loaded again in between

  // Between frames, too: a background load asked for first is replaced by a plain one.
  auto op = sm.LoadSceneAsync("First");
  // Second is already active, yet loading it again builds it anew, which adds the last twenty to
  // the count below.
  sm.LoadScene(1);
  world.Step();
  // A replaced operation is superseded without being done, so whoever waits on one has to look at
  // both.
  EXPECT_TRUE(op->superseded());
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(sm.activeSceneName(), "Second");
  EXPECT_EQ(created, 1 + 20 + 20);
  // Gives the dropped background load plenty of frames in which to switch scenes if it were still
  // running.
  world.Step(20);
  EXPECT_EQ(sm.activeSceneName(), "Second");
}

TEST_F(Scenes, BackgroundLoadProgressPassesHalfWayAndReachesPointNineFirst) {
  ASSERT_TRUE(sm.LoadSceneNow("First"));
  auto op = sm.LoadSceneAsync("Second");
  std::vector<float> seen;
  bool switchedEarly = false;
  // The limit makes a load that never ends fail the assertion below instead of hanging.
  for (int i = 0; i < 100 && !op->isDone(); ++i) {
    world.Step();
    if (!op->isDone()) {
      // Sampled only while the load is unfinished, so the closing 1.0 is not in the list and the
      // last sample should be 0.9.
      seen.push_back(op->progress());
      if (sm.activeSceneName() != "First") switchedEarly = true;
    }
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(switchedEarly);
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(sm.activeSceneName(), "Second");
  // Three is the fewest that can hold a value below 0.45, one from 0.45 up to 0.9, and 0.9 itself.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_LT(seen.front(), 0.45f);
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p >= 0.45f && p < 0.9f; }));
  EXPECT_FLOAT_EQ(seen.back(), 0.9f);
  // The loading bar's share: 0.45 of 0.9 is half way.
  EXPECT_EQ(static_cast<int>(std::clamp(0.45f / 0.9f, 0.0f, 1.0f) * 100), 50);
}

TEST_F(Scenes, ActivationWaitsWhenHeld) {
  ASSERT_TRUE(sm.LoadSceneNow("First"));
  auto op = sm.LoadSceneAsync(1);
  op->allowSceneActivation = false;
  // Three times the minimum is long enough that only the hold can be keeping First active.
  world.Step(3 * SceneManager::kMinLoadFrames);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(sm.activeSceneName(), "First");
  op->allowSceneActivation = true;
  world.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(sm.activeSceneName(), "Second");
}

TEST_F(Scenes, KeptObjectsSurviveAndReloadMakesTheSceneAfresh) {
  ASSERT_TRUE(sm.LoadSceneNow("First"));
  SceneObject* keeper = FindByName("Keeper");
  ASSERT_NE(keeper, nullptr);
  // A Ref turns false once its object is destroyed, which a raw pointer could not show.
  Ref<SceneObject> keep = keeper;
  Ref<SceneObject> a = FindByName("A");
  sm.LoadScene("Second");
  world.Step();
  EXPECT_TRUE(keep);
  // The same address, so this is the original object and not a copy with its name.
  EXPECT_EQ(FindByName("Keeper"), keeper);
  EXPECT_FALSE(a);

  sm.LoadScene("First");
  world.Step();
  Ref<SceneObject> a2 = FindByName("A");
  ASSERT_TRUE(a2);
  sm.ReloadActiveScene();
  world.Step();
  EXPECT_FALSE(a2);  // the old copy is gone
  EXPECT_NE(FindByName("A"), nullptr);
  EXPECT_EQ(sm.activeBuildIndex(), 0);
  // The scene's own Keeper copies kept themselves too; the first one is still there.
  EXPECT_TRUE(keep);
}

TEST_F(Scenes, UnknownOrUnreadableScenesLeaveThePlayerWhereTheyAre) {
  ASSERT_TRUE(sm.LoadSceneNow("First"));
  world.logs().Clear();
  sm.LoadScene("Nope");
  sm.LoadScene(17);
  world.Step();
  EXPECT_EQ(sm.activeSceneName(), "First");
  EXPECT_EQ(world.logs().Count("Scene \"Nope\" is not in the build list"), 1);
  EXPECT_EQ(world.logs().Count("Scene with build index 17 is not in the build list"), 1);

  auto op = sm.LoadSceneAsync("Missing");
  world.Step();
  // A failed load also counts as done, so a caller waiting for the end is not left waiting.
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_EQ(sm.activeSceneName(), "First");
  EXPECT_EQ(world.logs().Count("Missing.scene.json: /: cannot read file"), 1);
  sm.LoadScene("Missing");
  world.Step();
  EXPECT_EQ(sm.activeSceneName(), "First");
  // First's objects are still there, so the old scene is not torn down for a file that cannot be
  // read.
  EXPECT_NE(FindByName("A"), nullptr);
}

}  // namespace
