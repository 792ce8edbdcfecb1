/*
 * Renders small interface scenes without a window and checks the pixels that come back, along with
 * some text measurements and the frame-time label. A drawing test places widgets in canvas units,
 * calls Draw to step one frame and copy the picture into shot, and then examines that copy with At
 * and CountLit. A change to a widget therefore shows only after another Draw. Canvas positions are
 * twice the pixel positions and count y from the bottom, while the pixel helpers count y from the
 * top.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DiagnosticsOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

struct Px {
  int r, g, b;
};

// Draws the interface offscreen at 640x360 (canvas scale 0.5) over a black world.
class UiDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = Renderer::CreateHeadless(640, 360);
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // without a renderer.
    ASSERT_TRUE(renderer);
    ui = std::make_unique<UiSystem>();
    canvas = &world.Create("Canvas");
    canvas->Add<Canvas>();
  }
  void TearDown() override {
    // The fixture owns the last picture. It is freed here, while the renderer still exists, since
    // members are destroyed after TearDown.
    if (shot) SDL_FreeSurface(shot);
  }
  // A widget centred on the canvas point `at` (canvas units).
  template <class G>
  G& Add(vec2 at, vec2 size) {
    auto& o = world.Create("Widget", canvas);
    auto& rt = o.Add<RectTransform>();
    // With both anchors in the bottom-left corner, the position counts from there and sizeDelta is
    // the full size, not an addition to the parent's.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return o.Add<G>();
  }
  void Draw() {
    world.Step();
    // ReadPixels hands over a new surface each time, so the previous one is freed first.
    if (shot) SDL_FreeSurface(shot);
    shot = renderer->ReadPixels();
  }
  Px At(int x, int y) const {  // pixels, top-left origin
    // Rows are pitch bytes apart, which can be more than width * 4. Each pixel is read as four
    // bytes starting with red, green and blue; there is no range check, and Draw must have run
    // before.
    auto* p = static_cast<uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  // The right and bottom limits are excluded, so touching areas share no pixel. Only red is
  // tested: red and white count as lit, pure green does not.
  int CountLit(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (At(x, y).r > 128) ++n;
    return n;
  }
  engine::testing::World world;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<UiSystem> ui;
  SceneObject* canvas = nullptr;
  SDL_Surface* shot = nullptr;
};

TEST_F(UiDraw, ImageAppearsWhereTheLayoutPutsItAtTheCanvasScale) {
  auto& img = Add<Image>({200, 100}, {100, 60});  // canvas (150,70)-(250,130) -> pixels x 75..125
  img.color = Color::Red();
  Draw();
  // Screen y from the top: 360 - 65 = 295 .. 360 - 35 = 325.
  EXPECT_EQ(At(100, 310).r, 255);
  // This point lies one pixel inside the top-left corner at (75,295). The dark points below lie
  // just outside the left, right and top edges, so a shift of a few pixels is noticed.
  EXPECT_EQ(At(76, 296).r, 255);
  EXPECT_LT(At(73, 310).r, 50);  // the dark background of a scene without camera
  EXPECT_LT(At(127, 310).r, 50);
  EXPECT_LT(At(100, 293).r, 50);
}

TEST_F(UiDraw, RadialFillOfAQuarterCoversOneQuadrant) {
  auto& img = Add<Image>({640, 360}, {200, 200});  // pixels (270,130)-(370,230)
  img.color = Color::Red();
  img.type = ImageType::Filled;
  img.fillMethod = FillMethod::Radial360;
  img.fillAmount = 0.25f;
  img.fillOrigin = 0;  // from the bottom, clockwise: the bottom-left quarter
  Draw();
  // The centre is at (320,180). Each box is 46 by 46 pixels and stays 2 pixels clear of the
  // image's edges and of the lines between quarters, where smoothing could blur the result. A full
  // quarter needs more than 95% of 2116 pixels, about 2010.
  int bottomLeft = CountLit(272, 182, 318, 228), bottomRight = CountLit(322, 182, 368, 228);
  int topLeft = CountLit(272, 132, 318, 178), topRight = CountLit(322, 132, 368, 178);
  EXPECT_GT(bottomLeft, 46 * 46 * 0.95);
  EXPECT_EQ(bottomRight, 0);
  EXPECT_EQ(topLeft, 0);
  EXPECT_EQ(topRight, 0);

  img.fillOrigin = 2;  // from the top
  img.fillClockwise = false;
  img.fillAmount = 0.5f;  // counter-clockwise from the top: the left half
  Draw();
  EXPECT_GT(CountLit(272, 132, 318, 228), 46 * 96 * 0.95);
  EXPECT_EQ(CountLit(322, 132, 368, 228), 0);

  img.fillAmount = 0.0f;
  Draw();
  EXPECT_EQ(CountLit(270, 130, 370, 230), 0);
}

TEST_F(UiDraw, HorizontalAndVerticalFills) {
  // Origin 0 starts at the left or the bottom and origin 1 at the opposite side. An amount of 0.3
  // on 100 pixels gives 30: x 270 to 300 from the left, 340 to 370 from the right.
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    int x0, y0, x1, y1;  // the lit area in pixels
  };
  // The image covers pixels (270,130)-(370,230).
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.3f, 270, 130, 300, 230},
      {FillMethod::Horizontal, 1, 0.3f, 340, 130, 370, 230},
      {FillMethod::Vertical, 0, 0.5f, 270, 180, 370, 230},
      {FillMethod::Vertical, 1, 0.5f, 270, 130, 370, 180},
  };
  auto& img = Add<Image>({640, 360}, {200, 200});
  img.color = Color::Red();
  img.type = ImageType::Filled;
  for (const Case& c : cases) {
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillAmount = c.amount;
    Draw();
    int inside = CountLit(c.x0, c.y0, c.x1, c.y1);
    // Counts 10 pixels beyond the image on each side; equal counts mean nothing is lit outside the
    // expected part.
    int all = CountLit(260, 120, 380, 240);
    SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(c.origin));
    EXPECT_EQ(inside, (c.x1 - c.x0) * (c.y1 - c.y0));
    EXPECT_EQ(all, inside);
  }
}

TEST_F(UiDraw, PanelGroupAlphaFadesEverythingBelow) {
  auto& img = Add<Image>({640, 360}, {200, 200});
  img.color = Color::White();
  // The group sits on the canvas, the image's parent, so its alpha has to reach the image from
  // above.
  auto& group = canvas->Add<PanelGroup>();
  group.alpha = 0.5f;
  Draw();
  EXPECT_NEAR(At(320, 180).r, (255 + 20) / 2, 2);  // half over the background
  group.alpha = 0.0f;
  Draw();
  EXPECT_EQ(At(320, 180).r, 20);
}

TEST_F(UiDraw, TextDrawsInsideItsBoxByAlignment) {
  auto& t = Add<Text>({640, 360}, {1000, 200});  // pixels (70,130)-(570,230)
  t.text = "<b>8888</b>";
  t.fontSize = 60;
  t.color = Color::White();
  t.alignment = TextAnchor::MiddleRight;
  Draw();
  // Two strips of 150 pixels at the ends of the 500 pixel box. The short text fits into one of
  // them, so the other must stay empty.
  int right = CountLit(420, 130, 570, 230), left = CountLit(70, 130, 220, 230);
  EXPECT_GT(right, 200);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(CountLit(0, 0, 640, 120), 0);  // nothing above the box
  t.alignment = TextAnchor::MiddleLeft;
  Draw();
  EXPECT_GT(CountLit(70, 130, 220, 230), 200);
  EXPECT_EQ(CountLit(420, 130, 570, 230), 0);
  // Rich colour overrides the widget's colour for its run.
  t.text = "<color=#00ff00>8888</color>";
  Draw();
  int green = 0;
  // CountLit reads red and would miss this text, so green is counted directly. Low red shows that
  // the tag replaced the white and did not mix with it.
  for (int y = 130; y < 230; ++y)
    for (int x = 70; x < 220; ++x)
      if (At(x, y).g > 200 && At(x, y).r < 60) ++green;
  EXPECT_GT(green, 100);
}

TEST_F(UiDraw, LettersShareOneBaseline) {
  auto& t = Add<Text>({640, 360}, {1000, 200});  // pixels (70,130)-(570,230)
  t.text = "xxxxxxPd";
  t.fontSize = 80;
  t.alignment = TextAnchor::MiddleLeft;
  Draw();
  // Lowest lit row of the first letter and of the "P" (whose top is taller than an "x").
  auto lowest = [&](int x0, int x1) {
    for (int y = 229; y >= 130; --y)
      if (CountLit(x0, y, x1, y + 1) > 0) return y;
    return -1;
  };
  auto highest = [&](int x0, int x1) {
    for (int y = 130; y < 230; ++y)
      if (CountLit(x0, y, x1, y + 1) > 0) return y;
    return -1;
  };
  // Measured at 0.5, the canvas scale, so the widths are in pixels. The "P" starts at the box's
  // left edge, 70, plus the width of the six letters before it.
  vec2 x6 = Font::Measure("xxxxxx", t.Style(0.5f));
  vec2 p = Font::Measure("P", t.Style(0.5f));
  int px0 = 70 + static_cast<int>(x6.x), px1 = px0 + static_cast<int>(p.x);
  // lowest gives -1 when nothing is lit; without this check two empty areas would compare as
  // equal.
  ASSERT_GT(lowest(72, 90), 0);
  EXPECT_NEAR(lowest(72, 90), lowest(px0 + 2, px1 - 2), 1);
  // The "P" has to rise at least 6 pixels above the "x", which proves that the two areas really
  // hold different letters.
  EXPECT_LT(highest(px0 + 2, px1 - 2), highest(72, 90) - 5);
}

TEST_F(UiDraw, LongTextWrapsOntoMoreLines) {
  auto& t = Add<Text>({640, 360}, {400, 600});
  t.fontSize = 40;
  t.text = "one two three four five six";
  TextStyle s = t.Style(1.0f);
  // Nothing is drawn here: the same text is measured with a limit of 400 and without one. A height
  // above 1.5 times the single line means at least a second line.
  vec2 wrapped = Font::Measure(t.text, s, 400);
  vec2 single = Font::Measure(t.text, s);
  EXPECT_LE(wrapped.x, 400);
  EXPECT_GT(wrapped.y, single.y * 1.5f);
}

TEST_F(UiDraw, DiagnosticsLabelShowsFrameTimeAndRate) {
  // One sixtieth of a second is 16.67 ms, shown with one decimal as 16.7, and the rate is its
  // inverse, 60.
  EXPECT_EQ(DiagnosticsOverlay::FormatFrameTime(1.0f / 60.0f), "16.7 ms (60 fps)");
  EXPECT_EQ(DiagnosticsOverlay::FormatFrameTime(0.05f), "50.0 ms (20 fps)");
  auto& o = world.Create("Stats");
  o.Add<DiagnosticsOverlay>();
  Draw();
  EXPECT_GT(CountLit(0, 0, 200, 8), 5);  // white text in the top-left corner, 2% of 360 = 7 px high
  // Nothing else is in the scene, so a lit pixel from row 20 down would mean the label is too
  // large or misplaced.
  EXPECT_EQ(CountLit(0, 20, 640, 360), 0);
}

}  // namespace
