#pragma once
// Holds a group of obstacles frozen (or hidden) until the hero walks into this trigger, then
// starts them all at once. Fires once.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "level/TriggerEvent.h"

namespace game {

class TriggerObstacles : public TriggerEvent {
 public:
  std::vector<engine::Ref<engine::SceneObject>> targets;
  bool disableTargetOnStart = true;
  std::vector<engine::Ref<engine::Component>> listMono;
  bool isWorked = false;

  static void DeclareFields(engine::Fields<TriggerObstacles>& f);

  void OnCreate() override;
  void OnContactPlayer() override;
};

}  // namespace game
