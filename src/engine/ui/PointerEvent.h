#pragma once
// A pointer (mouse or one finger) as the interface sees it. Positions are screen points: pixels of
// the game view, origin at the bottom left, y up (Renderer::WindowToScreen converts from window
// coordinates). The input module pushes these into UiSystem::PushPointer.
#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
  enum class Kind { Down, Up, Move, Cancel };
  Kind kind = Kind::Move;
  int pointerId = 0;  // as the input module numbers them: 0 the mouse, fingers from 1
  vec2 position{0.0f};
  bool touch = false;
  vec2 delta{0.0f};  // filled in by the interface: movement since the last event of this pointer
};

// Components on interface objects that want pointer events. An event goes to the top-most
// widget under the pointer that has such a component (itself or its nearest ancestor).
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // Released over the object that was pressed.
  virtual void OnPointerClick(const PointerEvent&) {}
  // Moved while pressed.
  virtual void OnPointerDrag(const PointerEvent&) {}
};

}  // namespace engine
