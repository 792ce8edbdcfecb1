#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "RenderTestUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageLayer.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/testing/World.h"

using namespace engine;
using namespace rendertest;

namespace {

// A tileset picture of two 32 px tiles: red (id 0) and green (id 1).
std::string WriteTileset() {
  auto path = std::filesystem::temp_directory_path() / "sb_tileset_test.png";
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect a{0, 0, 32, 32}, b{32, 0, 32, 32};
  SDL_FillRect(s, &a, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_FillRect(s, &b, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  IMG_SavePNG(s, path.string().c_str());
  SDL_FreeSurface(s);
  return path.string();
}

std::shared_ptr<TileLayer> MakeLayer(int w, int h) {
  auto L = std::make_shared<TileLayer>();
  L->name = "Ground";
  L->width = w;
  L->height = h;
  L->cells.assign(static_cast<size_t>(w) * h, 0);
  L->tiles = {TileInfo{TileShape::Solid, 45, true, 0, 0}, TileInfo{TileShape::Solid, 45, true, 0, 1}};
  L->tilesets = std::make_shared<std::vector<TilesetImage>>();
  TilesetImage ts;
  ts.name = "test";
  ts.imagePath = WriteTileset();
  ts.columns = 2;
  ts.tileCount = 2;
  ts.imageWidth = 64;
  ts.imageHeight = 32;
  L->tilesets->push_back(ts);
  return L;
}

class Tiles : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = Renderer::CreateHeadless(320, 180);
    auto& c = world.Create("Camera");
    camera = &c.Add<Camera>();
    camera->orthographicSize = 180.0f / 64.0f;
    camera->backgroundColor = Color::Black();
    // The camera's view is x -5..5, y -2.8..2.8: put the layer's origin at (-5, -2.8125) so
    // cell columns line up with pixel columns.
  }
  engine::testing::World world;
  std::unique_ptr<Renderer> renderer;
  Camera* camera = nullptr;
};

TEST_F(Tiles, CellsDrawAtTheirWorldPlaceWithFlipsAndColour) {
  auto L = MakeLayer(4, 3);
  L->origin = {0, 0};
  // Top row (y = 0) is world row 2; bottom row (y = 2) sits on the origin.
  L->cells[2 * 4 + 0] = 1;  // red at cell (0, 2): world x 0..1, y 0..1
  L->cells[2 * 4 + 1] = 2;  // green at (1, 2): x 1..2
  L->cells[0 * 4 + 3] = 1;  // red at (3, 0): x 3..4, y 2..3
  auto& o = world.Create("Ground");
  auto& tr = o.Add<TilemapRenderer>();
  tr.SetTileLayer(L);
  world.Step();
  {
    Frame f(*renderer);
    // World (0.5, 0.5) -> pixel (176, 74); (1.5, 0.5) -> (208, 74); (3.5, 2.5) -> (272, 10).
    EXPECT_EQ(f(176, 74).r, 255);
    EXPECT_EQ(f(208, 74).g, 255);
    EXPECT_EQ(f(272, 10).r, 255);
    EXPECT_EQ(f(240, 74).r + f(240, 74).g, 0);  // empty cell
    EXPECT_EQ(tr.tilesDrawn(), 3);
  }
  // The tile-map colour multiplies every tile.
  tr.color = Color(0.5f, 1, 1, 1);
  world.Step();
  {
    Frame f(*renderer);
    EXPECT_NEAR(f(176, 74).r, 128, 2);
  }
}

TEST_F(Tiles, OnlyCellsNearTheViewAreDrawn) {
  auto L = MakeLayer(300, 40);
  std::fill(L->cells.begin(), L->cells.end(), 1u);
  L->origin = {-150, -20};
  auto& tr = world.Create("Ground").Add<TilemapRenderer>();
  tr.SetTileLayer(L);
  world.Step();
  // The view is 10 x 5.6 units: about 11 x 7 cells plus the margin for tall tiles.
  EXPECT_GT(tr.tilesDrawn(), 10 * 5);
  EXPECT_LT(tr.tilesDrawn(), 16 * 11);
  Frame f(*renderer);
  EXPECT_EQ(f(5, 5).r, 255);
  EXPECT_EQ(f(315, 175).r, 255);
  // Far away: nothing to draw and the layer is culled whole.
  camera->transform().SetPosition({1000, 0, -10});
  world.Step();
  EXPECT_EQ(renderer->stats().culled, 1);
}

TEST_F(Tiles, BadTileReferencesAreSkipped) {
  auto L = MakeLayer(2, 1);
  L->cells = {7, 1};         // 7: no such tile
  L->tiles[0].localId = 99;  // outside the picture
  auto& tr = world.Create("Ground").Add<TilemapRenderer>();
  tr.SetTileLayer(L);
  world.Step();
  EXPECT_EQ(tr.tilesDrawn(), 0);
  L->cells.resize(1);  // fewer cells than the size says
  world.Step();
  EXPECT_EQ(tr.tilesDrawn(), 0);
}

TEST_F(Tiles, ParallaxLayerScrollsSlowerThanTheCamera) {
  auto& o = world.Create("Hills");
  auto& layer = o.Add<ImageLayer>();
  layer.parallax = {0.25f, 1.0f};
  vec2 a = layer.AnchorFor({0, 0});
  vec2 b = layer.AnchorFor({8, 0});
  EXPECT_NEAR(b.x - a.x, 6.0f, 1e-5);  // the camera moved 8, the layer 6: it moves 2 on screen
  layer.sprite = SolidSprite(SDL_Color{0, 0, 255, 255}, 64, 32);
  layer.repeatX = true;
  world.Step();
  Frame f(*renderer);
  // Repeated sideways across the whole view at its own height (y -0.5..0.5).
  EXPECT_EQ(f(2, 90).b, 255);
  EXPECT_EQ(f(318, 90).b, 255);
  EXPECT_EQ(f(160, 20).b, 0);
}

}  // namespace
