// The desert and ice arenas as shipped: the hero walking in shuts the portcullis behind him and
// takes the checkpoint inside, the boss starts, the golem throws its boulders and the giant dives;
// a death inside brings the hero back inside with the gate shut; the boss's death finishes the
// level, and the dead giant lies on the arena floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FirstLaunch.h"
#include "app/GameStart.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/IBossHealthbar.h"
#include "core/LevelManager.h"
#include "enemies/BOSS_2.h"
#include "enemies/BOSS_3.h"
#include "enemies/ChasingStone.h"
#include "enemies/CloseGateBoss.h"
#include "enemies/HealthBarEnemyNew.h"
#include "engine/anim/Animator.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/testing/SoundCapture.h"
#include "engine/testing/World.h"
#include "player/Player.h"
#include "ui/MenuManager.h"

namespace {

using namespace engine;
using game::GameManager;
using game::GameState;

// The arenas' doorway is column 33; the floor's top is 4 units up.
constexpr float kDoorX = 33.5f;
constexpr float kFloorY = 4.0f;

class BossArena : public ::testing::Test {
 protected:
  void Open(int level) {
    shipped::FirstLaunch();
    Resources::Clear();
    SceneManager::Get().Reset();
    Input::Get().Reset();
    sounds = std::make_unique<engine::testing::SoundCapture>();
    Time::SetTimeScale(1.0f);
    game::GlobalValue::SetLevelHighest(level);
    game::GlobalValue::levelPlaying = level;
    ASSERT_TRUE(SceneManager::Get().LoadSceneNow("Playing"));
    ASSERT_TRUE(world.StepUntil(
        [] { return GameManager::Instance && GameManager::Instance->State == GameState::Playing; }, 600));
    gm = GameManager::Instance.get();
    hero = FindFirst<game::Player>();
    gate = FindFirst<game::CloseGateBoss>();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(gate->TheGate.get(), nullptr);
    ASSERT_EQ(world.logs().Count("error"), 0) << "the level loads without complaint";
  }
  void SetUp() override {
    game::MenuManager::SetAsyncLoader([this](const std::string& name) {
      loads.push_back(name);
      return nullptr;
    });
  }
  void TearDown() override {
    game::MenuManager::SetAsyncLoader(nullptr);
    Input::Get().Reset();
  }

  // Puts the hero on the floor a little before the doorway and walks him right for `frames`.
  void WalkIn(int frames) {
    hero->transform().SetPosition({kDoorX - 4.0f, kFloorY, 0.0f});
    Json j = {
        {"frames", {{{"frame", 0}, {"down", {"RightArrow"}}}, {{"frame", frames}, {"up", {"RightArrow"}}}}}};
    Input::Get().PlayScript(InputScript::FromJson(j, "walk in"));
  }

  // The gate shuts behind the hero, the checkpoint inside is his, and the boss has started.
  template <class Boss>
  void EntersTheArena(Boss& boss) {
    EXPECT_FALSE(boss.isPlaying());
    // Long enough for the look to walk him in and for him to go on into the boss's start zone.
    WalkIn(420);
    ASSERT_TRUE(world.StepUntil([&] { return gate->active; }, 900)) << "the gate never shut";
    // The portcullis is a unit wide: the hero stands clear of it, inside, as it starts to drop.
    EXPECT_GT(hero->transform().position().x, kDoorX + 1.0f)
        << "the gate shut on a hero still in the doorway";
    ASSERT_TRUE(world.StepUntil([&] { return boss.isPlaying(); }, 900)) << "the fight never started";
    EXPECT_GT(gm->currentCheckpoint.x, gate->TheGate->transform().position().x) << "the checkpoint is inside";
    EXPECT_EQ(sounds->Count("arena_gate"), 1);
    // Shut: the portcullis fills the doorway from the floor up.
    world.StepSeconds(1.5f);
    const vec3 g = gate->TheGate->transform().position();
    EXPECT_NEAR(g.x, kDoorX, 0.01f);
    EXPECT_NEAR(g.y, kFloorY + 3.0f, 0.01f);
  }

  // A death inside: back at the checkpoint inside, the gate still shut.
  void DiesInside() {
    gm->gameLifes = std::max(gm->gameLifes, 1);
    gm->GameOver(false);
    ASSERT_TRUE(world.StepUntil([&] { return gm->State == GameState::Playing; }, 600));
    EXPECT_GT(hero->transform().position().x, kDoorX);
    EXPECT_TRUE(gate->active);
  }

  // A hero who comes back to life outside (a checkpoint of the run-up his last) finds the gate
  // open again, and walking back in shuts it behind him once more.
  void ComesBackOutside() {
    const vec2 inside = gm->currentCheckpoint;
    const float openY = gate->TheGate->transform().position().y + 6.0f;
    gm->SaveCheckPoint({kDoorX - 17.0f, kFloorY});
    gm->gameLifes = std::max(gm->gameLifes, 1);  // the boulders may have taken his spare lives
    gm->GameOver(false);
    ASSERT_TRUE(world.StepUntil([&] { return gm->State == GameState::Playing; }, 600));
    EXPECT_LT(hero->transform().position().x, kDoorX);
    world.StepSeconds(1.5f);
    EXPECT_FALSE(gate->active);
    EXPECT_NEAR(gate->TheGate->transform().position().y, openY, 0.01f) << "slid up out of the doorway";
    WalkIn(240);
    ASSERT_TRUE(world.StepUntil([&] { return gate->active; }, 900)) << "the gate did not shut again";
    EXPECT_GT(hero->transform().position().x, kDoorX + 1.0f);
    gm->SaveCheckPoint(inside);
  }

  engine::testing::World world;
  std::unique_ptr<engine::testing::SoundCapture> sounds;
  GameManager* gm = nullptr;
  game::Player* hero = nullptr;
  game::CloseGateBoss* gate = nullptr;
  std::vector<std::string> loads;  // scenes the flow went on to
};

TEST_F(BossArena, TheGolemThrowsAtTheHeroAndItsDeathFinishesTheDesert) {
  Open(20);
  auto* golem = FindFirst<game::BOSS_2>();
  ASSERT_NE(golem, nullptr);
  EXPECT_TRUE(golem->isBoss);
  ASSERT_NE(golem->Stone.get(), nullptr);
  EXPECT_NE(golem->Stone->Get<game::ChasingStone>(), nullptr);
  EXPECT_NE(golem->healthBar.get(), nullptr);
  EntersTheArena(*golem);
  ASSERT_NE(game::IBossHealthbar::Current.get(), nullptr);

  // The throw animation's release frame throws: boulders fly while the fight goes on.
  ASSERT_TRUE(world.StepUntil([&] { return sounds->Count("golem_throw") >= 2; }, 60 * 10));
  EXPECT_NE(FindFirst<game::ChasingStone>(), nullptr);
  DiesInside();
  ComesBackOutside();

  golem->TakeDamage(golem->currentHealth, vec2(0.0f), nullptr, vec3(0.0f));
  EXPECT_TRUE(golem->isDead);
  EXPECT_EQ(gm->State, GameState::Finish);
  EXPECT_EQ(gm->MissionStarCollected, 3);
  const int thrown = sounds->Count("golem_throw");
  world.StepSeconds(5.0f);
  EXPECT_EQ(sounds->Count("golem_throw"), thrown) << "a dead golem throws no more";
}

TEST_F(BossArena, TheGiantDivesAtTheHeroAndFallsToTheFloorWhenItDies) {
  Open(30);
  auto* giant = FindFirst<game::BOSS_3>();
  ASSERT_NE(giant, nullptr);
  EXPECT_TRUE(giant->isBoss);
  EXPECT_EQ(giant->PointBackUps.size(), 4u);
  for (auto& p : giant->PointBackUps) EXPECT_NE(p.get(), nullptr);
  EntersTheArena(*giant);

  ASSERT_TRUE(world.StepUntil([&] { return giant->attack; }, 60 * 12)) << "the giant never dived";
  EXPECT_EQ(sounds->Count("giant_dive"), 1);
  // It comes down to the hero and goes back up after touching or being hit.
  ASSERT_TRUE(world.StepUntil([&] { return giant->backup; }, 60 * 6));
  DiesInside();

  giant->TakeDamage(giant->currentHealth, vec2(0.0f), nullptr, vec3(0.0f));
  EXPECT_EQ(gm->State, GameState::Finish);
  ASSERT_TRUE(world.StepUntil([&] { return !giant->isFalling(); }, 600));
  EXPECT_NEAR(giant->transform().position().y, kFloorY, 0.01f) << "lying on the floor, not through it";

  // The ice arena is the game's last level: the closing comic follows instead of the finish panel.
  EXPECT_EQ(game::LevelManager::LastLevel(), 30);
  world.StepSeconds(6.0f);
  EXPECT_EQ(loads, std::vector<std::string>{"story end game"});
  EXPECT_EQ(game::GlobalValue::LevelHighest(), 31);
}

}  // namespace
