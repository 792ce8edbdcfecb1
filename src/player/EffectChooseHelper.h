#pragma once
// Places one of three effect templates, picked in data, where it stands: either as its own child
// or following a target. It can remove itself after a while, and can mirror the effect to match
// the hero's facing.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

enum class EffectType { Effect1 = 0, Effect2 = 1, Effect3 = 2 };

class EffectChooseHelper : public engine::Component {
 public:
  bool setFxAsChild = false;
  engine::Ref<engine::SceneObject> followTarget;
  float autoDestroy = 0.0f;
  EffectType effectChoose = EffectType::Effect1;
  engine::Ref<engine::SceneObject> Effect1;
  engine::Ref<engine::SceneObject> Effect2;
  engine::Ref<engine::SceneObject> Effect3;
  bool scaleWithPlayer = false;

  static void DeclareFields(engine::Fields<EffectChooseHelper>& f);

  void OnFirstFrame() override;
  engine::SceneObject* created() const { return created_.get(); }

 private:
  engine::Ref<engine::SceneObject> created_;
};

}  // namespace game
