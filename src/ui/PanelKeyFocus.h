#pragma once
// Drives a panel by keys and pad: while the panel is shown one of its buttons has the focus (the
// default button when it can be pressed, else the first one that can), drawn highlighted and a
// little larger; the arrows and the d-pad move the focus to the nearest button that way, Return,
// Space and A press it, and Escape, pad B or the pause key press the back button, when the panel
// has one. Of several such panels shown at once only the last one shown listens (the pause panel
// over the continue offer).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class PanelKeyFocus : public engine::Component {
 public:
  engine::Ref<engine::Button> defaultButton;
  engine::Ref<engine::Button> backButton;  // none: Escape does nothing here
  float focusScale = 1.12f;                // how much larger the focused button is drawn

  static void DeclareFields(engine::Fields<PanelKeyFocus>& f) {
    f("defaultButton", &PanelKeyFocus::defaultButton);
    f("backButton", &PanelKeyFocus::backButton);
    f("focusScale", &PanelKeyFocus::focusScale);
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
  void OnFrame() override;

  engine::Button* focused() const { return focused_.get(); }
  // The panel listening to the keys now, or null.
  static PanelKeyFocus* Top();

  // Moves the focus to the nearest button in `direction` (screen axes, y up).
  void Move(engine::vec2 direction);
  void Focus(engine::Button* b);

 private:
  std::vector<engine::Button*> Pressable() const;
  void Unfocus();
  engine::Ref<engine::Button> focused_;
  engine::vec3 focusedScale_{1.0f};
  int64_t shownFrame_ = -1;
  bool padBackHeld_ = false;
  bool registered_ = false;
};

}  // namespace game
