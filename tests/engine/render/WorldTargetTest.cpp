// The world is drawn at its art's own size (32 pixels a unit) and scaled to the view once,
// nearest-neighbour; overlays draw at the view's own resolution on top.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/World.h"

using namespace engine;
using namespace rendertest;

namespace {

// A 4 x 4 picture of single pixels in turn red and blue, like a chess board.
std::shared_ptr<Sprite> Checker() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      SDL_Rect px{x, y, 1, 1};
      bool red = (x + y) % 2 == 0;
      SDL_FillRect(s, &px, SDL_MapRGBA(s->format, red ? 255 : 0, 0, red ? 0 : 255, 255));
    }
  return Sprite::Create(Texture::FromSurface(s, "checker"), SDL_Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 32.0f);
}

// Draws a one-pixel white column at x = 101 of the view.
struct ThinLine : IOverlay {
  void DrawOverlay(Graphics& g) override { g.FillRect(SDL_FRect{101, 0, 1, 10}, Color::White()); }
};

class WorldTarget : public ::testing::Test {
 protected:
  void Open(int w, int h) {
    renderer = Renderer::CreateHeadless(w, h);
    ASSERT_TRUE(renderer);
    auto& cam = world.Create("Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    camera = &cam.Add<Camera>();
    camera->orthographicSize = 5.625f;  // 20 x 11.25 units: 640 x 360 art pixels
    camera->backgroundColor = Color::Black();
  }
  engine::testing::World world;
  std::unique_ptr<Renderer> renderer;
  Camera* camera = nullptr;
};

TEST_F(WorldTarget, ALargeViewShowsEachArtPixelAsACrispBlock) {
  Open(1280, 720);
  auto& o = world.Create("Checker");
  o.transform().SetPosition({0.0f, 0.0f, 0.0f});
  o.Add<SpriteRenderer>().sprite = Checker();
  ThinLine line;
  renderer->AddOverlay(&line);
  world.Step();
  renderer->RemoveOverlay(&line);
  EXPECT_EQ(renderer->stats().worldWidth, 640);
  EXPECT_EQ(renderer->stats().worldHeight, 360);
  Frame f(*renderer);
  // The 4 x 4 picture covers art pixels 318..321 x 178..181: view pixels 636..643 x 356..363,
  // each art pixel a 2 x 2 block of one pure colour.
  for (int ay = 0; ay < 4; ++ay)
    for (int ax = 0; ax < 4; ++ax) {
      bool red = (ax + ay) % 2 == 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          Pixel p = f(636 + ax * 2 + dx, 356 + ay * 2 + dy);
          EXPECT_EQ(p.r, red ? 255 : 0) << ax << "," << ay;
          EXPECT_EQ(p.b, red ? 0 : 255) << ax << "," << ay;
        }
    }
  EXPECT_EQ(f(635, 360).r + f(635, 360).b, 0);
  // The overlay draws at the view's resolution: one column, not two.
  EXPECT_EQ(f(101, 5).g, 255);
  EXPECT_EQ(f(100, 5).g, 0);
  EXPECT_EQ(f(102, 5).g, 0);
}

TEST(WorldTargetSize, FollowsTheZoomAndNeverExceedsTheView) {
  struct Case {
    int viewW, viewH;
    float orthographicSize;
    int worldW, worldH;
  };
  for (Case c :
       {Case{1280, 720, 5.625f, 640, 360}, Case{1280, 720, 7.0f, 796, 448}, Case{1280, 720, 4.0f, 455, 256},
        Case{640, 360, 5.625f, 640, 360}, Case{320, 180, 5.625f, 320, 180}}) {
    engine::testing::World world;
    auto renderer = Renderer::CreateHeadless(c.viewW, c.viewH);
    ASSERT_TRUE(renderer);
    world.Create("Camera").Add<Camera>().orthographicSize = c.orthographicSize;
    world.Step();
    EXPECT_EQ(renderer->stats().worldWidth, c.worldW) << c.viewW << " " << c.orthographicSize;
    EXPECT_EQ(renderer->stats().worldHeight, c.worldH) << c.viewW << " " << c.orthographicSize;
  }
}

TEST_F(WorldTarget, DrawnAtTheArtSizeTheWorldLandsWhereADirectDrawPutsIt) {
  Open(1280, 720);
  auto& o = world.Create("Block");
  o.transform().SetPosition({3.0f, -2.0f, 0.0f});
  o.Add<SpriteRenderer>().sprite = SolidSprite(SDL_Color{255, 0, 0, 255}, 32, 32);
  camera->transform().SetPosition({0.5f, 0.25f, -10});
  world.Step();
  SDL_Surface* scaled = renderer->ReadPixels();
  renderer->SetWorldAtArtSize(false);
  world.Step();
  EXPECT_EQ(renderer->stats().worldWidth, 1280);
  SDL_Surface* direct = renderer->ReadPixels();
  ASSERT_TRUE(scaled && direct);
  // The same block (64 x 64 view pixels), at most a view pixel apart at its edges.
  int differ = 0;
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) differ += At(scaled, x, y).r != At(direct, x, y).r;
  EXPECT_LE(differ, 2 * 64 * 2);
  // The block's middle: 2.5 units right of the camera and 2.25 below, 64 view pixels a unit.
  EXPECT_EQ(At(scaled, 800, 504).r, 255);
  EXPECT_EQ(At(direct, 800, 504).r, 255);
  SDL_FreeSurface(scaled);
  SDL_FreeSurface(direct);
}

}  // namespace
