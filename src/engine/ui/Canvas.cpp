/*
 * Keeps the list of enabled canvases and converts between screen pixels and canvas units.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
std::vector<Canvas*>& List() {
  static std::vector<Canvas*> l;
  return l;
}
}  // namespace

const std::vector<Canvas*>& Canvas::all() {
  return List();
}
Canvas::~Canvas() {
  // The list holds raw pointers, so a dying canvas must leave it; removing one already gone does
  // nothing.
  OnDisable();
}
void Canvas::OnEnable() {
  List().push_back(this);
  UiSystem::Ensure();
}
void Canvas::OnDisable() {
  auto& l = List();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

float Canvas::scaleFactor() const {
  float rw = referenceResolution.x > 0 ? referenceResolution.x : 1280.0f;
  float rh = referenceResolution.y > 0 ? referenceResolution.y : 720.0f;
  float lw = std::log2(Screen::width() / rw), lh = std::log2(Screen::height() / rh);
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms gives a geometric mean: 2560x720 against 1280x720 at match 0.5 gives
  // 2^0.5, about 1.41, not 1.5.
  return std::exp2(lw + (lh - lw) * m);
}

vec2 Canvas::size() const {
  return vec2(Screen::width(), Screen::height()) / scaleFactor();
}

}  // namespace engine
