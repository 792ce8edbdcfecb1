// The level scene file as shipped builds the level flow, the sound manager and the chosen level's
// content; a plain start opens the boot scene.
#include <gtest/gtest.h>

#include "app/GameStart.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelMapType.h"
#include "core/SoundManager.h"
#include "engine/app/AppOptions.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneBuild.h"
#include "engine/testing/World.h"
#include "player/CameraFollow.h"
#include "player/CameraLimits.h"
#include "ui/MenuManager.h"

namespace {

// A first launch: nothing stored, fresh run values, every type and the project settings known.
class LevelScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SettingsStore::Instance().OpenInMemory();
    game::GlobalValue::ResetRunValues();
    game::RegisterAllTypes();
    engine::ProjectSettings::Get().Load();
    engine::ProjectSettings::Get().Apply();
    engine::Prefabs::Clear();
  }
  void TearDown() override { engine::Prefabs::Clear(); }
  engine::testing::World world;
};

TEST_F(LevelScene, BuildsTheFlowAndTheChosenLevel) {
  game::GlobalValue::levelPlaying = 2;
  world.runtime().ReplaceScene("Playing", 2);
  engine::SceneBuild build("scenes/Playing.scene.json");
  ASSERT_TRUE(build.Open());
  build.Instantiate();
  for (auto& l : world.logs().Lines())
    if (l.level >= engine::log::Level::Warn) ADD_FAILURE() << l.text;
  using game::GameManager;
  ASSERT_TRUE(GameManager::Instance);
  EXPECT_EQ(GameManager::Instance->State, game::GameState::Menu);
  EXPECT_TRUE(
      GameManager::Instance->groundLayer.Contains(engine::ProjectSettings::Get().LayerIndex("Ground")));
  ASSERT_TRUE(game::LevelMapType::Instance);
  EXPECT_NE(engine::FindByName("level_02"), nullptr);
  EXPECT_EQ(engine::FindByName("Test Level Map"), nullptr);
  // The camera keeps inside this level's map, whatever the scene's camera said.
  ASSERT_TRUE(game::CameraFollow::Instance);
  auto* edges = engine::FindFirst<game::CameraLimits>();
  ASSERT_NE(edges, nullptr);
  EXPECT_GT(edges->right, 100.0f);  // the scene's own camera stops at 100
  EXPECT_FLOAT_EQ(game::CameraFollow::Instance->limitLeft, edges->left);
  EXPECT_FLOAT_EQ(game::CameraFollow::Instance->limitRight, edges->right);
  // The menus can hide the on-screen controls while the camera looks elsewhere.
  auto* menus = engine::FindFirst<game::MenuManager>();
  ASSERT_NE(menus, nullptr);
  EXPECT_EQ(menus->Controller.get(), engine::FindByName("Controller"));
  ASSERT_TRUE(game::SoundManager::Instance);
  world.Step();
  EXPECT_EQ(GameManager::Instance->soundManager.get(), game::SoundManager::Instance.get());
  EXPECT_EQ(GameManager::Instance->gameLifes, 2);
}

TEST_F(LevelScene, APlainStartOpensTheBootSceneALevelStartHasTheServicesAndAMissingLevelIsRefused) {
  engine::AppOptions options;
  options.eventsFile = ::testing::TempDir() + "/level_scene_events.jsonl";
  ASSERT_TRUE(game::StartFirstScene(options));
  EXPECT_EQ(engine::Runtime::Get().activeScene().name, "Boot");
  EXPECT_EQ(engine::Runtime::Get().activeScene().buildIndex, 0);

  // Straight into a level: the services the boot would have kept are there.
  world.runtime().Reset();
  engine::Prefabs::Clear();
  options.level = 2;
  ASSERT_TRUE(game::StartFirstScene(options));
  EXPECT_EQ(engine::Runtime::Get().activeScene().name, "Playing");
  EXPECT_EQ(game::GlobalValue::levelPlaying, 2);
  EXPECT_NE(engine::FindByName("level_02"), nullptr);
  for (const char* service : {"RemoteConfigManager", "AnalyticsEvents", "GameMode"})
    EXPECT_NE(engine::FindByName(service), nullptr) << service;

  options.level = 99;
  world.logs().Clear();
  EXPECT_FALSE(game::StartFirstScene(options));
  EXPECT_EQ(world.logs().Count("There is no level 99"), 1);
  EXPECT_EQ(game::GlobalValue::levelPlaying, 2);
}

}  // namespace
