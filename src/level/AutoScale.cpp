/*
 * Moves a scale back and forth between two sizes, with percent as the progress of the current leg
 * and isAB as its direction.
 */
#include "level/AutoScale.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

void AutoScale::DeclareFields(engine::Fields<AutoScale>& f) {
  f("scaleA", &AutoScale::scaleA);
  f("scaleB", &AutoScale::scaleB);
  f("speedAB", &AutoScale::speedAB);
  f("speedBA", &AutoScale::speedBA);
  f("target", &AutoScale::target);
  f("percent", &AutoScale::percent);
  f("isAB", &AutoScale::isAB);
}

void AutoScale::OnFirstFrame() {
  // Only a target that was never set falls back to this object; one that is gone stays gone, and
  // OnFrame then does nothing.
  if (!target && !target.IsGone()) target = &object();
  percent = 0.0f;
}

void AutoScale::OnFrame() {
  engine::SceneObject* t = target.get();
  if (!t) return;
  if (percent >= 1.0f) {
    percent = 0.0f;
    isAB = !isAB;
    return;
  }
  const float dt = engine::Time::deltaTime();
  percent += (isAB ? speedAB : speedBA) * dt;
  // A long frame can overshoot, say 0.9 + 0.2 = 1.1, so the clamp stops at the end size.
  const float p = std::clamp(percent, 0.0f, 1.0f);
  const engine::vec3 from = isAB ? scaleA : scaleB;
  const engine::vec3 to = isAB ? scaleB : scaleA;
  t->transform().SetLocalScale(from + (to - from) * p);
}

}  // namespace game
