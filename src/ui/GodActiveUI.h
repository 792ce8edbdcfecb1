#pragma once
// The god-mode button of the HUD with the stock of god items; the god key does the same.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

class GodActiveUI : public engine::Component {
 public:
  engine::Ref<engine::Text> godLeftTxt;
  engine::Ref<engine::SceneObject> godBtn;

  static void DeclareFields(engine::Fields<GodActiveUI>& f) {
    f("godLeftTxt", &GodActiveUI::godLeftTxt);
    f("godBtn", &GodActiveUI::godBtn);
  }
  static void DeclareMethods(engine::Methods<GodActiveUI>& m) { m("Active", &GodActiveUI::Active); }

  void OnFrame() override;
  // Spends one god item on god mode, unless god mode runs already or the stock is empty.
  void Active();
};

}  // namespace game
