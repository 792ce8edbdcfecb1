// Filling only what is seen: a picture's empty rows are never drawn and its solid rows are drawn
// without blending, with the same pixels as before; an opaque picture over the whole view hides
// what lies behind it, so that is not drawn at all.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/World.h"

using namespace engine;
using namespace rendertest;

namespace {

// A picture of `rows` (top-down), each row one colour.
std::shared_ptr<Texture> Rows(const std::vector<SDL_Color>& rows, int w = 4) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, w, static_cast<int>(rows.size()), 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    SDL_Rect r{0, y, w, 1};
    const SDL_Color& c = rows[y];
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  }
  return Texture::FromSurface(s, "rows");
}

constexpr SDL_Color kClear{0, 0, 0, 0}, kHalf{255, 0, 0, 128}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255};

TEST(RowRuns, VisibleRowsGroupIntoOpaqueAndSeeThroughRuns) {
  struct Case {
    std::vector<SDL_Color> rows;
    SDL_Rect rect;
    std::vector<Texture::RowRun> runs;
  };
  const std::vector<Case> cases = {
      {{kClear, kClear, kRed, kRed}, {0, 0, 4, 4}, {{2, 3, true}}},
      {{kClear, kHalf, kRed, kRed, kClear}, {0, 0, 4, 5}, {{1, 1, false}, {2, 3, true}}},
      {{kRed, kClear, kRed}, {0, 0, 4, 3}, {{0, 0, true}, {2, 2, true}}},
      {{kClear, kClear}, {0, 0, 4, 2}, {}},
      {{kRed, kHalf, kHalf, kRed}, {0, 1, 4, 2}, {{1, 2, false}}},  // only the rect's rows
      {{kRed}, {0, 5, 4, 2}, {}},                                   // outside the picture
  };
  for (const Case& c : cases) {
    auto t = Rows(c.rows);
    auto runs = t->RowRuns(c.rect);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.rows.size() << " rows";
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].first, c.runs[i].first);
      EXPECT_EQ(runs[i].last, c.runs[i].last);
      EXPECT_EQ(runs[i].opaque, c.runs[i].opaque);
    }
  }
  EXPECT_TRUE(Rows({kRed, kGreen})->opaque());
  EXPECT_FALSE(Rows({kRed, kHalf})->opaque());
  EXPECT_FALSE(Rows({kClear, kRed})->opaque());
}

// A 320 x 180 view of 10 x 5.625 units at 32 pixels a unit, on a blue background.
class Fill : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = Renderer::CreateHeadless(320, 180);
    ASSERT_TRUE(renderer);
    auto& cam = world.Create("Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    camera = &cam.Add<Camera>();
    camera->orthographicSize = 180.0f / 64.0f;
    camera->backgroundColor = Color::FromBytes(0, 0, 255);
  }
  ImageLayer& Layer(std::shared_ptr<Texture> t, vec2 pivot, int order = 0) {
    auto& o = world.Create("Layer");
    auto& layer = o.Add<ImageLayer>();
    layer.sprite = Sprite::Create(t, SDL_Rect{0, 0, t->width(), t->height()}, pivot, 32.0f / 45.0f);
    layer.parallax = {1.0f, 1.0f};
    layer.repeatX = true;
    layer.sortingOrder = order;
    return layer;
  }
  engine::testing::World world;
  std::unique_ptr<Renderer> renderer;
  Camera* camera = nullptr;
};

TEST_F(Fill, EmptyRowsShowTheBackgroundAndPartRowsBlendOverIt) {
  // Four rows of 45 view pixels each over the 180 pixel tall view: clear, half red, red, green.
  auto& layer = Layer(Rows({kClear, kHalf, kRed, kGreen}), {0.5f, 0.5f});
  world.Step();
  Frame f(*renderer);
  EXPECT_EQ(f(160, 20).b, 255);  // clear row: the background
  EXPECT_EQ(f(160, 20).r, 0);
  EXPECT_NEAR(f(160, 65).r, 128, 2);  // half red over blue
  EXPECT_NEAR(f(160, 65).b, 127, 2);
  EXPECT_EQ(f(160, 110).r, 255);  // solid rows, drawn without blending, exactly their colour
  EXPECT_EQ(f(160, 110).b, 0);
  EXPECT_EQ(f(5, 160).g, 255);
  EXPECT_EQ(f(315, 160).g, 255);
  // A faded layer blends its solid rows too.
  layer.color = Color(1, 1, 1, 0.5f);
  world.Step();
  Frame g(*renderer);
  EXPECT_NEAR(g(160, 110).r, 128, 2);
  EXPECT_NEAR(g(160, 110).b, 127, 2);
}

TEST_F(Fill, AnOpaquePictureOverTheWholeViewHidesWhatIsBehindIt) {
  auto& behind = world.Create("Behind");
  behind.transform().SetPosition({0, 0, 0});
  auto& sr = behind.Add<SpriteRenderer>();
  sr.sprite = SolidSprite(SDL_Color{255, 255, 255, 255});
  sr.sortingOrder = -1;
  auto& sky = Layer(Rows({kRed, kGreen, kGreen, kRed}), {0.5f, 0.5f});
  auto& front = world.Create("Front");
  front.transform().SetPosition({2, 0, 0});
  front.Add<SpriteRenderer>().sprite = SolidSprite(SDL_Color{255, 255, 255, 255});
  front.Get<SpriteRenderer>()->sortingOrder = 1;
  world.Step();
  EXPECT_TRUE(sky.CoversView(RenderContext{renderer->graphics(), *camera, {-5, -2.8125f}, {5, 2.8125f}}));
  EXPECT_EQ(renderer->stats().drawn, 2) << "the sky and the sprite in front of it";
  EXPECT_EQ(renderer->stats().culled, 1) << "the sprite behind the sky";
  Frame f(*renderer);
  EXPECT_EQ(f(160, 90).g, 255);  // the sky where the hidden sprite is
  EXPECT_EQ(f(160, 90).r, 0);
  EXPECT_EQ(f(224, 90).r, 255);  // the sprite in front
  EXPECT_EQ(f(224, 90).g, 255);

  // Not over the whole view (no repeat, narrower than the view), faded, or see-through: the
  // background and whatever is behind are drawn as before.
  sky.repeatX = false;
  world.Step();
  EXPECT_EQ(renderer->stats().culled, 0);
  sky.repeatX = true;
  sky.color = Color(1, 1, 1, 0.99f);
  world.Step();
  EXPECT_EQ(renderer->stats().culled, 0);
  sky.color = Color::White();
  sky.sprite =
      Sprite::Create(Rows({kRed, kHalf, kGreen, kRed}), SDL_Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 32.0f / 45.0f);
  world.Step();
  EXPECT_EQ(renderer->stats().culled, 0);
  // A picture too short for the view leaves the background showing.
  sky.sprite = Sprite::Create(Rows({kGreen, kGreen}), SDL_Rect{0, 0, 4, 2}, {0.5f, 0.5f}, 32.0f / 45.0f);
  world.Step();
  EXPECT_EQ(renderer->stats().culled, 0);
  Frame g(*renderer);
  EXPECT_EQ(g(100, 5).b, 255);
}

}  // namespace
