/*
 * Draws sprites offscreen and compares single pixels with the colours expected there. A test
 * places its sprites, steps the world, which draws a frame, and then constructs a Frame, which
 * reads the pixels at that moment. A changed property therefore shows only after another step and
 * in a new Frame. Pixel y counts from the top while world y points up, and the view's centre is
 * pixel (160, 90).
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>
#include <filesystem>

#include "RenderTestUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/World.h"

using namespace engine;
using namespace rendertest;

namespace {

constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kBlue{0, 0, 255, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};

// A 320x180 offscreen view; the camera sees 10 x 5.625 units, 32 pixels per unit.
class SpriteDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = Renderer::CreateHeadless(320, 180);
    ASSERT_TRUE(renderer);
    auto& cam = world.Create("Camera");
    cam.SetTag("MainCamera");
    camera = &cam.Add<Camera>();
    // Half the view's height in units: 180 pixels / 32 per unit / 2 = 2.8125. Sprites from the
    // helpers also have 32 pixels per unit, so one picture pixel covers one screen pixel and the
    // expected edges are whole numbers.
    camera->orthographicSize = 180.0f / 64.0f;
    camera->backgroundColor = Color::Black();
  }
  SpriteRenderer& AddSprite(vec3 pos, std::shared_ptr<Sprite> s, int order = 0) {
    auto& o = world.Create("Sprite");
    o.transform().SetPosition(pos);
    auto& sr = o.Add<SpriteRenderer>();
    sr.sprite = std::move(s);
    sr.sortingOrder = order;
    return sr;
  }
  engine::testing::World world;
  // Declared after the world, so it is destroyed before the world and the objects in it.
  std::unique_ptr<Renderer> renderer;
  // Not owned: it points at the component on the world's camera object.
  Camera* camera = nullptr;
};

TEST_F(SpriteDraw, RedSpriteAppearsWhereTheCameraPutsIt) {
  camera->transform().SetPosition({0, 0, -10});
  AddSprite({2, 1, 0}, SolidSprite(kRed));  // one unit square centred at (2, 1)
  world.Step();
  Frame f(*renderer);
  // (2, 1) is 64 px right of and 32 px above the centre (160, 90): the square spans x 208..240,
  // y 42..74 from the top.
  EXPECT_EQ(f(224, 58).r, 255);
  EXPECT_EQ(f(224, 58).g, 0);
  // These two lie just inside the top left and bottom right corners; the next three lie two pixels
  // beyond the left, right and top edges. Together they catch a wrong size as well as a wrong
  // position.
  EXPECT_EQ(f(209, 43).r, 255);
  EXPECT_EQ(f(239, 73).r, 255);
  EXPECT_EQ(f(206, 58).r, 0);
  EXPECT_EQ(f(242, 58).r, 0);
  EXPECT_EQ(f(224, 40).r, 0);
  EXPECT_EQ(f(160, 90).r, 0);

  // Moving the camera moves the picture the other way.
  camera->transform().SetPosition({2, 1, -10});
  world.Step();
  Frame g(*renderer);
  // The camera now looks straight at the sprite, so it fills the centre and its old place is
  // empty.
  EXPECT_EQ(g(160, 90).r, 255);
  EXPECT_EQ(g(224, 58).r, 0);
}

TEST_F(SpriteDraw, SortingLayerThenOrderDecideWhatIsOnTop) {
  struct Case {
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    bool aOnTop;
  };
  // The first two cases differ in order alone. The last two give the lower layer the much higher
  // order, so they pass only if the layer is compared first.
  const Case cases[] = {
      {"Default", 1, "Default", 0, true},
      {"Default", -1, "Default", 0, false},
      {"Top", -5, "Default", 50, true},
      {"Background", 50, "Default", -50, false},
  };
  // Both squares cover the same pixels at the same depth, so the centre shows whichever is drawn
  // last. They are reused for all cases, which means a changed layer or order has to take effect
  // in the next frame.
  auto& a = AddSprite({0, 0, 0}, SolidSprite(kRed));
  auto& b = AddSprite({0, 0, 0}, SolidSprite(kBlue));
  for (const Case& c : cases) {
    a.sortingLayerName = c.layerA;
    a.sortingOrder = c.orderA;
    b.sortingLayerName = c.layerB;
    b.sortingOrder = c.orderB;
    world.Step();
    Frame f(*renderer);
    SCOPED_TRACE(std::string(c.layerA) + " " + std::to_string(c.orderA) + " vs " + c.layerB + " " +
                 std::to_string(c.orderB));
    EXPECT_EQ(f(160, 90).r, c.aOnTop ? 255 : 0);
    EXPECT_EQ(f(160, 90).b, c.aOnTop ? 0 : 255);
  }
}

TEST_F(SpriteDraw, SameOrderFartherDepthIsBehind) {
  // Layer and order are equal, which leaves depth to decide; a larger z is farther from the
  // camera.
  AddSprite({0, 0, 1}, SolidSprite(kRed));  // farther
  AddSprite({0, 0, 0}, SolidSprite(kBlue));
  world.Step();
  Frame f(*renderer);
  EXPECT_EQ(f(160, 90).b, 255);
}

TEST_F(SpriteDraw, FlipMirrorsAboutThePivot) {
  auto& sr = AddSprite({0, 0, 0}, TwoToneSprite(kRed, kBlue));
  world.Step();
  {
    Frame f(*renderer);
    // The picture spans x 144..176 with its colours meeting at 160, so 150 and 170 fall into
    // different halves.
    EXPECT_EQ(f(150, 90).r, 255);
    EXPECT_EQ(f(170, 90).b, 255);
  }
  sr.flipX = true;
  world.Step();
  {
    Frame f(*renderer);
    EXPECT_EQ(f(150, 90).b, 255);
    EXPECT_EQ(f(170, 90).r, 255);
  }
  // A pivot at the left edge: the flipped picture lies left of the position.
  auto s = TwoToneSprite(kRed, kBlue);
  // Unflipped, this pivot would put the picture at x 160..192. The flip is still on and mirrors
  // about the pivot, not the picture's middle, so the whole picture changes sides.
  s->pivot = {0.0f, 0.5f};
  sr.sprite = s;
  world.Step();
  {
    Frame f(*renderer);
    // The picture now spans x 128..160, mirrored: blue on the outside, red next to the pivot.
    EXPECT_EQ(f(150, 90).r, 255);
    EXPECT_EQ(f(140, 90).b, 255);
    EXPECT_EQ(f(170, 90).r, 0);
    EXPECT_EQ(f(170, 90).b, 0);
  }
}

TEST_F(SpriteDraw, ColourMaterialTintAndWhiteFlash) {
  auto& sr = AddSprite({0, 0, 0}, SolidSprite(kWhite));
  sr.color = Color(1, 0.5f, 0, 1);
  world.Step();
  {
    Frame f(*renderer);
    EXPECT_EQ(f(160, 90).r, 255);
    // 0.5 * 255 is 127.5; the tolerance allows for rounding.
    EXPECT_NEAR(f(160, 90).g, 128, 2);
    EXPECT_EQ(f(160, 90).b, 0);
  }
  sr.color = Color(1, 1, 1, 0.5f);  // half transparent over black
  world.Step();
  {
    Frame f(*renderer);
    EXPECT_NEAR(f(160, 90).r, 128, 2);
  }
  // Back to white, so that the tint is the only thing that changes the red: 255 * 0.5.
  sr.color = Color::White();
  sr.sprite = SolidSprite(kRed);
  auto mat = std::make_shared<Material>();
  mat->tint = Color(0.5f, 1, 1, 1);
  sr.material = mat;
  world.Step();
  {
    Frame f(*renderer);
    EXPECT_NEAR(f(160, 90).r, 128, 2);
  }
  mat->tint = Color::White();
  // The sprite holds this same material, so changing it here reaches the next frame without
  // assigning it again.
  mat->flash = 1.0f;
  world.Step();
  {
    Frame f(*renderer);
    EXPECT_EQ(f(160, 90).g, 255);  // red turned into a white silhouette
    EXPECT_EQ(f(160, 90).b, 255);
    // Outside the sprite's x 144..176 the background stays black: the flash whitens only what the
    // picture covers.
    EXPECT_EQ(f(100, 90).g, 0);
  }
}

TEST_F(SpriteDraw, MaterialInstanceLeavesTheSharedOneAlone) {
  auto shared = std::make_shared<Material>();
  auto& a = AddSprite({0, 0, 0}, SolidSprite(kRed));
  auto& b = AddSprite({0, 0, 0}, SolidSprite(kRed));
  a.material = b.material = shared;
  // Gives a a material of its own in place of the shared one, so the flash stays off b, which
  // still uses the shared material.
  a.MaterialInstance().flash = 1.0f;
  EXPECT_EQ(shared->flash, 0.0f);
  EXPECT_EQ(b.material, shared);
  EXPECT_NE(a.material, shared);
}

TEST_F(SpriteDraw, ScrollingTextureOffsetWraps) {
  auto& sr = AddSprite({0, 0, 0}, TwoToneSprite(kRed, kBlue));
  auto& m = sr.MaterialInstance();
  // The offset is a fraction of the picture, so 0.5 shifts it by 16 of its 32 pixels. Reading then
  // runs past the right edge and has to continue from the left one.
  m.textureOffset = {0.5f, 0.0f};  // halves swap places
  world.Step();
  Frame f(*renderer);
  EXPECT_EQ(f(150, 90).b, 255);
  EXPECT_EQ(f(170, 90).r, 255);
}

TEST_F(SpriteDraw, TiledAndSlicedFillTheirSize) {
  // A two-tone square tiled over 3 x 1 units: red and blue halves alternate along x.
  auto& sr = AddSprite({0, 0, 0}, TwoToneSprite(kRed, kBlue));
  sr.drawMode = SpriteDrawMode::Tiled;
  sr.size = {3.0f, 1.0f};  // x -1.5..1.5: pixels 112..208
  world.Step();
  {
    Frame f(*renderer);
    // Three 32 pixel copies start at 112, 144 and 176, each 16 pixels of red and then 16 of blue.
    // 120 and 136 are the halves of the first copy, 152 the red of the second and 200 the blue of
    // the third; 214 is past the end at 208.
    EXPECT_EQ(f(120, 90).r, 255);
    EXPECT_EQ(f(136, 90).b, 255);
    EXPECT_EQ(f(152, 90).r, 255);
    EXPECT_EQ(f(200, 90).b, 255);
    EXPECT_EQ(f(214, 90).b + f(214, 90).r, 0);
  }
  // Sliced: a 32 px picture with 8 px borders (red) round a blue middle, stretched to 4 x 2 units.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
  // Red goes over the whole picture first and the blue middle on top, which leaves the 8 pixel
  // frame.
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_Rect mid{8, 8, 16, 16};
  SDL_FillRect(s, &mid, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  auto framed = Sprite::Create(Texture::FromSurface(s, "framed"), SDL_Rect{0, 0, 32, 32});
  framed->border = {8, 8, 8, 8};
  sr.sprite = framed;
  sr.drawMode = SpriteDrawMode::Sliced;
  sr.size = {4.0f, 2.0f};  // pixels x 96..224, y 58..122; borders stay 8 px
  world.Step();
  {
    Frame f(*renderer);
    EXPECT_EQ(f(100, 90).r, 255);  // left border
    EXPECT_EQ(f(220, 90).r, 255);  // right border
    EXPECT_EQ(f(160, 61).r, 255);  // top border
    EXPECT_EQ(f(160, 90).b, 255);  // the stretched middle
    // 14 pixels in from the left edge at 96, so past an 8 pixel border. Had the border been
    // stretched four times with the width, it would reach x 128 and this pixel would be red.
    EXPECT_EQ(f(110, 90).b, 255);
  }
}

TEST_F(SpriteDraw, SpritesOutsideTheViewAreCulled) {
  AddSprite({0, 0, 0}, SolidSprite(kRed));
  AddSprite({20, 0, 0}, SolidSprite(kRed));
  AddSprite({5.4f, 0, 0}, SolidSprite(kRed));  // half a unit wide beyond x = 5: still seen
  world.Step();
  // The sprite at 20 spans x 19.5..20.5 and is the culled one. The one at 5.4 spans 4.9..5.9, so
  // its centre is outside but its edge is in view; a check of centres alone would lose it.
  EXPECT_EQ(renderer->stats().drawn, 2);
  EXPECT_EQ(renderer->stats().culled, 1);
}

TEST_F(SpriteDraw, InactiveOrDisabledSpritesAreNotDrawn) {
  auto& a = AddSprite({0, 0, 0}, SolidSprite(kRed));
  a.SetEnabled(false);
  auto& b = AddSprite({1, 0, 0}, SolidSprite(kRed));
  b.object().SetActive(false);
  world.Step();
  Frame f(*renderer);
  EXPECT_EQ(f(160, 90).r, 0);
  // b sits one unit to the right, 160 + 32 = 192. One sprite is switched off by its component and
  // the other by its object, and neither may be drawn.
  EXPECT_EQ(f(192, 90).r, 0);
  EXPECT_EQ(renderer->stats().drawn, 0);
}

TEST_F(SpriteDraw, ScreenshotAtTheRequestedFrameIsAPngOfTheViewSize) {
  AddSprite({0, 0, 0}, SolidSprite(kRed));
  auto path = std::filesystem::temp_directory_path() / "sb_render_shot.png";
  // A picture left from an earlier run would make the check for a missing file fail.
  std::filesystem::remove(path);
  renderer->RequestScreenshot(path.string(), 3);
  // No frame has been drawn before the request, so two steps stop just short of frame 3 and the
  // next one writes the file.
  world.Step(2);
  EXPECT_FALSE(std::filesystem::exists(path));
  world.Step();
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(renderer->screenshotPending());
  SDL_Surface* s = IMG_Load(path.string().c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 320);
  EXPECT_EQ(s->h, 180);
  // At reads four bytes per pixel in the order r, g, b, a, while a loaded file may come in another
  // layout, so it is converted first.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  EXPECT_EQ(At(rgba, 160, 90).r, 255);
  EXPECT_EQ(At(rgba, 10, 10).r, 0);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
  std::filesystem::remove(path);
}

TEST_F(SpriteDraw, ScreenshotToAnUnwritablePlaceIsReportedNotFatal) {
  world.Step();
  // The path's folder does not exist: the call has to return false and name the path in the log.
  EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-dir/shot.png"));
  EXPECT_TRUE(world.logs().Contains("/nonexistent-dir/shot.png"));
}

}  // namespace
