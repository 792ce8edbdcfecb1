/*
 * Runs one endless routine that waits, clones dartTemplate under a randomly picked point, leaves
 * it for kStayFor seconds and removes it. OnCreate keeps the first creator as Instance, and a
 * later one does not replace it.
 */
#include "player/DartCreator.h"

#include "engine/core/Methods.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace game {

void DartCreator::DeclareFields(engine::Fields<DartCreator>& f) {
  f("pointsHolder", &DartCreator::pointsHolder);
  f("dartTemplate", &DartCreator::dartTemplate);
}

void DartCreator::OnCreate() {
  if (!Instance) Instance = this;
}

engine::Routine DartCreator::createDart() {
  for (;;) {
    co_await engine::WaitSeconds(kWaitBefore);
    std::vector<engine::SceneObject*> points;
    // Null entries are dropped first, so the random index can land only on a point that exists.
    for (auto& p : pointsHolder)
      if (p) points.push_back(p.get());
    if (dartTemplate && !points.empty()) {
      engine::SceneObject* at =
          points[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(points.size())))];
      dartHolder =
          &engine::Clone(*dartTemplate, at->transform().position(), dartTemplate->transform().rotation(), at);
    }
    co_await engine::WaitSeconds(kStayFor);
    if (engine::SceneObject* d = dartHolder.get()) engine::Destroy(*d);
    dartHolder = nullptr;
  }
}

}  // namespace game
