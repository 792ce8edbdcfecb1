#pragma once
// Wakes the objects near the hero and puts the far ones to sleep, checking three times a second
// during play.
#include <vector>

#include "core/IListener.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace game {

class SetActiveObjInRange : public engine::Component, public IListener {
 public:
  float distanceActiveContainer = 20.0f;
  std::vector<engine::Ref<engine::SceneObject>> listGameObjects;

  static void DeclareFields(engine::Fields<SetActiveObjInRange>& f);
  static void DeclareMethods(engine::Methods<SetActiveObjInRange>& m);

  void OnFirstFrame() override;
  void IPlay() override;
  void IGameOver() override { CancelCalls("CheckDistance"); }
  void CheckDistance();
};

}  // namespace game
