#pragma once
// Keyboard bindings for scenes without a defaults holder. When a DefaultValue exists this object
// removes itself; otherwise it is the Instance readers fall back to.
#include "core/KeyBindings.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

class DefaultValueKeyboard : public engine::Component, public KeyBindings {
 public:
  static inline engine::Ref<DefaultValueKeyboard> Instance;

  void OnCreate() override;

  static void DeclareFields(engine::Fields<DefaultValueKeyboard>& f) { KeyBindings::DeclareKeyFields(f); }
};

}  // namespace game
