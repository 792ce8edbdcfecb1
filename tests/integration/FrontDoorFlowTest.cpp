// The game's front door end to end through the shipped scenes: boot bar, terms, start panel, map,
// a level played to its finish, home to the map, a level failed, and every step reported in the
// data folder's analytics file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ShippedLevels.h"
#include "app/GameStart.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/IHero.h"
#include "core/RemoteConfigManager.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/services/IAnalytics.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "ui/GameMode.h"
#include "ui/MainMenuHomeScene.h"
#include "ui/MenuManager.h"

namespace {

using game::GameManager;
using game::GameState;
using game::GlobalValue;

// Plays through the front door with real scenes and buttons but a hero that does nothing except
// move when respawned. The test presses menu buttons by their path, waits for the active scene to
// change by name, and calls GameFinish and GameOver on the manager instead of playing the levels.
// Meanwhile analytics go to a file in a temporary folder, and its lines are counted at the end.
// That makes the counts depend on the whole sequence, so an added step or press can change them.
class StandInHero : public engine::Component, public game::IHero {
 public:
  void Kill() override {}
  void RespawnAt(engine::vec2 p) override { transform().SetPosition({p.x, p.y, 0.0f}); }
  void GameFinish() override {}
  void StopMove() override {}
};

class FrontDoor : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SettingsStore::Instance().OpenInMemory();
    GlobalValue::ResetRunValues();
    game::RegisterAllTypes();
    engine::ProjectSettings::Get().Load();
    engine::ProjectSettings::Get().Apply();
    engine::Prefabs::Clear();
    engine::SceneManager::Get().Reset();
    // The network check is replaced by one that says yes, so the result does not hang on the
    // machine's connection.
    game::RemoteConfigManager::reachability = [] { return true; };
    folder = std::filesystem::path(::testing::TempDir()) / "front_door_data";
    // The folder is emptied before analytics is pointed at it, because lines left from an earlier
    // run would be counted too.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Analytics::UseFile(folder.string());
    auto& h = world.Create("Hero");
    h.SetTag("Player");
    h.Add<StandInHero>();
    // The hero is created before the first scene is loaded, so it has to be marked to survive
    // every scene change that follows.
    engine::KeepAcrossScenes(h);
  }
  // The reachability hook, the analytics client, the scene manager and the prefabs are shared by
  // the whole process and would otherwise leak into the next test.
  void TearDown() override {
    game::RemoteConfigManager::reachability = nullptr;
    engine::Analytics::SetClient(nullptr);
    engine::SceneManager::Get().Reset();
    engine::Prefabs::Clear();
  }
  bool In(const std::string& scene) const { return engine::Runtime::Get().activeScene().name == scene; }
  // Searches from the root on each call, since the main menu is loaded twice in the test and a
  // button kept from the first time would be stale. A missing root, path or button component gives
  // null.
  engine::Button* MenuButton(const std::string& path) {
    engine::SceneObject* root = engine::FindByName("MainMenu");
    engine::SceneObject* o = root ? root->Find(path) : nullptr;
    return o ? o->Get<engine::Button>() : nullptr;
  }
  // A failed ASSERT here leaves only this helper: the press and the step are skipped, but the
  // calling test carries on.
  void Press(const std::string& path) {
    engine::Button* b = MenuButton(path);
    ASSERT_NE(b, nullptr) << path;
    ASSERT_TRUE(b->IsInteractable()) << path;
    b->Press();
    world.Step();
  }
  // Reads the file afresh on each call, so lines written in the meantime are seen. A file that
  // cannot be opened gives an empty list.
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    std::ifstream in(folder / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  // Counts lines, not occurrences: a line holding the text twice adds one. Callers include the
  // quotation marks in the text, so a longer name that merely contains the same word does not
  // match.
  int Count(const std::string& text) {
    int n = 0;
    for (const auto& l : Lines())
      if (l.find(text) != std::string::npos) ++n;
    return n;
  }

  engine::testing::World world;
  engine::UiSystem ui;
  std::filesystem::path folder;
};

TEST_F(FrontDoor, BootMenuMapLevelFinishHomeAndAFailAreAllReported) {
  ASSERT_TRUE(engine::SceneManager::Get().LoadSceneNow(0));
  ASSERT_TRUE(world.StepUntil([&] { return In("MainMenu"); }, 600));
  world.Step(2);
  Press("TermsWindow/Panel/Accept");
  Press("StartMenu/Play");
  world.Step();
  Press("WorldsChoose/Block/Page1/Level1");
  // The first level opens with the story comic; its skip button goes on to the level.
  ASSERT_TRUE(world.StepUntil([&] { return In("story1"); }, 300));
  world.StepSeconds(1.5f);
  engine::SceneObject* skip = engine::FindByName("Skip");
  ASSERT_NE(skip, nullptr);
  skip->Get<engine::Button>()->Press();
  // The scene's name can match before its manager exists, so both are awaited before the state is
  // read through Instance.
  ASSERT_TRUE(world.StepUntil([&] { return In("Playing") && GameManager::Instance; }, 300));
  ASSERT_TRUE(world.StepUntil([&] { return GameManager::Instance->State == GameState::Playing; }, 300));
  GameManager::Instance->GameFinish(0);
  game::MenuManager* menus = game::MenuManager::Instance.get();
  ASSERT_TRUE(world.StepUntil([&] { return menus->GameFinish->activeInHierarchy(); }, 600));
  world.StepSeconds(1.0f);
  engine::SceneObject* home = menus->GameFinish->Find("Panel/Buttons/Home");
  ASSERT_NE(home, nullptr);
  home->Get<engine::Button>()->Press();
  ASSERT_TRUE(world.StepUntil([&] { return In("MainMenu"); }, 600));
  world.Step(2);
  // Home from a level opens the map, where the next level built is now open.
  EXPECT_TRUE(engine::FindByName("MainMenu")->Find("WorldsChoose")->activeInHierarchy());
  // The next level is asked for and not assumed to be 2, because only levels that are built count.
  const int second = shipped::NextLevel(1);
  ASSERT_GT(second, 1);
  EXPECT_EQ(GlobalValue::LevelHighest(), second);
  GlobalValue::SetSaveLives(1);  // no spare life: the next death ends the level
  // Pages hold ten levels each. Level 10 gives (10 - 1) / 10 + 1 = page 1, and level 11 gives page
  // 2.
  Press("WorldsChoose/Block/Page" + std::to_string((second - 1) / 10 + 1) + "/Level" +
        std::to_string(second));
  ASSERT_TRUE(world.StepUntil([&] { return In("Playing") && GameManager::Instance; }, 300));
  // An advert may stop the game for a few seconds before this level starts.
  ASSERT_TRUE(world.StepUntil([&] { return GameManager::Instance->State == GameState::Playing; }, 900));
  GameManager::Instance->GameOver(true);
  ASSERT_TRUE(
      world.StepUntil([&] { return game::MenuManager::Instance->Gameover->activeInHierarchy(); }, 600));
  world.Step(2);

  EXPECT_EQ(Count("\"UserSession_Count\""), 1);
  EXPECT_EQ(Count("\"New_Users\""), 1);
  EXPECT_EQ(Count("\"Level_Mode\":\"Click\""), 1);
  // Two levels were started, the first finished and the second failed, hence two starts against
  // one of each ending.
  EXPECT_EQ(Count("\"Level_Start\""), 2);
  EXPECT_EQ(Count("\"Level_Finish\""), 1);
  EXPECT_EQ(Count("\"Go_Home\":\"Click\""), 1);
  EXPECT_EQ(Count("\"Level_Failed\""), 1);
  EXPECT_EQ(engine::SettingsStore::Instance().GetInt("Game_Open"), 1);
}

}  // namespace
