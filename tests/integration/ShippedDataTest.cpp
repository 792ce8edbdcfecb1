// Every scene of the build, every prefab and every level the game ships loads without a single
// complaint once all of the game's component types are known.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameStart.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetFiles.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneBuild.h"
#include "engine/data/TiledMap.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

// Loads the game's data files one at a time and fails on each log line of warning level or above.
// Scenes come from the project settings' list, while prefabs and levels are searched for on disk,
// so a new file is covered without a change here. After each load ExpectNoComplaints reads the log
// and empties it, which ties a complaint to the file that caused it.
std::vector<std::string> FilesUnder(const std::string& folder, const std::string& ending) {
  std::vector<std::string> out;
  std::error_code ec;
  std::string root = AssetFiles::Resolve(folder);
  if (!std::filesystem::is_directory(root, ec)) return out;
  for (auto& e : std::filesystem::recursive_directory_iterator(root, ec)) {
    std::string p = e.path().string();
    // The size test comes first because the subtraction is unsigned and would wrap for a path
    // shorter than the ending.
    if (e.is_regular_file() && p.size() > ending.size() &&
        p.compare(p.size() - ending.size(), ending.size(), ending) == 0)
      out.push_back(p);
  }
  // Directory order is unspecified; sorting gives the same order of loads on every machine.
  std::sort(out.begin(), out.end());
  return out;
}

void ExpectNoComplaints(engine::testing::World& world, const std::string& what) {
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 0) << what;
  for (auto& l : world.logs().Lines())
    if (l.level >= log::Level::Warn) ADD_FAILURE() << l.text;
  world.logs().Clear();
}

class ShippedData : public ::testing::Test {
 protected:
  void SetUp() override {
    game::RegisterAllTypes();
    ProjectSettings::Get().Apply();
    Prefabs::Clear();
    // Emptied last, so that nothing logged while setting up is charged to the first file.
    world.logs().Clear();
  }
  engine::testing::World world;
};

TEST_F(ShippedData, ScenesOfTheBuild) {
  for (const SceneEntry& s : ProjectSettings::Get().scenes) {
    SceneBuild b(s.file);
    EXPECT_TRUE(b.Open()) << s.file;
    b.Step();
    ExpectNoComplaints(world, s.file);
  }
}

TEST_F(ShippedData, Prefabs) {
  for (const std::string& f : FilesUnder("prefabs", ".prefab.json")) {
    EXPECT_NE(Prefabs::LoadFile(f), nullptr) << f;
    ExpectNoComplaints(world, f);
  }
}

TEST_F(ShippedData, Levels) {
  for (const std::string& f : FilesUnder("levels", ".tmj")) {
    EXPECT_NE(TiledMap::Load(f), nullptr) << f;
    ExpectNoComplaints(world, f);
  }
}

}  // namespace
