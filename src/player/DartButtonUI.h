#pragma once
// A button whose action waits for the flying-dart effect: a click starts the effect and, when it
// ends, sends `message` with `setValue` to `target`. A click while an effect runs is ignored.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class DartButtonUI : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;
  std::string message = "Message";
  bool setValue = false;

  static void DeclareFields(engine::Fields<DartButtonUI>& f) {
    f("target", &DartButtonUI::target);
    f("message", &DartButtonUI::message);
    f("setValue", &DartButtonUI::setValue);
  }
  static void DeclareMethods(engine::Methods<DartButtonUI>& m) {
    m("OnClick", &DartButtonUI::OnClick);
    m("CallFunction", &DartButtonUI::CallFunction);
  }

  void OnFirstFrame() override;
  void OnDestroy() override;

  void OnClick();
  void CallFunction();

 private:
  engine::Event<>::Id waiting_ = 0;
};

}  // namespace game
