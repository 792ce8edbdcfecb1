#pragma once
// The HUD's key icon. Its animator has the bools "get" and "got" and the trigger "use".
#include "core/IKeyDisplay.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

class KeyUI : public engine::Component, public IKeyDisplay {
 public:
  static engine::Ref<KeyUI> Instance;

  engine::Ref<engine::Animator> anim;  // its own object's animator

  static void DeclareFields(engine::Fields<KeyUI>& f) { f("anim", &KeyUI::anim); }

  void OnCreate() override;
  void OnEnable() override;
  void Get() override;
  void Used() override;
};

}  // namespace game
