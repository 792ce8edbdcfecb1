#pragma once
// Layout of an interface object inside its parent's rectangle: anchors (fractions of the parent),
// a pivot (fraction of its own size), the pivot's offset from the anchors and the size beyond
// the anchors, all in canvas units. The object's transform adds its local position to the offset
// and scales the rectangle about the pivot (animations move and pulse buttons that way).
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class SceneObject;

// A rectangle in canvas units, origin at the canvas's bottom left, y up.
struct UiRect {
  vec2 min{0.0f}, max{0.0f};
  vec2 size() const { return max - min; }
  vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Component {
 public:
  vec2 anchorMin{0.5f, 0.5f};
  vec2 anchorMax{0.5f, 0.5f};
  vec2 pivot{0.5f, 0.5f};
  vec2 anchoredPosition{0.0f};
  vec2 sizeDelta{100.0f, 100.0f};

  static void DeclareFields(Fields<RectTransform>& f) {
    f("anchorMin", &RectTransform::anchorMin);
    f("anchorMax", &RectTransform::anchorMax);
    f("pivot", &RectTransform::pivot);
    f("anchoredPosition", &RectTransform::anchoredPosition);
    f("sizeDelta", &RectTransform::sizeDelta);
  }

  // Offsets of the corners from their anchors.
  vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  vec2 offsetMax() const { return anchoredPosition + sizeDelta * (vec2(1.0f) - pivot); }
  void SetOffsetMin(vec2 v);
  void SetOffsetMax(vec2 v);
  // Fill the parent, inset by nothing.
  void Stretch();

  UiRect rect() const;        // canvas units
  UiRect screenRect() const;  // screen pixels, bottom-left origin
  // Moves the pivot onto a screen point (a label following something in the world).
  void SetScreenPosition(vec2 screenPoint);
};

// Layout helpers for any interface object (one without a rect transform fills its parent).
Canvas* CanvasOf(const SceneObject& o);
UiRect RectOf(const SceneObject& o);
float ScaleOf(const SceneObject& o);  // canvas scale factor (1 without a canvas)
UiRect ToScreen(const UiRect& r, float scale);

}  // namespace engine
