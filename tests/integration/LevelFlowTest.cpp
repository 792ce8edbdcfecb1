// The level scene as shipped, end to end, with a stand-in hero: the start banner, play after about
// two seconds, a death with a spare life, a death without one through the continue offer to game
// over, and a finish through the Next button into the next level.
#include <gtest/gtest.h>

#include "app/GameStart.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/IHero.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "ui/MenuManager.h"

namespace {

using game::GameManager;
using game::GameState;
using game::GlobalValue;
using game::MenuManager;

class StandInHero : public engine::Component, public game::IHero {
 public:
  int kills = 0, respawns = 0, finishes = 0;
  void Kill() override { ++kills; }
  void RespawnAt(engine::vec2 p) override {
    ++respawns;
    transform().SetPosition({p.x, p.y, 0.0f});
  }
  void GameFinish() override { ++finishes; }
  void StopMove() override {}
};

class LevelFlow : public ::testing::Test {
 protected:
  engine::testing::World world;
  StandInHero* hero = nullptr;

  void SetUp() override {
    engine::SettingsStore::Instance().OpenInMemory();
    GlobalValue::ResetRunValues();
    game::RegisterAllTypes();
    engine::ProjectSettings::Get().Load();
    engine::ProjectSettings::Get().Apply();
    engine::Prefabs::Clear();
    engine::SceneManager::Get().Reset();
    // The stand-in lives across scene loads, as the picked hero would be found in each level.
    auto& h = world.Create("Hero");
    h.SetTag("Player");
    hero = &h.Add<StandInHero>();
    engine::KeepAcrossScenes(h);
  }
  void TearDown() override {
    engine::SceneManager::Get().Reset();
    engine::Prefabs::Clear();
  }

  void OpenLevel(int level) {
    GlobalValue::levelPlaying = level;
    ASSERT_TRUE(engine::SceneManager::Get().LoadSceneNow("Playing"));
    world.Step();
    ASSERT_TRUE(GameManager::Instance);
    ASSERT_TRUE(MenuManager::Instance);
  }
  GameManager& gm() { return *GameManager::Instance; }
  MenuManager& menus() { return *MenuManager::Instance; }
  engine::Button* ButtonAt(const std::string& path) {
    engine::SceneObject* o = menus().Canvas() ? menus().Canvas()->Find(path) : nullptr;
    return o ? o->Get<engine::Button>() : nullptr;
  }
};

TEST_F(LevelFlow, BannerThenPlayDeathsContinueOfferAndGameOver) {
  GlobalValue::SetSaveLives(2);  // one spare life in the level
  ASSERT_NO_FATAL_FAILURE(OpenLevel(1));
  EXPECT_EQ(gm().State, GameState::Menu);
  ASSERT_TRUE(menus().Startmenu);
  EXPECT_TRUE(menus().Startmenu->activeInHierarchy());
  world.StepSeconds(1.2f);
  EXPECT_EQ(gm().State, GameState::Menu);
  ASSERT_TRUE(world.StepUntil([&] { return gm().State == GameState::Playing; }, 120));
  EXPECT_EQ(gm().gameLifes, 1);

  gm().GameOver(false);  // a spare life: back at the checkpoint
  world.StepSeconds(2.0f);
  EXPECT_EQ(hero->respawns, 1);
  EXPECT_EQ(gm().gameLifes, 0);
  EXPECT_EQ(gm().State, GameState::Playing);

  int attempt = GlobalValue::Attempt();
  gm().GameOver(false);  // none left: the continue offer, which runs out
  ASSERT_TRUE(world.StepUntil([&] { return menus().SaveMe->activeInHierarchy(); }, 120));
  ASSERT_TRUE(world.StepUntil([&] { return menus().Gameover->activeInHierarchy(); }, 60 * 12));
  EXPECT_EQ(gm().State, GameState::Dead);
  EXPECT_FALSE(menus().SaveMe->activeInHierarchy());
  EXPECT_EQ(GlobalValue::Attempt(), attempt + 1);
  gm().GameOver(false);  // absorbed
  world.Step(10);
  EXPECT_EQ(hero->respawns, 1);
}

TEST_F(LevelFlow, FinishThenNextOpensTheNextLevel) {
  GlobalValue::SetLevelHighest(2);
  ASSERT_NO_FATAL_FAILURE(OpenLevel(2));
  ASSERT_TRUE(world.StepUntil([&] { return gm().State == GameState::Playing; }, 240));
  gm().GameFinish(0);
  gm().GameFinish(0);  // once only
  ASSERT_TRUE(world.StepUntil([&] { return menus().GameFinish->activeInHierarchy(); }, 600));
  EXPECT_EQ(gm().State, GameState::Finish);
  EXPECT_EQ(hero->finishes, 1);
  world.StepSeconds(1.0f);
  engine::Button* next = ButtonAt("GameFinish/Panel/Buttons/Next");
  ASSERT_NE(next, nullptr);
  next->Press();
  EXPECT_EQ(GlobalValue::levelPlaying, 3);
  EXPECT_EQ(GlobalValue::LevelHighest(), 3);
  // The loading bar runs until the level scene opens again, with a new flow in the menu state.
  engine::SceneObject* oldFlow = &gm().object();
  ASSERT_TRUE(world.StepUntil(
      [&] { return GameManager::Instance && &GameManager::Instance->object() != oldFlow; }, 600));
  EXPECT_EQ(engine::SceneManager::Get().activeSceneName(), "Playing");
  EXPECT_EQ(GameManager::Instance->State, GameState::Menu);
}

}  // namespace
