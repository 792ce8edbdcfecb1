/*
 * Resolves interface layout on demand: RectOf asks for a parent's rectangle, which asks for its
 * own parent's, up to the root canvas or the screen. Nothing is cached, so a changed anchor or
 * transform shows in the next call. Results stay in canvas units until ToScreen multiplies them by
 * the canvas scale.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

Canvas* CanvasOf(const SceneObject& o) {
  // The walk starts at the object itself, so a canvas finds itself first.
  for (const SceneObject* p = &o; p; p = p->parent())
    if (Canvas* c = p->Get<Canvas>()) return c;
  return nullptr;
}

float ScaleOf(const SceneObject& o) {
  Canvas* c = CanvasOf(o);
  return c ? c->scaleFactor() : 1.0f;
}

UiRect ToScreen(const UiRect& r, float scale) {
  return {r.min * scale, r.max * scale};
}

namespace {
UiRect ParentRect(const SceneObject& o) {
  SceneObject* p = o.parent();
  if (!p) return {vec2(0.0f), vec2(Screen::width(), Screen::height())};
  return RectOf(*p);
}
}  // namespace

UiRect RectOf(const SceneObject& o) {
  if (Canvas* c = o.Get<Canvas>()) {
    // A nested canvas lays out like any child; the root one is the whole screen.
    if (!o.parent() || !CanvasOf(*o.parent())) return {vec2(0.0f), c->size()};
  }
  if (RectTransform* rt = o.Get<RectTransform>()) return rt->rect();
  if (!o.parent()) {
    Canvas* c = CanvasOf(o);
    return {vec2(0.0f), c ? c->size() : vec2(Screen::width(), Screen::height())};
  }
  return ParentRect(o);
}

UiRect RectTransform::rect() const {
  const SceneObject& o = object();
  UiRect P = o.parent() ? RectOf(*o.parent())
                        : UiRect{vec2(0.0f),
                                 CanvasOf(o) ? CanvasOf(o)->size() : vec2(Screen::width(), Screen::height())};
  vec2 ps = P.size();
  vec2 aMin = P.min + anchorMin * ps, aMax = P.min + anchorMax * ps;
  vec2 size = (aMax - aMin) + sizeDelta;
  vec3 lp = transform().localPosition(), ls = transform().localScale();
  // In a 200-wide parent, centred anchors, an offset of 10 and a sizeDelta of 100 put the pivot at
  // 110; with a centred pivot the rectangle spans 60 to 160.
  vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition + vec2(lp);
  vec2 scaled = size * vec2(ls);
  UiRect r{pivotPos - scaled * pivot, pivotPos + scaled * (vec2(1.0f) - pivot)};
  // A negative scale mirrors: keep min below max.
  return {glm::min(r.min, r.max), glm::max(r.min, r.max)};
}

UiRect RectTransform::screenRect() const {
  return ToScreen(rect(), ScaleOf(object()));
}

void RectTransform::SetOffsetMin(vec2 v) {
  // The opposite corner is read before sizeDelta changes, since it is derived from it and has to
  // stay put.
  vec2 oMax = offsetMax();
  sizeDelta = oMax - v;
  anchoredPosition = v + sizeDelta * pivot;
}

void RectTransform::SetOffsetMax(vec2 v) {
  vec2 oMin = offsetMin();
  sizeDelta = v - oMin;
  anchoredPosition = oMin + sizeDelta * pivot;
}

void RectTransform::Stretch() {
  anchorMin = vec2(0.0f);
  anchorMax = vec2(1.0f);
  anchoredPosition = vec2(0.0f);
  sizeDelta = vec2(0.0f);
}

void RectTransform::SetScreenPosition(vec2 screenPoint) {
  float s = ScaleOf(object());
  vec2 target = screenPoint / s;
  vec2 now = rect().min + rect().size() * pivot;
  // The anchored position shifts the rectangle one for one, so adding the difference works without
  // solving for the anchors.
  anchoredPosition += target - now;
}

}  // namespace engine
