// The game's project settings and build list; the resources map.
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetFiles.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneBuild.h"
#include "engine/data/TiledMapInfo.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

// Checks the game's real settings file, so renaming a layer, tag or scene there has to be matched
// here.
TEST(ProjectSettingsFile, LayersTagsCollisionsAndTheBuildList) {
  engine::testing::World world;
  ProjectSettings& s = ProjectSettings::Get();
  s.Apply();
  for (const char* layer : {"Ground", "Player", "Enemy", "Platform", "OneWay", "Trigger", "Projectile",
                            "Item", "Water", "UI", "IgnoreAll", "HidingZone"})
    EXPECT_GE(Layers::Index(layer), 0) << layer;
  for (const char* tag : {"Player", "Checkpoint", "DeadZone", "Enemy", "Coin", "Through", "MainCamera"})
    EXPECT_TRUE(Layers::IsTag(tag)) << tag;
  for (const char* sorting : {"Player", "IgnoreAll", "HidingZone", "Top", "Default"})
    EXPECT_GE(s.SortingLayerIndex(sorting), 0) << sorting;

  int player = s.LayerIndex("Player"), ground = s.LayerIndex("Ground"), item = s.LayerIndex("Item"),
      enemy = s.LayerIndex("Enemy");
  // LayersCollide is symmetric, which is why item and enemy are asked both ways round.
  // CollisionMask gives the same answers as bits, with bit n standing for layer n.
  EXPECT_TRUE(s.LayersCollide(player, ground));
  EXPECT_FALSE(s.LayersCollide(item, enemy));
  EXPECT_FALSE(s.LayersCollide(enemy, item));
  EXPECT_FALSE(s.CollisionMask(item) & (1u << enemy));
  EXPECT_TRUE(s.CollisionMask(player) & (1u << ground));
  // A layer name that is not found must not end up as a valid layer, so a negative index collides
  // with nothing.
  EXPECT_FALSE(s.LayersCollide(-1, 3));
  EXPECT_EQ(s.referenceResolution, vec2(1280, 720));

  ASSERT_GE(s.scenes.size(), 7u);
  const char* names[] = {"Boot",   "MainMenu",       "Playing",
                         "story1", "story end game", "Test -Platform and Obstacles"};
  // Order counts as well as names, because scenes are also found by their index.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(s.scenes[i].name, names[i]);
  for (int i = 0; i < static_cast<int>(s.scenes.size()); ++i) {
    EXPECT_EQ(s.scenes[i].buildIndex, i);
    // Positions 0 to 4 are not practice scenes, 5 and 6 are; scenes after those are free to be
    // either.
    if (i < 7) {
      EXPECT_EQ(s.scenes[i].practice(), i >= 5) << s.scenes[i].name;
    }
    // Every scene file of the build is there and reads (its component types are the game's, so
    // the whole-game suite checks the contents).
    SceneBuild b(s.scenes[i].file);
    EXPECT_TRUE(b.Open()) << s.scenes[i].file;
  }
  EXPECT_EQ(s.SceneByName("Playing")->buildIndex, 2);
  // One past the last index gives null, not the last scene.
  EXPECT_EQ(s.SceneByIndex(static_cast<int>(s.scenes.size())), nullptr);
}

// Six mistakes in one document must give six lines, with the good entries around them taken. Since
// the total is checked too, none of them may set off a further complaint.
TEST(ProjectSettingsFile, BadEntriesAreReportedAndTheRestKept) {
  engine::testing::World world;
  ProjectSettings& s = ProjectSettings::Get();
  // LoadJson changes the shared settings, so the old ones are put back at the end for the tests
  // that follow.
  ProjectSettings saved = s;
  Json j = Json::parse(R"({
    "layers": ["Default", "Ground", 5, "Ground"],
    "layerCollisions": {"ignore": [["Ground", "Lava"], ["Default", "Ground"]]},
    "scenes": [{"name": "A", "file": "a.scene.json"}, {"name": "B"}, {"name": "C", "file": "c.scene.json"}],
    "referenceResolution": [0, 720],
    "bogus": 1
  })");
  // Still true: bad entries are reported but do not make the load fail.
  EXPECT_TRUE(s.LoadJson(j, "project.json"));
  EXPECT_EQ(world.logs().Count("project.json: /layers/2: expected a name"), 1);
  EXPECT_EQ(world.logs().Count("project.json: /layers/2: layer name \"Ground\" is used twice"), 1);
  EXPECT_EQ(world.logs().Count("project.json: /layerCollisions/ignore/0: unknown layer \"Lava\""), 1);
  EXPECT_EQ(world.logs().Count("project.json: /scenes/1: a scene has"), 1);
  EXPECT_EQ(world.logs().Count("project.json: /referenceResolution"), 1);
  EXPECT_EQ(world.logs().Count("project.json: /bogus: unknown key"), 1);
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 6);
  EXPECT_EQ(s.LayerIndex("Ground"), 1);
  // The pair with Lava is skipped, and the valid pair after it still takes effect.
  EXPECT_FALSE(s.LayersCollide(0, 1));
  // Scene B has no file, yet its position stays taken, so C keeps index 2 and does not move up to
  // 1.
  EXPECT_EQ(s.SceneByName("C")->buildIndex, 2);  // later indices stay in place
  // A width of zero is refused along with its height, so the resolution is unchanged.
  EXPECT_EQ(s.referenceResolution, vec2(1280, 720));
  s = saved;
}

// Loaded resources and prefabs are kept in static stores, which are emptied before and after each
// test so that nothing loaded under another root is found again.
class ResourcesMap : public ::testing::Test {
 protected:
  void SetUp() override {
    ProjectSettings::Get().Apply();
    datatest::RegisterTestTypes();
    AssetFiles::SetRoot(SB_TEST_DATA_DIR);
    Resources::Clear();
    Prefabs::Clear();
    world.logs().Clear();
  }
  void TearDown() override {
    AssetFiles::ResetRoot();
    Resources::Clear();
    Prefabs::Clear();
  }
  engine::testing::World world;
};

TEST_F(ResourcesMap, LogicalPathsLoadSharedTemplates) {
  EXPECT_EQ(Resources::FileOf("LevelMap/Final Level/Level Map 3"), "levels/fixture.tmj");
  // The number in the logical path is filled up with zeros to three digits in the file name, so 7
  // becomes 007.
  EXPECT_EQ(Resources::FileOf("Numbered 7"), "levels/level_007.tmj");
  SceneObject* level = Resources::Load("LevelMap/Final Level/Level Map 3");
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->isTemplate());
  EXPECT_NE(level->Get<TiledMapInfo>(), nullptr);
  // Level Map 1 and Level Map 3 lead to the same file. Templates are therefore shared by file and
  // not by logical path, and the pointers are equal.
  EXPECT_EQ(Resources::Load("LevelMap/Final Level/Level Map 1"), level);  // one file, one template
  SceneObject* bar = Resources::Load("HealthBar");
  ASSERT_NE(bar, nullptr);
  // The resource keeps the name written in the prefab it leads to; the logical path does not
  // rename it.
  EXPECT_EQ(bar->name(), "Spark");
  SceneObject& copy = Clone(*level, vec3(0), quat(1, 0, 0, 0));
  EXPECT_NE(copy.Find("Ground"), nullptr);
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 0);
}

TEST_F(ResourcesMap, AbsentPathsYieldNothingWithOneLine) {
  // Includes a numbered path with its number left out and one with a letter in its place; neither
  // may fall back to some level.
  for (const char* path : {"Nope", "LevelMap/Final Level/Level Map ", "LevelMap/Final Level/Level Map x",
                           "Broken", "Numbered 2", "Picture"}) {
    // Cleared for each path, so that the single line is shown to come from this load.
    world.logs().Clear();
    EXPECT_EQ(Resources::Load(path), nullptr) << path;
    EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 1) << path;
  }
  world.logs().Clear();
  EXPECT_EQ(Resources::Load<datatest::TestSprite>("Nope"), nullptr);
  EXPECT_EQ(world.logs().Count("no resource at \"Nope\""), 1);
}

TEST_F(ResourcesMap, ABadMapIsReported) {
  // The root is moved first and the store emptied after it, so the answer cannot come from a map
  // read in the data folder. TearDown puts the root back.
  AssetFiles::SetRoot("/nonexistent");
  Resources::Clear();
  EXPECT_EQ(Resources::Load("HealthBar"), nullptr);
  EXPECT_EQ(world.logs().Count("resources.json: /: cannot read file"), 1);
}

}  // namespace
