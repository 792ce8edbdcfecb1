#pragma once
// A button: a click (press and release over it) calls its bindings from data and its listeners
// from code, when it and the panel groups above it are interactable. While held it shows the
// pressed colour on its target graphic; when not interactable the disabled colour.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/ui/ClickBinding.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class Button : public Component, public IPointerHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // the graphic on the same object when not set
  Color normalColor = Color::White();
  Color highlightedColor = Color(1.0f, 0.93f, 0.7f, 1.0f);
  Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
  Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
  std::vector<ClickBinding> onClick;

  static void DeclareFields(Fields<Button>& f) {
    f("interactable", &Button::interactable);
    f("targetGraphic", &Button::targetGraphic);
    f("normalColor", &Button::normalColor);
    f("highlightedColor", &Button::highlightedColor);
    f("pressedColor", &Button::pressedColor);
    f("disabledColor", &Button::disabledColor);
    f("onClick", &Button::onClick);
  }
  static void DeclareMethods(Methods<Button>& m) { m("Press", &Button::Press); }

  // Listeners added by code (run after the data bindings).
  Event<> clicked;
  void AddListener(std::function<void()> f) { clicked.Subscribe(std::move(f)); }

  // Interactable itself and allowed by every panel group above.
  bool IsInteractable() const;
  bool pressed() const { return pressed_ && inside_; }
  // A click from code or a gamepad: runs the bindings when interactable.
  void Press();

  void OnPointerEnter(const PointerEvent&) override { inside_ = true; }
  void OnPointerExit(const PointerEvent&) override { inside_ = false; }
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
  void OnPointerClick(const PointerEvent&) override { Press(); }
  void OnDisable() override;
  void OnLateFrame() override { UpdateLook(); }
  void UpdateLook();
  // Chosen by keyboard or gamepad navigation: shown in the highlighted colour.
  void SetSelected(bool s) { selected_ = s; }
  bool isSelected() const { return selected_; }

 private:
  Graphic* Target() const;
  bool pressed_ = false, inside_ = false, selected_ = false;
};

}  // namespace engine
