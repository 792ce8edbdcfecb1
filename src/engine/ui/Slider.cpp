/*
 * Keeps a slider's number, its pointer input and its visuals in step. A press or drag becomes a
 * fraction of the slider's rectangle, then a value through SetNormalizedValue and SetValue, which
 * clamps it, moves the anchors and tells the listeners.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/PanelGroup.h"

namespace engine {

float Slider::Clamp(float v) const {
  // The bounds may be given in reverse, but std::clamp needs them ordered.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  float c = Clamp(v);
  // An unchanged value notifies nobody, so a listener that sets the same value again does not
  // loop.
  if (c == value) return;
  value = c;
  UpdateVisuals();
  // A binding may destroy the slider, so the reference is tested before the event member is
  // touched.
  Ref<Slider> self(this);
  for (auto b : onValueChanged) {
    // The loop variable is a copy, so the stored binding keeps its own argument.
    b.argument = engine::Value(c);
    b.Invoke();
  }
  if (self) valueChanged.Raise(c);
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero.
  if (maxValue == minValue) return 0.0f;
  // Reversed bounds work too: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
  return std::clamp((Clamp(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

bool Slider::IsInteractable() const {
  return interactable && GroupsAllowInteraction(object());
}

void Slider::FromPointer(vec2 screen) {
  // Pointer positions are screen pixels, so the rectangle is scaled to match.
  UiRect r = ToScreen(RectOf(object()), ScaleOf(object()));
  vec2 s = r.size();
  float t = 0.0f;
  switch (direction) {
    case SliderDirection::LeftToRight:
      t = s.x > 0 ? (screen.x - r.min.x) / s.x : 0;
      break;
    case SliderDirection::RightToLeft:
      t = s.x > 0 ? (r.max.x - screen.x) / s.x : 0;
      break;
    case SliderDirection::BottomToTop:
      t = s.y > 0 ? (screen.y - r.min.y) / s.y : 0;
      break;
    case SliderDirection::TopToBottom:
      t = s.y > 0 ? (r.max.y - screen.y) / s.y : 0;
      break;
  }
  SetNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEvent& e) {
  if (IsInteractable()) FromPointer(e.position);
}

void Slider::OnPointerDrag(const PointerEvent& e) {
  if (IsInteractable()) FromPointer(e.position);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  int axis = horizontal ? 0 : 1;
  if (RectTransform* f = fillRect.get()) {
    // With t = 0.3 a reversed fill spans 0.7 to 1 and the handle sits at 0.7.
    f->anchorMin[axis] = reverse ? 1.0f - t : 0.0f;
    f->anchorMax[axis] = reverse ? 1.0f : t;
    f->anchorMin[1 - axis] = 0.0f;
    f->anchorMax[1 - axis] = 1.0f;
  }
  if (RectTransform* h = handleRect.get()) {
    float p = reverse ? 1.0f - t : t;
    h->anchorMin[axis] = h->anchorMax[axis] = p;
    h->anchorMin[1 - axis] = 0.0f;
    h->anchorMax[1 - axis] = 1.0f;
  }
}

}  // namespace engine
