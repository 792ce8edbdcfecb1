/*
 * Tracks the pointer state, runs clicks and picks the tint that matches the state.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/PanelGroup.h"

namespace engine {

Graphic* Button::Target() const {
  return targetGraphic ? targetGraphic.get() : object().Get<Graphic>();
}

bool Button::IsInteractable() const {
  return interactable && GroupsAllowInteraction(object());
}

void Button::OnPointerDown(const PointerEvent&) {
  // Decided at the press: enabling the button while it is held does not make it look pressed.
  pressed_ = IsInteractable();
  inside_ = true;
}

void Button::Press() {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  // A binding may destroy this button, so the reference is tested before the member `clicked` is
  // touched.
  Ref<Button> self(this);
  InvokeAll(onClick);
  if (self) clicked.Raise();
}

void Button::OnDisable() {
  pressed_ = inside_ = false;
  UpdateLook();
}

void Button::UpdateLook() {
  Graphic* g = Target();
  if (!g) return;
  if (!IsInteractable())
    g->tint = disabledColor;
  else if (pressed_ && inside_)
    g->tint = pressedColor;
  else if (inside_ || selected_)
    g->tint = highlightedColor;
  else
    g->tint = normalColor;
}

}  // namespace engine
