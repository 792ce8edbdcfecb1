// Collider outlines land where the world points are on screen, and only while switched on.
#include <gtest/gtest.h>

#include "engine/app/DebugDrawOverlay.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/DebugDraw.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

TEST(DebugDrawOverlay, DrawsTheFramesLinesThroughTheMainCameraWhileOn) {
  engine::testing::World world;
  auto renderer = Renderer::CreateHeadless(320, 180);
  ASSERT_TRUE(renderer);
  auto& cam = world.Create("Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 0, -10});
  auto& c = cam.Add<Camera>();
  c.orthographicSize = 5;
  c.backgroundColor = Color::Black();
  DebugDrawOverlay overlay;
  renderer->AddOverlay(&overlay);

  // The world's centre is the picture's centre, y grows downwards in pixels.
  vec2 centre = DebugDrawOverlay::ToPixels(c, {0, 0}, 180);
  EXPECT_NEAR(centre.x, 160.0f, 0.5f);
  EXPECT_NEAR(centre.y, 90.0f, 0.5f);
  vec2 up = DebugDrawOverlay::ToPixels(c, {0, 2.5f}, 180);
  EXPECT_NEAR(up.y, 45.0f, 0.5f);

  // Green anywhere in the two rows about `y` at column `x`.
  auto greenAt = [&](int x, int y) {
    SDL_Surface* s = renderer->ReadPixels();
    bool green = false;
    for (int row = y - 1; row <= y; ++row) {
      uint32_t px = *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + row * s->pitch + x * 4);
      uint8_t r, g, b;
      SDL_GetRGB(px, s->format, &r, &g, &b);
      green = green || (g > 200 && r < 100 && b < 150);
    }
    SDL_FreeSurface(s);
    return green;
  };
  for (bool on : {false, true}) {
    DebugDraw::SetEnabled(on);
    DebugDraw::Clear();
    DebugDraw::AddLine({-5, 0}, {5, 0}, DebugDraw::kSolid);  // across the middle row
    renderer->DrawFrame();
    EXPECT_EQ(overlay.linesDrawn(), on ? 1 : 0);
    EXPECT_EQ(greenAt(160, 90), on) << (on ? "on" : "off");
    EXPECT_FALSE(greenAt(160, 30));
  }
  renderer->RemoveOverlay(&overlay);
  DebugDraw::SetEnabled(false);
  DebugDraw::Clear();
}

}  // namespace
