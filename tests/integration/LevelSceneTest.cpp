// The level scene file as shipped builds the level flow, the sound manager and the test map when
// no level has been chosen.
#include <gtest/gtest.h>

#include "app/GameStart.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelMapType.h"
#include "core/SoundManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneBuild.h"
#include "engine/testing/World.h"

namespace {

TEST(LevelScene, BuildsTheFlowAndTheTestMap) {
  engine::testing::World world;
  engine::SettingsStore::Instance().OpenInMemory();
  game::GlobalValue::ResetRunValues();
  game::RegisterAllTypes();
  engine::ProjectSettings::Get().Load();
  engine::ProjectSettings::Get().Apply();
  engine::Prefabs::Clear();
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
  EXPECT_NE(engine::FindByName("Test Level Map"), nullptr);
  ASSERT_TRUE(game::SoundManager::Instance);
  world.Step();
  EXPECT_EQ(GameManager::Instance->soundManager.get(), game::SoundManager::Instance.get());
  EXPECT_EQ(GameManager::Instance->gameLifes, 2);
  engine::Prefabs::Clear();
}

}  // namespace
