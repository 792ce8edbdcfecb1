#pragma once
// A slider: `value` between `minValue` and `maxValue` shown by a fill rectangle and a handle
// (their anchors follow the value), set by pressing and dragging over the slider when
// interactable. Changes from the pointer or SetValue raise `valueChanged`.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/ClickBinding.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component, public IPointerHandler {
 public:
  float value = 0.0f;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  std::vector<ClickBinding> onValueChanged;  // called with the new value as argument

  static void DeclareFields(Fields<Slider>& f) {
    f("value", &Slider::value);
    f("minValue", &Slider::minValue);
    f("maxValue", &Slider::maxValue);
    f("wholeNumbers", &Slider::wholeNumbers);
    f("interactable", &Slider::interactable);
    f("direction", &Slider::direction);
    f("fillRect", &Slider::fillRect);
    f("handleRect", &Slider::handleRect);
    f("onValueChanged", &Slider::onValueChanged);
  }

  Event<float> valueChanged;

  float Value() const { return value; }
  void SetValue(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }
  bool IsInteractable() const;

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnLateFrame() override { UpdateVisuals(); }
  void UpdateVisuals();

 private:
  float Clamp(float v) const;
  void FromPointer(vec2 screen);
};

}  // namespace engine
