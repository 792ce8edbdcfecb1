/*
 * Checks how the camera turns world units into pixels and back, which camera counts as the main
 * one, and how a screen shake moves the view. Screen size and shake are reached through static
 * calls, so the fixture sets 1280x720 before each test and undoes both afterwards; otherwise one
 * test's size or shake would leak into the next.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenShake.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

class CameraMaths : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(1280, 720); }
  void TearDown() override {
    Screen::Reset();
    ScreenShake::Stop();
  }
  Camera& Make(vec3 pos, float size) {
    auto& o = world.Create("Camera");
    o.transform().SetPosition(pos);
    auto& c = o.Add<Camera>();
    c.orthographicSize = size;
    return c;
  }
  engine::testing::World world;
};

TEST_F(CameraMaths, WorldToScreenAndBack) {
  Camera& cam = Make({10, 5, -10}, 5.0f);  // 72 pixels per unit
  struct Case {
    vec3 world;
    vec3 screen;
  };
  // Screen y grows upwards from the bottom edge and z is the distance from the camera. For {12, 3,
  // 2}: 640 + 2 * 72 = 784, 360 - 2 * 72 = 216, and 2 - (-10) = 12.
  const Case cases[] = {
      {{10, 5, 0}, {640, 360, 10}},
      {{11, 5, 0}, {712, 360, 10}},
      {{10, 10, 0}, {640, 720, 10}},
      {{10, 0, 0}, {640, 0, 10}},
      {{10 - 640.0f / 72, 5, 0}, {0, 360, 10}},
      {{12, 3, 2}, {784, 216, 12}},
  };
  for (const Case& c : cases) {
    vec3 s = cam.WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3);
    EXPECT_NEAR(s.z, c.screen.z, 1e-3);
    vec3 w = cam.ScreenToWorldPoint(s);
    EXPECT_NEAR(w.x, c.world.x, 1e-4);
    EXPECT_NEAR(w.y, c.world.y, 1e-4);
    EXPECT_NEAR(w.z, c.world.z, 1e-4);
  }
  EXPECT_NEAR(cam.halfWidth(), 5.0f * 1280 / 720, 1e-5);
  vec2 mn, mx;
  cam.ViewBounds(mn, mx);
  EXPECT_NEAR(mx.y - mn.y, 10.0f, 1e-5);
  // Zooming out shows more.
  cam.orthographicSize = 10.0f;
  // Size 10 fits 20 units into 720 pixels, 36 per unit, so one unit right of the centre is 640 +
  // 36.
  EXPECT_NEAR(cam.WorldToScreenPoint({11, 5, 0}).x, 676, 1e-3);
}

TEST_F(CameraMaths, ScreenSizeFollowsTheView) {
  Camera& cam = Make({0, 0, -10}, 5.0f);
  Screen::SetSize(640, 480);
  EXPECT_EQ(cam.pixelWidth(), 640);
  // The new height gives 480 / 10 = 48 pixels per unit around the new centre, 320.
  EXPECT_NEAR(cam.WorldToScreenPoint({1, 0, 0}).x, 320 + 48, 1e-3);
}

TEST_F(CameraMaths, MainIsTheTaggedCameraOrTheFirst) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& a = Make({0, 0, -10}, 5);
  Camera& b = Make({0, 0, -10}, 5);
  EXPECT_EQ(Camera::main(), &a);
  b.object().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), &b);
  // An inactive camera is passed over even when it holds the tag.
  b.object().SetActive(false);
  EXPECT_EQ(Camera::main(), &a);
  Destroy(a.object());
  // b is still inactive, so once a is gone no camera is left to choose.
  world.Step();
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraMaths, ShakeMovesTheViewAndSettles) {
  Camera& cam = Make({0, 0, -10}, 5);
  ScreenShake::Shake(0.1f, 60.0f, 1.0f);
  float biggest = 0.0f;
  for (int i = 0; i < 5; ++i) {
    // Five steps make about 0.083 s, short of the shake's 0.1 s; the longer step after the loop
    // carries it past the end.
    ScreenShake::Update(1.0f / 60.0f);
    biggest = std::max(biggest, glm::length(cam.viewCenter()));
  }
  EXPECT_GT(biggest, 0.01f);
  EXPECT_LE(biggest, 0.1f + 1e-4f);  // size 1 swings at most a tenth of a unit
  ScreenShake::Update(0.1f);
  EXPECT_FALSE(ScreenShake::Shaking());
  EXPECT_EQ(cam.viewCenter(), vec2(0.0f));
  // Bad values start nothing.
  ScreenShake::Shake(-1.0f, 60.0f, 1.0f);
  ScreenShake::Shake(1.0f, 60.0f, NAN);
  EXPECT_FALSE(ScreenShake::Shaking());
}

}  // namespace
