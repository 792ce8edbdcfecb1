#pragma once
// Shows one of three child effects, picked in data.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

class EffectChoose : public engine::Component {
 public:
  enum class Type { Effect1 = 0, Effect2 = 1, Effect3 = 2 };

  Type effectType = Type::Effect1;
  engine::Ref<engine::SceneObject> FX1;
  engine::Ref<engine::SceneObject> FX2;
  engine::Ref<engine::SceneObject> FX3;

  static void DeclareFields(engine::Fields<EffectChoose>& f);

  void OnFirstFrame() override;
};

}  // namespace game
