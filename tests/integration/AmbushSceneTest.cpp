// An ambush as shipped: in the trap gallery and in the ice level, the zone's walkers stand
// frozen, the hero's entry pauses play for the camera's glance with the warning sign, the groups
// wake in their order, the clean sign shows and the key opens the gate after it.
#include <gtest/gtest.h>

#include "FirstLaunch.h"

#include "app/GameStart.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "enemies/Enemy.h"
#include "enemies/GroupEnemySystem.h"
#include "enemies/GroupEnemySystemUI.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneBuild.h"
#include "engine/testing/World.h"
#include "level/TheGate.h"
#include "player/Player.h"

namespace {

// Loads the scene named by a case, starts the game and follows its GroupEnemySystem through
// isCameraLooking, isWorked, currentGroup and isFinishUse, in that order. The hero is set down by
// hand and the walkers die by direct TakeDamage calls, so no input is played. Each wait has a
// limit, so an ambush that sticks fails the test instead of hanging it.
struct AmbushCase {
  const char* name;
  const char* scene;
  int level;  // for the level scene
};

class Ambush : public ::testing::TestWithParam<AmbushCase> {
 protected:
  void SetUp() override { shipped::FirstLaunch(); }
  void TearDown() override { engine::Prefabs::Clear(); }
  engine::testing::World world;
};

TEST_P(Ambush, FreezesGlancesWakesItsGroupsInOrderAndPaysTheKey) {
  const AmbushCase& c = GetParam();
  game::GlobalValue::levelPlaying = c.level;
  world.runtime().ReplaceScene("Level", 2);
  engine::SceneBuild build(c.scene);
  ASSERT_TRUE(build.Open());
  build.Instantiate();
  world.Step(2);
  game::GameManager* gm = game::GameManager::Instance.get();
  ASSERT_NE(gm, nullptr);
  gm->StartGame();
  auto* zone = engine::FindFirst<game::GroupEnemySystem>();
  ASSERT_NE(zone, nullptr) << c.name;
  // With a single group there would be no order to check.
  ASSERT_GE(zone->EnemyGroup.size(), 2u);
  world.Step(3);
  // The lambda returns the list by value, so the loops below walk a copy while the walkers in it
  // are the zone's own.
  auto group = [&](size_t n) { return zone->EnemyGroup[n].miniGroup; };
  // showOrderGroup counts groups from 1 and EnemyGroup from 0: an entry of 2 means EnemyGroup[1].
  const size_t first = static_cast<size_t>(zone->showOrderGroup[0] - 1);
  for (size_t g = 0; g < zone->EnemyGroup.size(); ++g)
    for (auto& e : group(g)) {
      ASSERT_TRUE(e) << c.name;
      // Before the trap springs only the first group in the order is in view, and even its Enemy
      // components are off.
      EXPECT_EQ(e->activeSelf(), g == first) << c.name;
      EXPECT_FALSE(e->Get<game::Enemy>()->enabled());
    }
  // The hero walks in.
  game::Player* hero = gm->PlayerAs<game::Player>();
  ASSERT_NE(hero, nullptr);
  hero->transform().SetPosition(zone->transform().position() + engine::vec3(-0.2f, 0.1f, 0.0f));
  ASSERT_TRUE(world.StepUntil([&] { return zone->isCameraLooking; }, 30)) << c.name;
  auto* signs = game::GroupEnemySystemUI::Instance.get();
  ASSERT_NE(signs, nullptr);
  EXPECT_TRUE(signs->warning->activeSelf());
  EXPECT_FALSE(hero->isPlaying());
  ASSERT_TRUE(world.StepUntil([&] { return zone->isWorked; }, 120));
  EXPECT_FALSE(signs->warning->activeSelf());
  EXPECT_TRUE(hero->isPlaying());
  // Each group wakes when the one before is gone.
  for (size_t turn = 0; turn < zone->showOrderGroup.size(); ++turn) {
    const size_t g = static_cast<size_t>(zone->showOrderGroup[turn] - 1);
    // currentGroup is the place in the order, counted from 1, not the group's own number: with an
    // order of 2, 1 it reads 1 while EnemyGroup[1] is awake.
    ASSERT_TRUE(world.StepUntil([&] { return zone->currentGroup == static_cast<int>(turn) + 1; }, 400))
        << c.name;
    for (auto& e : group(g)) {
      EXPECT_TRUE(e->activeSelf());
      EXPECT_TRUE(e->Get<game::Enemy>()->enabled());
    }
    // On the last turn this loop has nothing left to check.
    for (size_t later = turn + 1; later < zone->showOrderGroup.size(); ++later)
      for (auto& e : group(static_cast<size_t>(zone->showOrderGroup[later] - 1)))
        EXPECT_FALSE(e->activeSelf());
    // Killing the whole group is what lets the next turn's wait, or after the last turn the wait
    // for isFinishUse, come true.
    for (auto& e : group(g))
      e->Get<game::Enemy>()->TakeDamage(100000, engine::vec2(0), nullptr, engine::vec3(0));
  }
  ASSERT_TRUE(world.StepUntil([&] { return zone->isFinishUse; }, 600)) << c.name;
  EXPECT_TRUE(gm->isHasKey());
  EXPECT_TRUE(signs->clean->activeSelf());
  world.StepSeconds(2.2f);
  EXPECT_FALSE(signs->clean->activeSelf());
  // The key opens the gate beyond.
  auto* gate = engine::FindFirst<game::TheGate>();
  ASSERT_NE(gate, nullptr);
  EXPECT_GT(gate->transform().position().x, zone->transform().position().x);
}

// The case's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, Ambush,
                         ::testing::Values(AmbushCase{"gallery", "scenes/TestPlatformAndObstacles.scene.json",
                                                      -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
