// The line a wrong --level gets names the levels there are, in runs, whatever gaps the worlds
// still have.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameStart.h"
#include "engine/data/AssetFiles.h"
#include "engine/data/Resources.h"

namespace {

class NoSuchLevel : public ::testing::Test {
 protected:
  // The root and the resources are reached through static calls and would outlast the fixture,
  // leaving later tests pointed at a deleted folder.
  void TearDown() override {
    engine::Resources::Clear();
    engine::AssetFiles::ResetRoot();
    std::filesystem::remove_all(dir);
  }
  // Rebuilds the folder from nothing, so level files of the previous case are not counted.
  void Levels(const std::vector<int>& levels) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "levels");
    std::ofstream(dir / "resources.json")
        << R"({"patterns": [{"prefix": "LevelMap/Final Level/Level Map ", "file": "levels/level_{n:2}.tmj"}]})";
    // Two-digit names come from dropping the first digit of 100 + n: level 7 gives 107, then 07,
    // to match {n:2} in the pattern. This holds for 0 to 99.
    for (int n : levels)
      std::ofstream(dir / "levels" / ("level_" + std::to_string(100 + n).substr(1) + ".tmj")) << "{}";
    engine::AssetFiles::SetRoot(dir.string());
    engine::Resources::Clear();
  }
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "sb_no_such_level";
};

TEST_F(NoSuchLevel, NamesTheLevelsThereAreInRuns) {
  struct Case {
    std::vector<int> levels;
    const char* line;
  } cases[] = {
      {{}, "There is no level 99; no level is available"},
      {{1}, "There is no level 99; level 1 is available"},
      {{1, 2, 3}, "There is no level 99; levels 1\u20133 are available"},
      {{1, 11}, "There is no level 99; levels 1 and 11 are available"},
      {{1, 10, 11, 20, 21, 30},
       "There is no level 99; levels 1, 10\u201311, 20\u201321 and 30 are available"},
      {{2, 3, 4, 7}, "There is no level 99; levels 2\u20134 and 7 are available"},
  };
  for (const Case& c : cases) {
    Levels(c.levels);
    EXPECT_EQ(game::NoSuchLevelMessage(99), c.line);
  }
}

}  // namespace
