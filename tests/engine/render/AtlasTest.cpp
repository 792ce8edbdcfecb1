/*
 * Loads sprites, atlases and materials from files written to a temporary folder, and checks both
 * the loaded values and the log messages for bad input. The fixture makes a real 64 by 32 picture,
 * and each test writes the JSON it needs beside it. Loaded assets are cached across calls, so the
 * caches are cleared around the tests and wherever a file of the same name is rewritten.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

class Atlas : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / "sb_atlas_test";
    std::filesystem::create_directories(dir);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    IMG_SavePNG(s, (dir / "things.png").c_str());
    SDL_FreeSurface(s);
    // Drops sprites cached by earlier tests, so that loads read the files written here.
    Sprite::ClearCache();
  }
  void TearDown() override {
    Sprite::ClearCache();
    Material::ClearCache();
    std::filesystem::remove_all(dir);
  }
  std::string Write(const std::string& name, const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is handed out.
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  std::filesystem::path dir;
  engine::testing::World world;
};

TEST_F(Atlas, FramesWithPivotPixelsPerUnitAndBorders) {
  auto json = Write("things.json", R"({"image": "things.png", "pixelsPerUnit": 16, "frames": {
      "coin": {"x": 0, "y": 0, "w": 16, "h": 16, "pivot": [0.5, 0]},
      "panel": {"x": 16, "y": 0, "w": 48, "h": 32, "border": [4, 5, 6, 7]}}})");
  // Cuts off the five characters of ".json". Sprites are addressed as the path without its
  // extension, then '#' and the frame name.
  std::string base = json.substr(0, json.size() - 5);
  auto coin = Sprite::Load(base + "#coin");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->rect.w, 16);
  EXPECT_EQ(coin->pivot, vec2(0.5f, 0.0f));
  // The frame is 16 pixels at 16 pixels per unit, so one unit each way.
  EXPECT_EQ(coin->size(), vec2(1.0f, 1.0f));
  EXPECT_EQ(coin->assetPath, base + "#coin");
  auto panel = Sprite::Load(base + ".png#panel");  // the picture's name works too
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->rect.x, 16);
  EXPECT_EQ(panel->border, vec4(4, 5, 6, 7));
  // The second load returns the same sprite object, not an equal copy.
  EXPECT_EQ(Sprite::Load(base + "#coin"), coin);  // shared
  EXPECT_EQ(Sprite::LoadAtlas(base).size(), 2u);
  // A whole picture.
  auto whole = Sprite::Load((dir / "things.png").string());
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->rect.w, 64);
}

// Each case names the text the log must contain, such as the JSON path of the bad value. The frame
// in outside.json ends at 60 + 16 = 76, past the picture's width of 64, and is rejected. A bad
// pivot is only reported, and the sprite still loads.
TEST_F(Atlas, BadTablesAreReportedWithTheFileAndPlace) {
  struct Case {
    const char* name;
    const char* text;
    const char* frame;
    const char* logged;
    bool loads;
  };
  const Case cases[] = {
      {"broken.json", "{\"image\": ", "x", "not valid JSON", false},
      {"noimage.json", R"({"frames": {}})", "x", "/image", false},
      {"outside.json", R"({"image": "things.png", "frames": {"x": {"x": 60, "y": 0, "w": 16, "h": 16}}})",
       "x", "/frames/x", false},
      {"badpivot.json",
       R"({"image": "things.png", "frames": {"x": {"x": 0, "y": 0, "w": 8, "h": 8, "pivot": "mid"}}})", "x",
       "/frames/x/pivot", true},
      {"ok.json", R"({"image": "things.png", "frames": {"x": {"x": 0, "y": 0, "w": 8, "h": 8}}})", "y",
       "no frame named \"y\"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a message from the previous case could satisfy the checks below.
    world.logs().Clear();
    auto path = Write(c.name, c.text);
    auto s = Sprite::Load(path.substr(0, path.size() - 5) + "#" + c.frame);
    EXPECT_EQ(static_cast<bool>(s), c.loads);
    EXPECT_TRUE(world.logs().Contains(c.logged));
    EXPECT_TRUE(world.logs().Contains(c.name));
  }
  EXPECT_FALSE(Sprite::Load((dir / "missing").string() + "#a"));
  // The name had no extension, so the log shows that the loader looked for a .json file.
  EXPECT_TRUE(world.logs().Contains("missing.json"));
}

// An atlas takes its picture from beside it or from the game's folders, never from elsewhere.
TEST_F(Atlas, PictureOutsideTheGameFoldersIsRefused) {
  for (const char* image :
       {"../../../../../../../../../etc/hostname", "../../../../../../../../../tmp/x.png"}) {
    SCOPED_TRACE(image);
    world.logs().Clear();
    auto json = Write("away.json", std::string(R"({"image": ")") + image + R"(", "frames": {
        "a": {"x": 0, "y": 0, "w": 1, "h": 1}}})");
    // Both rounds write the same file name, so a cached result from the first must not answer for
    // the second.
    Sprite::ClearCache();
    EXPECT_TRUE(Sprite::LoadAtlas(json.substr(0, json.size() - 5)).empty());
    EXPECT_EQ(world.logs().Count("lies outside the game's folders; refused"), 1);
    // The refusal is the only line at warning level or above, so no second complaint about a
    // missing picture follows it.
    EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 1);
  }
}

TEST_F(Atlas, MaterialFiles) {
  auto p = Write("White.material.json", R"({"name": "White", "flash": 1, "tint": "#ff000080"})");
  auto m = Material::Load(p);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->flash, 1.0f);
  // The last two hex digits are the alpha: 80 is 128, or about 0.502 of 255.
  EXPECT_NEAR(m->tint.a, 128 / 255.0f, 1e-3);
  auto bad = Write("Bad.material.json", R"({"flash": "lots"})");
  ASSERT_TRUE(Material::Load(bad));  // loads; the wrong value is reported and left at default
  EXPECT_TRUE(world.logs().Contains("flash"));
  EXPECT_FALSE(Material::Load((dir / "none.material.json").string()));
}

}  // namespace
