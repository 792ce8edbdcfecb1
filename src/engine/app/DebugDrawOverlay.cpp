/*
 * Draws the gathered debug lines through the main camera and lets F3 switch them.
 */
#include "engine/app/DebugDrawOverlay.h"

#include "engine/input/Input.h"
#include "engine/physics/DebugDraw.h"
#include "engine/render/Camera.h"

namespace engine {

vec2 DebugDrawOverlay::ToPixels(const Camera& cam, vec2 world, int viewHeight) {
  vec3 s = cam.WorldToScreenPoint(vec3(world, 0.0f));
  // Flips y from a bottom to a top origin: in a view 720 high, 700 becomes 20.
  return {s.x, static_cast<float>(viewHeight) - s.y};
}

void DebugDrawOverlay::DrawOverlay(Graphics& g) {
  // Reset before the early returns, so the count is 0 when nothing is drawn.
  linesDrawn_ = 0;
  if (!DebugDraw::enabled()) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  for (const DebugDraw::Line& l : DebugDraw::Lines()) {
    g.Line(ToPixels(*cam, l.a, g.height()), ToPixels(*cam, l.b, g.height()), 1.5f, l.color, l.color);
    ++linesDrawn_;
  }
}

void DebugDrawOverlay::EndFrame() {
  if (Input::Get().WasPressed(Key::F3)) DebugDraw::SetEnabled(!DebugDraw::enabled());
}

}  // namespace engine
