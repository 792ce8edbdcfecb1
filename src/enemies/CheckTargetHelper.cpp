#include "enemies/CheckTargetHelper.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game {

using engine::vec2;
using engine::vec3;

void CheckTargetHelper::DeclareFields(engine::Fields<CheckTargetHelper>& f) {
  f("checkTargetType", &CheckTargetHelper::checkTargetType);
  f("targetLayer", &CheckTargetHelper::targetLayer);
  f("checkPoint", &CheckTargetHelper::checkPoint);
  f("detectDistance", &CheckTargetHelper::detectDistance);
  f("width", &CheckTargetHelper::width);
  f("numberLineCheck", &CheckTargetHelper::numberLineCheck);
  f("radius", &CheckTargetHelper::radius);
  f("circleOffset", &CheckTargetHelper::circleOffset);
  f("size", &CheckTargetHelper::size);
  f("boxOffset", &CheckTargetHelper::boxOffset);
}

engine::SceneObject* CheckTargetHelper::CheckTarget(int direction) {
  if (!checkPoint) checkPoint = &object();
  dir = direction;
  const engine::Transform& point = checkPoint->transform();
  const vec3 origin = point.position();
  switch (checkTargetType) {
    case CheckTargetType::LookAHead:
      return LookAhead(origin, point.up(), direction);
    case CheckTargetType::Circle: {
      circleOffset.x = std::abs(circleOffset.x) * static_cast<float>(direction);
      engine::Collider* c = engine::Physics::OverlapCircle(vec2(origin) + circleOffset, radius, targetLayer);
      return c ? &c->object() : nullptr;
    }
    case CheckTargetType::Box: {
      boxOffset.x = std::abs(boxOffset.x) * static_cast<float>(direction);
      engine::Collider* c = engine::Physics::OverlapBox(vec2(origin) + boxOffset, size, 0.0f, targetLayer);
      return c ? &c->object() : nullptr;
    }
  }
  return nullptr;
}

engine::SceneObject* CheckTargetHelper::LookAhead(vec3 origin, vec3 up, int direction) {
  const vec3 end = origin + vec3(static_cast<float>(direction) * detectDistance, 0.0f, 0.0f);
  limitUp = end + up * width * 0.5f;
  if (numberLineCheck < 0) return nullptr;
  // A fan of no spread is one line straight to the far end.
  if (numberLineCheck == 0) {
    engine::RaycastHit hit = engine::Physics::Linecast(vec2(origin), vec2(end), targetLayer);
    return hit ? &hit.collider->object() : nullptr;
  }
  // The whole fan lies in the box between the probe and its far segment: with nothing of the
  // target layers in that box no line can hit, and one query stands for them all.
  const vec2 lo = glm::min(glm::min(vec2(origin), vec2(limitUp)), vec2(limitUp - up * width));
  const vec2 hi = glm::max(glm::max(vec2(origin), vec2(limitUp)), vec2(limitUp - up * width));
  if (!engine::Physics::OverlapBox((lo + hi) * 0.5f, hi - lo + vec2(0.02f), 0.0f, targetLayer))
    return nullptr;
  engine::SceneObject* found = nullptr;
  for (int i = 0; i <= numberLineCheck; ++i) {
    const vec3 to = limitUp - up * width * (static_cast<float>(i) / static_cast<float>(numberLineCheck));
    engine::RaycastHit hit = engine::Physics::Linecast(vec2(origin), vec2(to), targetLayer);
    if (hit) found = &hit.collider->object();  // the lowest line that hits wins
  }
  return found;
}

}  // namespace game
