/*
 * Switches a list of objects on or off by their distance to the hero. The list is settled on the
 * first frame, IPlay starts the repeating check and IGameOver stops it. Outside the Playing state,
 * or without a hero, a check changes nothing.
 */
#include "level/SetActiveObjInRange.h"

#include <functional>

#include "core/GameManager.h"
#include "engine/core/SceneObject.h"

namespace game {

void SetActiveObjInRange::DeclareFields(engine::Fields<SetActiveObjInRange>& f) {
  f("distanceActiveContainer", &SetActiveObjInRange::distanceActiveContainer);
  f("listGameObjects", &SetActiveObjInRange::listGameObjects);
}

void SetActiveObjInRange::DeclareMethods(engine::Methods<SetActiveObjInRange>& m) {
  m("CheckDistance", &SetActiveObjInRange::CheckDistance);
}

void SetActiveObjInRange::OnFirstFrame() {
  // A list filled in beforehand is used as it stands, with no gathering.
  if (!listGameObjects.empty()) return;
  std::function<void(engine::SceneObject&)> gather = [&](engine::SceneObject& o) {
    for (engine::Transform* c : o.transform().children()) {
      // An object that is off at the start is left out with its whole subtree, so the distance
      // check does not wake it.
      if (!c->object().activeSelf()) continue;
      listGameObjects.emplace_back(&c->object());
      gather(c->object());
    }
  };
  // Only descendants are listed, which keeps the check from switching off the object that runs it.
  gather(object());
}

void SetActiveObjInRange::IPlay() {
  CheckDistance();
  // Cancelling first keeps a second IPlay from leaving two timers running.
  CancelCalls("CheckDistance");
  CallRepeating("CheckDistance", 0.3f, 0.3f);
}

void SetActiveObjInRange::CheckDistance() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm || gm->State != GameState::Playing) return;
  engine::SceneObject* hero = gm->PlayerObject();
  if (!hero) return;
  const engine::vec2 at(hero->transform().position());
  for (auto& r : listGameObjects)
    if (engine::SceneObject* o = r.get())
      o->SetActive(glm::length(engine::vec2(o->transform().position()) - at) < distanceActiveContainer);
}

}  // namespace game
