#include "player/CameraAutoZoomInOutUI.h"

#include "engine/core/Time.h"

namespace game {

void CameraAutoZoomInOutUI::OnFirstFrame() {
  if (!camera) camera = Get<engine::Camera>();
  if (!camera) camera = engine::Camera::main();
  StartRoutine(Breathe());
}

engine::Routine CameraAutoZoomInOutUI::Breathe() {
  // Up from minSize to maxSize over 1 / speed seconds, then down over the same time, for ever.
  float t = 0.0f;
  while (true) {
    float phase = engine::math::PingPong(t * speed, 1.0f);
    if (engine::Camera* c = camera.get()) c->orthographicSize = engine::math::Lerp(minSize, maxSize, phase);
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
    // Keep the clock small so a menu left open for hours keeps its precision.
    if (speed > 0.0f) t = engine::math::Repeat(t, 2.0f / speed);
  }
}

}  // namespace game
