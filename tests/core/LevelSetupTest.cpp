// Level setup: the picked hero character replaces the placed one, and the level content comes
// from the resources by level number (or the test map).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FlowFakes.h"
#include "core/CharacterHolder.h"
#include "core/DefaultValue.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelManager.h"
#include "core/LevelMapType.h"
#include "core/SoundManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/AssetFiles.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneBuild.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/World.h"

namespace {

using flowtest::FakeHero;
using game::CharacterHolder;
using game::GameManager;
using game::GlobalValue;

// Runs the level start-up components in a fresh test world and checks which hero and which level
// content end up in the scene. The base fixture makes hero templates and a character holder. A
// derived fixture adds a temporary assets folder with a resources map, and a further one changes
// which level files that folder holds. The tests put the stored pick, the level number and the
// fields in place before the component that reads them is added or activated, because the result
// is settled at that moment.
class LevelSetup : public ::testing::Test {
 protected:
  engine::testing::World world;
  void SetUp() override {
    engine::SettingsStore::Instance().OpenInMemory();
    // GlobalValue keeps its run values in statics, which outlive the fixture, so a value set in
    // one test could otherwise carry over into the next.
    GlobalValue::ResetRunValues();
  }
  // A hero character template with a fake hero on a child object.
  engine::SceneObject& HeroTemplate(const std::string& name) {
    auto& t = world.runtime().CreateTemplate(name);
    // The hero sits below the root, so a swap has to search the children to find it and has to
    // place the root, not the hero's own object.
    auto& body = world.runtime().CreateTemplate("Body", &t);
    body.Add<FakeHero>();
    return t;
  }
  // The order of the list matters: a character's identity is its position counted from 1, so {&a,
  // &b} gives a 1 and b 2. An empty list makes a holder with nothing to pick.
  CharacterHolder& Holder(std::vector<engine::SceneObject*> characters) {
    auto& h = world.Create("CharacterHolder");
    // Fields first, then creation, as a scene file would.
    h.SetActive(false);
    auto& c = h.Add<CharacterHolder>();
    for (auto* t : characters) c.Characters.emplace_back(t);
    // Activation starts the component with its list filled. If the object were active from the
    // beginning, the stored number would be looked up in an empty list.
    h.SetActive(true);
    return c;
  }
};

TEST_F(LevelSetup, HolderRestoresThePickByIdentityAndStaysAcrossScenes) {
  auto& a = HeroTemplate("Ninja");
  auto& b = HeroTemplate("Samurai");
  engine::SettingsStore::Instance().SetInt(GlobalValue::ChoosenCharacterInstanceID, 2);
  auto& holder = Holder({&a, &b});
  EXPECT_EQ(CharacterHolder::Instance.get(), &holder);
  EXPECT_EQ(holder.CharacterPicked.get(), &b);
  EXPECT_EQ(holder.CharacterIdentity(&a), 1);

  // Identities start at 1, so 0 matches no character, and reading again must clear the earlier
  // pick of b.
  engine::SettingsStore::Instance().SetInt(GlobalValue::ChoosenCharacterInstanceID, 0);
  holder.GetPickedCharacter();
  EXPECT_EQ(holder.CharacterPicked.get(), nullptr);

  // The second holder finds the first one still alive. The count is taken after a step, once the
  // duplicate has been removed, so the reference returned here must not be kept.
  world.runtime().ReplaceScene("Playing", 2);
  Holder({&a});
  world.Step();
  EXPECT_EQ(CharacterHolder::Instance.get(), &holder);
  EXPECT_EQ(engine::FindAll<CharacterHolder>().size(), 1u);
}

TEST_F(LevelSetup, PickedCharacterReplacesTheHeroPlacedInTheLevel) {
  auto& b = HeroTemplate("Samurai");
  engine::SettingsStore::Instance().SetInt(GlobalValue::ChoosenCharacterInstanceID, 1);
  Holder({&b});
  // The holder was made in the scene that is replaced here, so the pick reaches the level only
  // because the holder outlives its scene.
  world.runtime().ReplaceScene("Playing", 2);

  auto& placed = world.Create("Hero");
  placed.transform().SetPosition({5.0f, 2.0f, 0.0f});
  auto& placedHero = placed.Add<FakeHero>();
  // The swap happens while the manager is being added, so the placed hero and its position must
  // exist by now.
  auto& gm = world.Create("GameManager").Add<GameManager>();
  ASSERT_TRUE(gm.Player);
  EXPECT_NE(gm.Player.get(), &placedHero);
  engine::SceneObject* heroObj = gm.PlayerObject();
  ASSERT_NE(heroObj, nullptr);
  EXPECT_EQ(heroObj->name(), "Body");
  EXPECT_EQ(heroObj->rootObject().transform().position(), engine::vec3(5.0f, 2.0f, 0.0f));
  world.Step();
  EXPECT_EQ(engine::FindAll<FakeHero>().size(), 1u);
  // The first checkpoint is the hero's starting place without depth: (5, 2, 0) becomes (5, 2).
  EXPECT_EQ(gm.currentCheckpoint, engine::vec2(5.0f, 2.0f));
}

TEST_F(LevelSetup, WithoutAPickThePlacedHeroPlays) {
  Holder({});
  auto& placed = world.Create("Hero");
  auto& hero = placed.Add<FakeHero>();
  auto& gm = world.Create("GameManager").Add<GameManager>();
  EXPECT_EQ(gm.Player.get(), &hero);
}

// An assets folder of its own: a resources map and two level contents.
class LevelContent : public LevelSetup {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    LevelSetup::SetUp();
    // The prefab text names its component and its enum value as strings, so both must be
    // registered before Level3 is loaded.
    engine::Types::Register<game::LevelMapType>("LevelMapType");
    engine::EnumNames<game::LEVELTYPE>::Set({"Normal", "BossFight"});
    // The test's name in the path gives each test its own folder, and leftovers of an interrupted
    // run are deleted before it is filled.
    dir = std::filesystem::temp_directory_path() /
          ("sb_levels_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "prefabs" / "levels");
    // The pattern turns a resource path into a file: "LevelMap/Final Level/Level Map 3" leads to
    // prefabs/levels/Level3.prefab.json, with the number in place of {n}.
    Write(
        "resources.json",
        R"({"patterns": [{"prefix": "LevelMap/Final Level/Level Map ", "file": "prefabs/levels/Level{n}.prefab.json"}]})");
    Write("prefabs/levels/Level3.prefab.json",
          R"({"name": "Level 3", "components": [{"type": "LevelMapType", "levelType": "BossFight"}],
              "children": [{"name": "Ground"}]})");
    engine::AssetFiles::SetRoot(dir.string());
    engine::Resources::Clear();
    engine::Prefabs::Clear();
  }
  // The root goes back to the normal assets, since later tests in the same process may read
  // shipped files.
  void TearDown() override {
    engine::Resources::Clear();
    engine::Prefabs::Clear();
    engine::AssetFiles::ResetRoot();
    std::filesystem::remove_all(dir);
  }
  // The stream is a temporary, so the file is complete and closed when the statement ends. The
  // parent folder must exist already.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
};

TEST_F(LevelContent, LoadsTheChosenLevelsContentAtTheOrigin) {
  // With a DefaultValue in the scene the manager loads content by level number; without one it
  // uses its test map.
  world.Create("Defaults").Add<game::DefaultValue>();
  GlobalValue::levelPlaying = 3;
  auto& lm = world.Create("LevelManager").Add<game::LevelManager>();
  EXPECT_EQ(game::LevelManager::Instance.get(), &lm);
  engine::SceneObject* content = engine::FindByName("Level 3");
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->transform().position(), engine::vec3(0.0f));
  ASSERT_TRUE(game::LevelMapType::Instance);
  EXPECT_EQ(game::LevelMapType::Instance->levelType, game::LEVELTYPE::BossFight);
  // The prefab text gives no sceneName, so this value comes from the code and not from the file.
  EXPECT_EQ(game::LevelMapType::Instance->sceneName, "story end game");
}

TEST_F(LevelContent, ALevelWithoutContentLeavesTheSceneEmptyWithOneLine) {
  world.Create("Defaults").Add<game::DefaultValue>();
  // The pattern also covers number 4, but no Level4 file was written, so the lookup fails at the
  // file.
  GlobalValue::levelPlaying = 4;
  world.Create("LevelManager").Add<game::LevelManager>();
  EXPECT_EQ(engine::FindFirst<game::LevelMapType>(), nullptr);
  EXPECT_GE(world.logs().CountAtLeast(engine::log::Level::Warn), 1);
}

TEST_F(LevelContent, ASceneWithItsOwnConfigurationKeepsIt) {
  world.Create("Defaults").Add<game::DefaultValue>();
  GlobalValue::levelPlaying = 3;
  // This configuration must be there before the manager is added. Level 3 could be loaded here,
  // and only the existing LevelMapType prevents it.
  auto& own = world.Create("Practice");
  own.Add<game::LevelMapType>();
  world.Create("LevelManager").Add<game::LevelManager>();
  EXPECT_EQ(engine::FindByName("Level 3"), nullptr);
}

TEST_F(LevelContent, WithoutDefaultsTheTestMapPlays) {
  GlobalValue::levelPlaying = 3;
  auto& test = world.runtime().CreateTemplate("Test Map");
  test.Add<game::LevelMapType>();
  auto& obj = world.Create("LevelManager");
  obj.SetActive(false);
  auto& lm = obj.Add<game::LevelManager>();
  lm.testLevelMap = &test;
  obj.SetActive(true);
  EXPECT_EQ(engine::FindByName("Level 3"), nullptr);
  EXPECT_NE(engine::FindByName("Test Map"), nullptr);
  // The template has a LevelMapType as well, but only the copy placed in the scene is counted.
  EXPECT_EQ(engine::FindAll<game::LevelMapType>().size(), 1u);
}

// The worlds are built one level at a time: levels 1, 10, 11 and 21 are there, the rest not yet.
class LevelsWithGaps : public LevelContent {
 protected:
  void SetUp() override {
    LevelContent::SetUp();
    for (int n : {1, 10, 11, 21})
      Write("prefabs/levels/Level" + std::to_string(n) + ".prefab.json",
            R"({"name": "Level )" + std::to_string(n) + R"("})");
    // The parent fixture wrote this file. If it stayed, the level after 1 would be 3 and not 10.
    std::filesystem::remove(dir / "prefabs/levels/Level3.prefab.json");
  }
};

TEST_F(LevelsWithGaps, TheNextLevelIsTheNextOneBuilt) {
  // The expected level is the smallest built number above the given one: 5 lies in the gap and
  // gives 10. With none above, as for 21 or 99, the answer is 0.
  struct Case {
    int after, next;
  } cases[] = {{-1, 1}, {0, 1}, {1, 10}, {5, 10}, {10, 11}, {11, 21}, {21, 0}, {99, 0}};
  for (const Case& c : cases) EXPECT_EQ(game::LevelManager::NextLevelAfter(c.after), c.next) << c.after;
  EXPECT_EQ(game::LevelManager::LastLevel(), 21);
  EXPECT_EQ(game::LevelManager::LevelsWithContent(), (std::vector<int>{1, 10, 11, 21}));
  EXPECT_EQ(world.logs().CountAtLeast(engine::log::Level::Warn), 0);  // looking is silent
}

// Finishing a level opens the next one built. A stored highest level that falls into a gap (a
// level taken out, or a progress from a build that had it) does not hold the player back.
TEST_F(LevelsWithGaps, FinishingALevelUnlocksTheNextOneBuilt) {
  // The stored highest level rises only if the level played is not above it and the next built one
  // is. Playing 1 at highest 5 leads to 10, as 5 is below 10; at highest 21 it stays. Playing -1
  // leads to 1, which is no gain over 1.
  struct Case {
    int playing, highest, after;
  } cases[] = {
      {1, 1, 10},  {10, 10, 11}, {11, 11, 21}, {21, 21, 22},  // each in turn; the last one: + 1
      {1, 10, 10}, {1, 21, 21},  {11, 21, 21},                // replaying an older level
      {1, 2, 10},  {1, 5, 10},                                // the highest in the gap after 1
      {10, 5, 5},  {-1, 1, 1},   {21, 11, 11},                // above the highest: nothing
  };
  auto& gm = world.Create("Flow").Add<GameManager>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.playing) + " at highest " + std::to_string(c.highest));
    world.logs().Clear();
    GlobalValue::levelPlaying = c.playing;
    // The cases do not build on each other: the stored value is set anew each time, also
    // downwards, as from 22 back to 1.
    GlobalValue::SetLevelHighest(c.highest);
    gm.UnlockLevel();
    EXPECT_EQ(GlobalValue::LevelHighest(), c.after);
    EXPECT_EQ(world.logs().Count("Unlock new level"), c.after != c.highest ? 1 : 0);
  }
}

TEST(LevelResourcePath, IsThePrefixAndTheNumber) {
  EXPECT_EQ(game::LevelManager::LevelResourcePath(12), "LevelMap/Final Level/Level Map 12");
  EXPECT_EQ(game::LevelManager::LevelResourcePath(-1), "LevelMap/Final Level/Level Map -1");
}

TEST_F(LevelSetup, ShippedTestMapLoadsCleanlyWithItsConfiguration) {
  engine::Types::Register<game::LevelMapType>("LevelMapType");
  engine::Types::Register<engine::Collider>("Collider");
  engine::Types::Register<engine::BoxCollider, engine::Collider>("BoxCollider");
  engine::EnumNames<game::LEVELTYPE>::Set({"Normal", "BossFight"});
  engine::EnumNames<game::CONTROLLER>::Set({"PLATFORM", "RUNNER"});
  engine::ProjectSettings::Get().Load();
  engine::ProjectSettings::Get().Apply();
  engine::Prefabs::Clear();
  engine::SceneObject* map = engine::Prefabs::Get("levels/TestLevelMap");
  ASSERT_NE(map, nullptr);
  // Each captured line fails the test with its own text. This comes before the manager is added,
  // so only registration, settings and prefab loading are judged.
  for (auto& l : world.logs().Lines()) ADD_FAILURE() << l.text;
  auto& obj = world.Create("LevelManager");
  obj.SetActive(false);
  obj.Add<game::LevelManager>().testLevelMap = map;
  obj.SetActive(true);
  ASSERT_TRUE(game::LevelMapType::Instance);
  EXPECT_EQ(game::LevelMapType::Instance->controllerType, game::CONTROLLER::PLATFORM);
  EXPECT_GE(engine::FindAll<engine::BoxCollider>().size(), 1u);
  engine::Prefabs::Clear();
}

}  // namespace
