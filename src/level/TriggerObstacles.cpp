/*
 * On creation it switches off the behaviours of each target and remembers them in listMono; the
 * hero's first contact activates the targets and switches those behaviours back on. isWorked makes
 * later contacts do nothing.
 */
#include "level/TriggerObstacles.h"

#include <string_view>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace game {

namespace {
// The game's own behaviours are what the trigger holds; the engine parts of a target (its body,
// shape, look and sound) stay as they are.
bool IsBehaviour(const engine::Component& c) {
  // Relies on Itanium-style type names, as GCC and Clang give them: a class inside namespace game
  // starts with N, then the name's length 4, then the name.
  return std::string_view(typeid(c).name()).starts_with("N4game");
}
}  // namespace

void TriggerObstacles::DeclareFields(engine::Fields<TriggerObstacles>& f) {
  f("targets", &TriggerObstacles::targets);
  f("disableTargetOnStart", &TriggerObstacles::disableTargetOnStart);
}

void TriggerObstacles::OnCreate() {
  listMono.clear();
  if (targets.empty()) engine::log::Warn("Obstacle trigger \"{}\" has no targets", object().name());
  for (auto& t : targets) {
    engine::SceneObject* o = t.get();
    if (!o) continue;
    for (auto& c : o->components()) {
      if (!IsBehaviour(*c)) continue;
      listMono.push_back(c.get());
      c->SetEnabled(false);
    }
    // With disableTargetOnStart off the object stays active, but its behaviours are already
    // disabled, so it stands there frozen.
    o->SetActive(!disableTargetOnStart);
  }
  isWorked = false;
}

void TriggerObstacles::OnContactPlayer() {
  if (isWorked) return;
  if (!targets.empty())
    if (engine::SceneObject* first = targets.front().get();
        first && first->name() == "[SOBSTACLE] Stone Rolling")
      if (engine::SceneObject* warn = engine::Runtime::Get().FindByName("WarnSign", true))
        warn->SetActive(true);
  for (auto& t : targets)
    if (engine::SceneObject* o = t.get()) o->SetActive(true);
  for (auto& c : listMono)
    if (engine::Component* m = c.get()) m->SetEnabled(true);
  isWorked = true;
}

}  // namespace game
