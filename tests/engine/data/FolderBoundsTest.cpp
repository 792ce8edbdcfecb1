// Files named in data stay inside the game's folders: a map, its tilesets, a prefab's assets and
// the resources map may not send the loaders anywhere else, and what they name outside is not read.
#include "engine/core/FolderBounds.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TestTypes.h"
#include "engine/data/AssetFiles.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/TiledMap.h"
#include "engine/testing/World.h"

using namespace engine;
using namespace datatest;

namespace {

TEST(FolderBoundsInside, ByTheWrittenPath) {
  struct Case {
    const char* path;
    const char* folder;
    bool inside;
  };
  // The dots are worked out before comparing: /game/assets/../../etc/passwd becomes /etc/passwd
  // and is outside, while /game/assets/../assets/x comes back in. The comparison goes by whole
  // path parts, so /game/assets-old does not count as inside /game/assets although its text starts
  // the same. An empty path or an empty folder gives false.
  const Case cases[] = {
      {"/game/assets/levels/a.tmj", "/game/assets", true},
      {"/game/assets", "/game/assets", true},
      {"/game/assets/", "/game/assets", true},
      {"/game/assets/../assets/x", "/game/assets", true},
      {"/game/assets/../../etc/passwd", "/game/assets", false},
      {"/game/assets-old/x", "/game/assets", false},
      {"/etc/passwd", "/game/assets", false},
      {"levels/a.tmj", "/game/assets", false},  // relative against absolute: not comparable
      {"/game/assets/x", "", false},
      {"", "/game/assets", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FolderBounds::Inside(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
  EXPECT_EQ(FolderBounds::FolderOf("levels/a.tmj"), "levels");
  // A bare file name has no folder. Passed on to Inside, that empty folder contains nothing, as
  // the table above shows.
  EXPECT_EQ(FolderBounds::FolderOf("a.tmj"), "");
  EXPECT_EQ(FolderBounds::FolderOf("/a.tmj"), "/");
}

// Gives each test the test data folder as the assets root and, beside it, a real folder elsewhere
// on disk, so a refusal cannot be mistaken for a file that was not found.
class DataFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    ProjectSettings::Get().Apply();
    RegisterTestTypes();
    Prefabs::Clear();
    AssetFiles::SetRoot(SB_TEST_DATA_DIR);
    // The process id keeps test programs running at the same time from writing into, or removing,
    // each other's folder.
    outside = std::filesystem::temp_directory_path() / ("sb_outside_" + std::to_string(getpid()));
    // Makes both levels in one call. It has to come before the write below, because an ofstream
    // does not create missing folders.
    std::filesystem::create_directories(outside / "own");
    // A file outside every game folder that a loader would happily parse and quote.
    std::ofstream(outside / "secret.tsj") << "secret-line: not for the log\n";
    // Last, so that lines logged during setup do not enter the counts the tests compare.
    world.logs().Clear();
  }
  void TearDown() override {
    // The root and the prefabs are static and would otherwise carry over into the next test.
    AssetFiles::ResetRoot();
    Prefabs::Clear();
    std::filesystem::remove_all(outside);
  }
  // Wraps the two arguments in the smallest map that loads, one tile by one. They are pasted in as
  // raw JSON, so both must be complete arrays. The single tile is 0, which means empty in the
  // Tiled format, so the layer needs no tileset and a refused one leaves the rest of the map
  // intact.
  std::string Map(const std::string& tilesets, const std::string& properties = "[]") {
    return R"({"width": 1, "height": 1, "tilesets": )" + tilesets + R"(, "properties": )" + properties +
           R"(, "layers": [{"type": "tilelayer", "name": "G", "width": 1, "height": 1, "data": [0]}]})";
  }
  std::filesystem::path outside;
  engine::testing::World world;
};

TEST_F(DataFolders, MapReferencesOutsideAreRefusedUnread) {
  const std::string secret = (outside / "secret.tsj").string();
  // The absolute path starts with a slash, so it can follow the dots directly. Steps above the
  // filesystem root stay at the root, so having more of them than the map's folder is deep still
  // ends at the secret file.
  const std::string climb = "../../../../../../../../.." + secret;
  struct Case {
    const char* name;
    std::string tilesets;
    std::string properties;
    // The JSON place and the kind of file as they appear in the log line, without the path, which
    // differs from run to run.
    const char* refused;
  };
  const Case cases[] = {
      {"tileset that climbs out", R"([{"firstgid": 1, "source": ")" + climb + R"("}])", "[]",
       "/tilesets/0/source: tileset"},
      {"tileset by absolute path", R"([{"firstgid": 1, "source": ")" + secret + R"("}])", "[]",
       "/tilesets/0/source: tileset"},
      {"tileset picture", R"([{"firstgid": 1, "name": "t", "tilecount": 1, "columns": 1, "tilewidth": 32,
          "tileheight": 32, "image": "../../../../../../../../../etc/hostname", "imagewidth": 32, "imageheight": 32}])",
       "[]", "/tilesets/0/image: image"},
      {"tile picture", R"([{"firstgid": 1, "name": "t", "tilecount": 1, "tilewidth": 32, "tileheight": 32,
          "tiles": [{"id": 0, "image": "/etc/hostname"}]}])",
       "[]", "/tiles/0/image: image"},
      {"file property", "[]", R"([{"name": "music", "type": "file", "value": ")" + climb + R"("}])",
       "/properties/0: file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.logs().Clear();
    // The map is given a path inside the assets folder, so that what it names is judged from
    // there.
    SceneObject* level =
        TiledMap::FromText(Map(c.tilesets, c.properties), AssetFiles::Resolve("levels/bounds.tmj"));
    ASSERT_NE(level, nullptr);  // the rest of the map loads
    EXPECT_EQ(world.logs().Count("lies outside the game's folders; refused"), 1);
    // This and the count before it match two pieces of text; the total of one warning below proves
    // that they are in the same line.
    EXPECT_EQ(world.logs().Count(c.refused), 1);
    // The file is not valid JSON, so a loader that opened it would have reported a parse error,
    // and such an error can quote the text. Its absence is the sign that the file was not read.
    EXPECT_FALSE(world.logs().Contains("secret-line"));
    EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 1);
  }
}

// A map that itself lies outside the assets may use what is beside it, but nothing above its own
// folder.
TEST_F(DataFolders, AMapOutsideTheAssetsReadsItsOwnFolderOnly) {
  // The stream is a temporary and closes at the end of this statement, so the tileset is fully on
  // disk before the map asks for it. The picture own.png is never made, and no warning is expected
  // for it.
  std::ofstream(outside / "own" / "own.tsj")
      << R"({"name": "own", "tilecount": 1, "columns": 1, "tilewidth": 32, "tileheight": 32,
             "image": "own.png", "imagewidth": 32, "imageheight": 32})";
  const std::string map = (outside / "own" / "level.tmj").string();
  SceneObject* level = TiledMap::FromText(Map(R"([{"firstgid": 1, "source": "own.tsj"}])"), map);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 0);

  // One step up from own lies the secret file, which does exist, so the line expected here comes
  // from the bounds check and not from a failed read.
  level = TiledMap::FromText(Map(R"([{"firstgid": 1, "source": "../secret.tsj"}])"), map);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(world.logs().Count("tileset \"../secret.tsj\" lies outside the game's folders; refused"), 1);
  EXPECT_FALSE(world.logs().Contains("secret-line"));
}

// The log is not cleared between the three loads, so the counts add up: two refusals after P and
// Q, and still two warnings in all after R.
TEST_F(DataFolders, PrefabAssetsOutsideAreRefused) {
  SceneObject* p = Prefabs::FromText(R"({"name": "P", "components": [
      {"type": "Everything", "sprite": "../../../../../../../etc/passwd"}]})",
                                     "bounds.prefab.json");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Get<Everything>()->sprite, nullptr);
  // The part after the # does not hide the path from the check: the absolute path before it is
  // refused just as the climbing one was.
  p = Prefabs::FromText(
      R"({"name": "Q", "components": [{"type": "Everything", "sprite": "/etc/passwd#frame"}]})",
      "bounds.prefab.json");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(world.logs().Count("lies outside the game's folders; refused"), 2);
  p = Prefabs::FromText(
      R"({"name": "R", "components": [{"type": "Everything", "sprite": "sprites/ok.png"}]})",
      "bounds.prefab.json");
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->Get<Everything>()->sprite, nullptr);  // inside the assets folder: loaded
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 2);
}

TEST_F(DataFolders, BuildListScenesOutsideAreRefused) {
  ProjectSettings& settings = ProjectSettings::Get();
  // The settings are one shared object, so this copy is taken before loading and put back at the
  // end.
  ProjectSettings saved = settings;
  ASSERT_TRUE(
      settings.LoadJson(Json::parse(R"({"scenes": [{"name": "Boot", "file": "scenes/Arena.scene.json"},
      {"name": "Away", "file": "../../../../../../../tmp/elsewhere.scene.json"}]})"),
                        AssetFiles::Resolve("settings/project.json")));
  // The refused scene keeps its entry and loses only its file, so the build list does not shift
  // and a scene's position still matches its place in the JSON.
  ASSERT_EQ(settings.scenes.size(), 2u);
  EXPECT_FALSE(settings.scenes[0].file.empty());
  EXPECT_TRUE(settings.scenes[1].file.empty());
  EXPECT_EQ(world.logs().Count("/scenes/1: scene file"), 1);
  settings = saved;
}

}  // namespace
