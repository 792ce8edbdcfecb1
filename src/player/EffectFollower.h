#pragma once
// Keeps its object on a target's position every late frame (an effect that trails something).
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

class EffectFollower : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;

  static void DeclareFields(engine::Fields<EffectFollower>& f) { f("target", &EffectFollower::target); }

  void OnLateFrame() override;
};

}  // namespace game
