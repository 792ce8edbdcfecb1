/*
 * Checks how anchors, pivot, position and size become rectangles, in canvas units through rect()
 * and in window pixels through screenRect(). The tests pick a screen size, hang widgets under a
 * canvas and compare edges with values worked out by hand from a 1280x720 reference. Y grows
 * upward, so the top right corner of the reference is (1280, 720). The screen size is global state
 * that outlives a test, which is why the fixture resets it on tear-down.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

struct LayoutCase {
  const char* name;
  vec2 anchorMin, anchorMax, pivot, position, size;
  UiRect at720;  // canvas units on the 1280x720 reference
};

class Layout : public ::testing::Test {
 protected:
  void TearDown() override { Screen::Reset(); }
  // Creates the object under the given parent and copies the row's values into its rect transform
  // as they are; nothing is measured here, so the caller may still change the screen size before
  // reading a rectangle.
  RectTransform& Widget(const LayoutCase& c, SceneObject& parent) {
    auto& o = world.Create(c.name, &parent);
    auto& rt = o.Add<RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.size;
    return rt;
  }
  engine::testing::World world;
};

// Expected values follow from the anchors. For the top right corner, the anchor point (1280, 720)
// moved by (-20, -20) puts the pivot at (1260, 700); pivot (1, 1) is the upper right corner, so a
// size of 100x50 reaches back to (1160, 650). With stretched anchors the size is added to the
// anchored span: 1280 - 100 = 1180 wide, from 50 to 1230.
const LayoutCase kCases[] = {
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{540, 310}, {740, 410}}},
    {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50}, {{1160, 650}, {1260, 700}}},
    {"bottom left, pivot centre", {0, 0}, {0, 0}, {0.5f, 0.5f}, {60, 60}, {80, 80}, {{20, 20}, {100, 100}}},
    {"full width bar at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 60}, {{20, 660}, {1260, 720}}},
    {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -50}, {{50, 25}, {1230, 695}}},
};

TEST_F(Layout, AnchorsPivotAndOffsetsOnTheReferenceAndOtherScreens) {
  auto& root = world.Create("Canvas");
  auto& canvas = root.Add<Canvas>();
  for (const LayoutCase& c : kCases) {
    SCOPED_TRACE(c.name);
    RectTransform& rt = Widget(c, root);

    Screen::SetSize(1280, 720);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
    UiRect r = rt.rect();
    EXPECT_NEAR(r.min.x, c.at720.min.x, 1e-3);
    EXPECT_NEAR(r.min.y, c.at720.min.y, 1e-3);
    EXPECT_NEAR(r.max.x, c.at720.max.x, 1e-3);
    EXPECT_NEAR(r.max.y, c.at720.max.y, 1e-3);

    // A 16:9 screen 1.5 times larger: the same layout, every pixel scaled.
    Screen::SetSize(1920, 1080);
    UiRect s = rt.screenRect();
    EXPECT_NEAR(s.min.x, c.at720.min.x * 1.5f, 1e-2);
    EXPECT_NEAR(s.max.y, c.at720.max.y * 1.5f, 1e-2);
    EXPECT_NEAR(s.size().x, c.at720.size().x * 1.5f, 1e-2);
  }
}

TEST_F(Layout, A4By3ScreenKeepsCornersAnchoredToTheirCorners) {
  auto& root = world.Create("Canvas");
  auto& canvas = root.Add<Canvas>();
  // The size changes after the canvas exists, so the scale has to follow the current screen and
  // not the one at creation.
  Screen::SetSize(1024, 768);
  // Matching width and height half and half: sqrt(1024/1280 * 768/720).
  float k = std::sqrt(0.8f * (768.0f / 720.0f));
  EXPECT_NEAR(canvas.scaleFactor(), k, 1e-4);
  RectTransform& corner = Widget(kCases[1], root);
  UiRect s = corner.screenRect();
  // The inset is in canvas units and shrinks with the scale: k is about 0.924, so 20 units are
  // about 18.5 pixels and the right edge lies near 1005.5.
  EXPECT_NEAR(s.max.x, 1024 - 20 * k, 1e-2);
  EXPECT_NEAR(s.max.y, 768 - 20 * k, 1e-2);
  EXPECT_NEAR(s.size().x, 100 * k, 1e-2);
  // Width only: the scale follows the width.
  canvas.matchWidthOrHeight = 0.0f;
  // 1024 / 1280 = 0.8; the height ratio no longer counts.
  EXPECT_NEAR(canvas.scaleFactor(), 0.8f, 1e-5);
}

TEST_F(Layout, ChildrenLayOutInsideTheirParentAndFollowItsTransform) {
  Screen::SetSize(1280, 720);
  auto& root = world.Create("Canvas");
  root.Add<Canvas>();
  auto& panel = world.Create("Panel", &root);
  auto& prt = panel.Add<RectTransform>();
  prt.sizeDelta = {400, 200};  // centred: (440, 260)-(840, 460)
  auto& child = world.Create("Child", &panel);
  auto& crt = child.Add<RectTransform>();
  // The anchor is the panel's lower right corner (840, 260). The pivot is the same corner of the
  // child, so its 50x50 square spans (790, 260) to (840, 310).
  crt.anchorMin = crt.anchorMax = {1, 0};
  crt.pivot = {1, 0};
  crt.sizeDelta = {50, 50};
  EXPECT_EQ(crt.rect().max, vec2(840, 310));
  // An object without a rect transform fills its parent.
  auto& plain = world.Create("Plain", &panel);
  EXPECT_EQ(RectOf(plain).min, vec2(440, 260));
  // The parent's transform moves and scales it (animations).
  panel.transform().SetLocalPosition({10, 20, 0});
  EXPECT_EQ(crt.rect().max, vec2(850, 330));
  panel.transform().SetLocalPosition({0, 0, 0});
  panel.transform().SetLocalScale({0.5f, 0.5f, 1});
  // Scaling works around the pivot at (640, 360): half of 400x200 leaves 100 units to the left and
  // 50 below. The position was put back first so that only the scale acts.
  EXPECT_EQ(prt.rect().min, vec2(540, 310));
}

TEST_F(Layout, OffsetsAndScreenPosition) {
  Screen::SetSize(1920, 1080);
  auto& root = world.Create("Canvas");
  root.Add<Canvas>();
  auto& o = world.Create("Label", &root);
  auto& rt = o.Add<RectTransform>();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  // Offsets count from the anchored corners: the lower left is (0 + 10, 0 + 20), the upper right
  // (1280 - 30, 720 - 40). The larger screen does not change these canvas units.
  rt.SetOffsetMin({10, 20});
  rt.SetOffsetMax({-30, -40});
  EXPECT_EQ(rt.rect().min, vec2(10, 20));
  EXPECT_EQ(rt.rect().max, vec2(1250, 680));
  auto& f = world.Create("Floating", &root);
  auto& frt = f.Add<RectTransform>();
  frt.SetScreenPosition({300, 150});  // pixels: canvas (200, 100)
  EXPECT_NEAR(frt.rect().center().x, 200, 1e-3);
  EXPECT_NEAR(frt.screenRect().center().y, 150, 1e-3);
}

TEST_F(Layout, NativeSizeMatchesTheSpritesPixels) {
  Screen::SetSize(1280, 720);
  auto& root = world.Create("Canvas");
  root.Add<Canvas>();
  auto& o = world.Create("Icon", &root);
  auto& rt = o.Add<RectTransform>();
  auto& img = o.Add<Image>();
  img.sprite = Sprite::Create(Texture::Solid(40, 30, SDL_Color{255, 255, 255, 255}), SDL_Rect{0, 0, 40, 30});
  img.SetNativeSize();
  EXPECT_EQ(rt.rect().size(), vec2(40, 30));
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 0};  // stretched sideways across the canvas
  // The anchors now span 1280 units, so the size delta must become 40 - 1280 = -1240 for the icon
  // to stay 40 wide.
  img.SetNativeSize();
  EXPECT_EQ(rt.rect().size(), vec2(40, 30));
}

}  // namespace
