// The ice opener's own creatures as shipped in the level scene: fish hidden in the icy water at the
// bottom of its chasms leap at a hero crossing above them, swimming fish keep to their water, and
// the parachutist waits switched off until the hero comes near, then floats down to the ground.
#include <gtest/gtest.h>

#include "FirstLaunch.h"

#include <algorithm>
#include <string>
#include <vector>

#include "WaterArt.h"
#include "app/GameStart.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "enemies/FishAI.h"
#include "enemies/MonsterFish.h"
#include "enemies/SmartEnemyGrounded.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneBuild.h"
#include "engine/testing/World.h"
#include "level/TriggerObstacles.h"
#include "player/Controller2D.h"
#include "player/Player.h"

namespace {

using engine::vec2;
using engine::vec3;

// Goes into levelPlaying before the Playing scene is instantiated, so SetUp has to write it first.
constexpr int kLevel = 21;
constexpr float kGroundTop = 4.0f;  // the top of the level's usual ground

// Builds the playing scene afresh for each test and starts the game. gm and hero are plain
// pointers into that scene, so they hold only as long as their objects do.
class IceOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    shipped::FirstLaunch();
    game::GlobalValue::levelPlaying = kLevel;
    world.runtime().ReplaceScene("Playing", 2);
    engine::SceneBuild build("scenes/Playing.scene.json");
    ASSERT_TRUE(build.Open());
    build.Instantiate();
    // The game manager is looked up only after these steps, once the new scene has run.
    world.Step(2);
    gm = game::GameManager::Instance.get();
    ASSERT_NE(gm, nullptr);
    gm->StartGame();
    hero = gm->PlayerAs<game::Player>();
    ASSERT_NE(hero, nullptr);
    // Taken once: the boxes stay as they were at the start, even if a water sprite changes later.
    water = shipped::WaterIn(engine::FindAll<engine::SpriteRenderer>());
  }
  // Prefabs are shared beyond one fixture, so they are cleared here; the world member still exists
  // at this point.
  void TearDown() override { engine::Prefabs::Clear(); }

  // Null when the point lies in no water box.
  const shipped::WaterBox* WaterAt(vec3 p) const { return shipped::WaterAt(water, p); }

  engine::testing::World world;
  game::GameManager* gm = nullptr;
  game::Player* hero = nullptr;
  std::vector<shipped::WaterBox> water;
};

TEST_F(IceOpener, LeapingFishWaitUnderTheWaterAndLeapAtAHeroOverhead) {
  auto fish = engine::FindAll<game::MonsterFish>();
  ASSERT_GE(fish.size(), 1u);
  for (game::MonsterFish* f : fish) {
    engine::Ref<game::MonsterFish> ref(f);
    const vec3 start = f->transform().position();
    const shipped::WaterBox* w = WaterAt(start);
    ASSERT_NE(w, nullptr) << "a leaping fish at x " << start.x << " lies in no water";
    // Unseen until the hero comes: it stays where it is, under the surface.
    world.StepSeconds(1.0f);
    // The fish must have outlived the quiet second before f is used again.
    ASSERT_TRUE(ref);
    EXPECT_NEAR(f->transform().position().y, start.y, 0.01f);
    // The hero comes over the chasm, a little above the ground's height.
    hero->transform().SetPosition(vec3(start.x, kGroundTop + 1.0f, 0.0f));
    float highest = start.y;
    for (int i = 0; i < 90 && ref; ++i) {
      world.Step();
      // The peak is kept because a fish that has fallen back by the last step would otherwise look
      // as if it never leapt.
      highest = std::max(highest, f->transform().position().y);
    }
    // Which bar is stricter depends on the surface: at y 1 the two ask for more than 3 and 4, at y
    // 3 for more than 5 and 4.
    EXPECT_GT(highest, w->max.y + 2.0f) << "the fish at x " << start.x << " stays in the water";
    EXPECT_GT(highest, kGroundTop) << "the fish at x " << start.x << " cannot reach the hero's way";
  }
}

TEST_F(IceOpener, SwimmingFishKeepToTheirWater) {
  auto fish = engine::FindAll<game::FishAI>();
  ASSERT_GE(fish.size(), 1u);
  std::vector<float> lowX, highX;
  for (game::FishAI* f : fish) {
    ASSERT_NE(WaterAt(f->transform().position()), nullptr)
        << "a swimming fish at x " << f->transform().position().x << " lies in no water";
    // Both ends start at the fish's own x, so its range begins at 0; index k means the same fish
    // in all three vectors.
    lowX.push_back(f->transform().position().x);
    highX.push_back(lowX.back());
  }
  for (int i = 0; i < 6 * 60; ++i) {
    world.Step();
    for (size_t k = 0; k < fish.size(); ++k) {
      const vec3 p = fish[k]->transform().position();
      // Any water box will do, not just the one the fish began in. The assert ends the test at the
      // first stray position instead of repeating the failure every step.
      ASSERT_NE(WaterAt(p), nullptr) << "a swimming fish left its water at (" << p.x << ", " << p.y << ")";
      lowX[k] = std::min(lowX[k], p.x);
      highX[k] = std::max(highX[k], p.x);
    }
  }
  // The range counts, not the final place: from x 10 to 12 and back passes with 2, while 10 to
  // 11.2 fails.
  for (size_t k = 0; k < fish.size(); ++k) EXPECT_GT(highX[k] - lowX[k], 1.5f) << "a fish does not swim";
}

TEST_F(IceOpener, TheParachutistWaitsForTheHeroThenFloatsDownToTheGround) {
  game::SmartEnemyGrounded* chutist = nullptr;
  // The true argument brings in switched-off objects, without which the waiting parachutist would
  // not be found.
  for (auto* e : engine::FindAll<game::SmartEnemyGrounded>(true))
    if (e->startBehavior == game::STARTBEHAVIOR::PARACHUTE) chutist = e;
  ASSERT_NE(chutist, nullptr);
  game::TriggerObstacles* trigger = nullptr;
  // The trigger is known by its target list, compared by object address.
  for (auto* t : engine::FindAll<game::TriggerObstacles>())
    for (auto& target : t->targets)
      if (target.get() == &chutist->object()) trigger = t;
  ASSERT_NE(trigger, nullptr) << "nothing wakes the parachutist";
  const vec3 start = chutist->transform().position();
  // With the parachutist at x 100, the trigger must lie between 88 and 100, both ends excluded.
  EXPECT_GT(trigger->transform().position().x, start.x - 12.0f) << "it lands out of the hero's sight";
  EXPECT_LT(trigger->transform().position().x, start.x) << "it wakes behind the hero";

  world.StepSeconds(3.0f);
  EXPECT_FALSE(chutist->object().activeInHierarchy());
  EXPECT_EQ(chutist->transform().position(), start);

  hero->transform().SetPosition(trigger->transform().position() + vec3(0.0f, -1.0f, 0.0f));
  ASSERT_TRUE(world.StepUntil([&] { return chutist->object().activeInHierarchy(); }, 30));
  world.StepSeconds(1.0f);
  EXPECT_TRUE(chutist->isParachute);
  // Height lost is positive: from y 12 to 10 gives 2, inside the band of 0.5 to 4.
  const float fallen = start.y - chutist->transform().position().y;
  EXPECT_GT(fallen, 0.5f) << "it hangs in the air";
  EXPECT_LT(fallen, 4.0f) << "it drops like a stone";
  // The flag going out ends the wait; the checks after it prove that this happened on the ground
  // and not in mid-air.
  ASSERT_TRUE(world.StepUntil([&] { return !chutist->isParachute; }, 20 * 60)) << "it never lands";
  auto* c = chutist->Get<game::Controller2D>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->collisions.below);
  EXPECT_NEAR(chutist->transform().position().y, kGroundTop, 0.1f);
  EXPECT_FALSE(chutist->isDead());
}

}  // namespace
