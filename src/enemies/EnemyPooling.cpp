/*
 * Hands out positioned pool copies and logs each distinct problem once. PlacePooled sends its two
 * setup errors through ReportMissingOnce, which remembers message texts in one set shared by the
 * whole program.
 */
#include "enemies/EnemyPooling.h"

#include <set>

#include "core/SpawnSystemHelper.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace game {

namespace {
std::set<std::string>& Reported() {
  // Created on first use, so it is ready even if called during static initialization.
  static std::set<std::string> reported;
  return reported;
}
}  // namespace

bool ReportMissingOnce(const std::string& message) {
  // The full text is the key, so two templates with different names get a line each.
  if (!Reported().insert(message).second) return false;
  engine::log::Error("{}", message);
  return true;
}

void ForgetReportedMissing() {
  Reported().clear();
}

engine::SceneObject* PlacePooled(const engine::Ref<engine::SceneObject>& effect, engine::vec3 at,
                                 bool activate) {
  const engine::SceneObject* templ = effect.get();
  if (!templ) return nullptr;
  SpawnSystemHelper* pool = SpawnSystemHelper::Instance.get();
  if (!pool) {
    ReportMissingOnce("There is no object pool in the scene for " + templ->name());
    return nullptr;
  }
  if (!pool->Holds(*templ)) {
    ReportMissingOnce("The object pool holds no copies of " + templ->name());
    return nullptr;
  }
  engine::SceneObject* copy = pool->GetNextObject(templ, false);
  // A pool with no copy to give is not logged, so callers must handle null.
  if (!copy) return nullptr;
  // Moved before it is switched on, so it does not start at its old place.
  copy->transform().SetPosition(at);
  if (activate) copy->SetActive(true);
  return copy;
}

}  // namespace game
