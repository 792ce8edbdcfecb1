#pragma once
// Keeps its object at an offset from a target on the chosen axes (the main camera when no target
// is given).
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

class FollowObject : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;
  engine::vec2 offset{0.0f};
  bool followX = true;
  bool followY = true;

  static void DeclareFields(engine::Fields<FollowObject>& f);

  void Init(engine::SceneObject* newTarget) { target = newTarget; }
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
