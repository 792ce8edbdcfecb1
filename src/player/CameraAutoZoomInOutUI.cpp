#include "player/CameraAutoZoomInOutUI.h"

#include "engine/core/Time.h"

namespace game {

void CameraAutoZoomInOutUI::OnFirstFrame() {
  if (!camera) camera = Get<engine::Camera>();
  if (!camera) camera = engine::Camera::main();
  StartRoutine(Breathe());
}

engine::Routine CameraAutoZoomInOutUI::Breathe() {
  while (true) {
    for (int leg = 0; leg < 2; ++leg) {
      float from = leg == 0 ? minSize : maxSize;
      float to = leg == 0 ? maxSize : minSize;
      float p = 0.0f;
      do {
        p = engine::math::Clamp01(p + engine::Time::deltaTime() * speed);
        if (engine::Camera* c = camera.get()) c->orthographicSize = engine::math::Lerp(from, to, p);
        co_await engine::NextFrame();
      } while (p < 1.0f);
    }
  }
}

}  // namespace game
