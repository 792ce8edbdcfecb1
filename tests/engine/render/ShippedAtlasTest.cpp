#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Sprite.h"
#include "engine/testing/World.h"

using namespace engine;

// Every atlas the game ships loads with all its frames inside its picture.
TEST(ShippedAtlases, LoadWithoutComplaint) {
  engine::testing::World world;
  int atlases = 0;
  for (auto& e : std::filesystem::directory_iterator(std::string(SB_ASSETS_DIR) + "/sprites")) {
    std::string name = e.path().filename().string();
    const std::string ext = ".atlas.json";
    if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0) continue;
    ++atlases;
    SCOPED_TRACE(name);
    world.logs().Clear();
    auto frames = Sprite::LoadAtlas("sprites/" + name.substr(0, name.size() - ext.size()));
    EXPECT_FALSE(frames.empty());
    EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 0);
    for (auto& f : frames) {
      ASSERT_TRUE(f->texture);
      EXPECT_LE(f->rect.x + f->rect.w, f->texture->width());
    }
  }
  EXPECT_GT(atlases, 0);
  // A frame by its path as data writes it.
  EXPECT_TRUE(Sprite::Load("sprites/ui#panel"));
  EXPECT_TRUE(Sprite::Load("sprites/ui.png#panel"));
}
