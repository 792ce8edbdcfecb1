#pragma once
// Binds pointer moments on an interface object to named methods from data: an on-screen arrow
// calls "MoveLeft" when pressed and "StopMove" when released.
#include <vector>

#include "engine/ui/ClickBinding.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class PointerTrigger : public Component, public IPointerHandler {
 public:
  std::vector<ClickBinding> onDown, onUp, onEnter, onExit, onClick;

  static void DeclareFields(Fields<PointerTrigger>& f) {
    f("onDown", &PointerTrigger::onDown);
    f("onUp", &PointerTrigger::onUp);
    f("onEnter", &PointerTrigger::onEnter);
    f("onExit", &PointerTrigger::onExit);
    f("onClick", &PointerTrigger::onClick);
  }

  void OnPointerDown(const PointerEvent&) override { InvokeAll(onDown); }
  void OnPointerUp(const PointerEvent&) override { InvokeAll(onUp); }
  void OnPointerEnter(const PointerEvent&) override { InvokeAll(onEnter); }
  void OnPointerExit(const PointerEvent&) override { InvokeAll(onExit); }
  void OnPointerClick(const PointerEvent&) override { InvokeAll(onClick); }
};

}  // namespace engine
