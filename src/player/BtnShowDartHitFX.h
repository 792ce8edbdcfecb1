#pragma once
// A button that shows a dart hitting it, then sends `functionCall` to `targetScript` a moment
// later. Disabling the button cancels the pending call.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class BtnShowDartHitFX : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> dartFX;
  engine::Ref<engine::SceneObject> targetScript;
  float timeCallFunction = 0.25f;
  std::string functionCall = "Play";

  static void DeclareFields(engine::Fields<BtnShowDartHitFX>& f) {
    f("dartFX", &BtnShowDartHitFX::dartFX);
    f("targetScript", &BtnShowDartHitFX::targetScript);
    f("timeCallFunction", &BtnShowDartHitFX::timeCallFunction);
    f("functionCall", &BtnShowDartHitFX::functionCall);
  }
  static void DeclareMethods(engine::Methods<BtnShowDartHitFX>& m) {
    m("OnClick", &BtnShowDartHitFX::OnClick);
    m("CallFunction", &BtnShowDartHitFX::CallFunction);
  }

  void OnFirstFrame() override;
  void OnDisable() override;

  void OnClick();
  void CallFunction();
};

}  // namespace game
