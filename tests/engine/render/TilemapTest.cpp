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

// A tileset of a 32 px red tile (id 0) and a 64 x 64 px tile (id 1) that reaches a cell up and
// right of its own, green with a blue top-right quarter so that flips show.
std::string WriteTallTileset() {
  auto path = std::filesystem::temp_directory_path() / "sb_tileset_tall_test.png";
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
  SDL_Rect red{0, 0, 32, 32}, green{64, 0, 64, 64}, blue{96, 0, 32, 32};
  SDL_FillRect(s, &red, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_FillRect(s, &green, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  SDL_FillRect(s, &blue, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  IMG_SavePNG(s, path.string().c_str());
  SDL_FreeSurface(s);
  return path.string();
}

TEST_F(Tiles, CachedPiecesDrawTheSamePixelsAsTileByTile) {
  // A map with tiles on both sides of piece borders, big tiles reaching over them, flips, and
  // a camera between pixels.
  auto L = std::make_shared<TileLayer>();
  L->width = 40;
  L->height = 20;
  L->origin = {-13.0f, -9.0f};
  L->cells.assign(static_cast<size_t>(L->width) * L->height, 0);
  L->flipX.assign(L->cells.size(), false);
  L->flipY.assign(L->cells.size(), false);
  L->tilesets = std::make_shared<std::vector<TilesetImage>>();
  TilesetImage ts;
  ts.imagePath = WriteTallTileset();
  ts.columns = 1;
  ts.tileCount = 2;
  L->tilesets->push_back(ts);
  // Tile 1: the red 32 px square; tile 2: the big one, from a second tileset.
  // The same picture cut in 64 px tiles: the second is the big one.
  TilesetImage big;
  big.imagePath = ts.imagePath;
  big.columns = 2;
  big.tileWidth = 64;
  big.tileHeight = 64;
  L->tilesets->push_back(big);
  L->tiles = {TileInfo{TileShape::Solid, 45, true, 0, 0}, TileInfo{TileShape::Solid, 45, true, 1, 1}};
  for (size_t c = 0; c < L->cells.size(); ++c) {
    int x = static_cast<int>(c % L->width), y = static_cast<int>(c / L->width);
    if ((x * 7 + y * 3) % 5 == 0) L->cells[c] = 1;
    if (x % TilemapRenderer::kPieceCells == TilemapRenderer::kPieceCells - 1 && y % 4 == 1) L->cells[c] = 2;
    L->flipX[c] = (x + y) % 3 == 0;
    L->flipY[c] = (x * y) % 4 == 1;
  }
  auto& tr = world.Create("Ground").Add<TilemapRenderer>();
  tr.SetTileLayer(L);
  for (vec2 at : {vec2(0.0f, 0.0f), vec2(0.37f, -0.21f), vec2(6.5f, 2.2f), vec2(20.1f, 5.9f)}) {
    camera->transform().SetPosition({at.x, at.y, -10});
    tr.cachePieces = false;
    world.Step();
    SDL_Surface* tiles = renderer->ReadPixels();
    tr.cachePieces = true;
    world.Step();
    EXPECT_GT(tr.piecesDrawn(), 0);
    SDL_Surface* pieces = renderer->ReadPixels();
    ASSERT_TRUE(tiles && pieces);
    // Edges of tiles between pixels may round to a neighbouring pixel (tile by tile, the software
    // renderer rounds mirrored tiles' edges another way than plain ones); nothing else differs.
    auto same = [](Pixel a, Pixel b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    int differ = 0, unexplained = 0;
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 320; ++x) {
        Pixel b = At(pieces, x, y);
        if (same(At(tiles, x, y), b)) continue;
        ++differ;
        bool near = false;
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx) {
            int nx = x + dx, ny = y + dy;
            // Past the view's edge the tile-by-tile picture may hold just what was rounded away.
            near |= nx < 0 || ny < 0 || nx >= 320 || ny >= 180 || same(At(tiles, nx, ny), b);
          }
        unexplained += !near;
      }
    EXPECT_EQ(unexplained, 0) << "camera at " << at.x << ", " << at.y;
    EXPECT_LT(differ, 320 * 180 / 50) << "camera at " << at.x << ", " << at.y;
    if (unexplained && std::getenv("SB_TILE_DUMP")) {
      IMG_SavePNG(tiles, "/tmp/sb_tiles_direct.png");
      IMG_SavePNG(pieces, "/tmp/sb_tiles_pieces.png");
    }
    SDL_FreeSurface(tiles);
    SDL_FreeSurface(pieces);
  }
}

TEST_F(Tiles, PiecesLongOutOfViewAreLetGo) {
  auto L = MakeLayer(2000, 8);
  std::fill(L->cells.begin(), L->cells.end(), 1u);
  L->origin = {0, -4};
  auto& tr = world.Create("Ground").Add<TilemapRenderer>();
  tr.SetTileLayer(L);
  // Scroll along the whole map, a screen every few frames.
  int most = 0;
  for (float x = 0; x < 2000; x += 2.5f) {
    camera->transform().SetPosition({x, 0, -10});
    world.Step();
    most = std::max(most, tr.piecesKept());
  }
  const int pieces = 2000 / TilemapRenderer::kPieceCells;
  EXPECT_LT(most, pieces / 4) << "pieces kept at most, of " << pieces;
  EXPECT_GT(tr.piecesDrawn(), 0);
}

}  // namespace
