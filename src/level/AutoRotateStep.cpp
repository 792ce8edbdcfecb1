#include "level/AutoRotateStep.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

void AutoRotateStep::DeclareFields(engine::Fields<AutoRotateStep>& f) {
  f("delayOnStart", &AutoRotateStep::delayOnStart);
  f("rate", &AutoRotateStep::rate);
  f("angleStep", &AutoRotateStep::angleStep);
  f("target", &AutoRotateStep::target);
  f("speedRotate", &AutoRotateStep::speedRotate);
}

void AutoRotateStep::OnEnable() {
  // Started on every activation: switching the object off ends the routine.
  StartRoutine(RotateCo());
}

engine::Routine AutoRotateStep::RotateCo() {
  co_await engine::WaitSeconds(delayOnStart);
  // A speed of 0 or less would never arrive; such a cog stands still.
  if (speedRotate <= 0.0f) co_return;
  for (;;) {
    engine::SceneObject* t = Turned();
    if (!t) co_return;  // the turned object is gone
    const float from = t->transform().eulerAngles().z;
    const float to = from + angleStep;
    float p = 0.0f;
    while (p < 1.0f) {
      p = std::min(1.0f, p + engine::Time::deltaTime() * speedRotate);
      if (!(t = Turned())) co_return;
      t->transform().SetEulerAngles(engine::vec3(0.0f, 0.0f, from + (to - from) * p));
      if (p < 1.0f) co_await engine::NextFrame();
    }
    co_await engine::WaitSeconds(rate);
  }
}

engine::SceneObject* AutoRotateStep::Turned() {
  if (target.IsGone()) return nullptr;
  return target ? target.get() : &object();
}

}  // namespace game
