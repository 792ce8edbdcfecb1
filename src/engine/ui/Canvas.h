#pragma once
// The root of an interface: everything below it is laid out in canvas units, which are the
// pixels of a 1280x720 reference screen scaled to the real one (matching width and height by
// `matchWidthOrHeight`, 0 = width, 1 = height). Canvases draw over the world by `sortingOrder`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas : public Component {
 public:
  vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  static void DeclareFields(Fields<Canvas>& f) {
    f("referenceResolution", &Canvas::referenceResolution);
    f("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    f("sortingOrder", &Canvas::sortingOrder);
  }

  float scaleFactor() const;
  vec2 size() const;  // in canvas units

  ~Canvas() override;
  void OnEnable() override;
  void OnDisable() override;
  static const std::vector<Canvas*>& all();
};

}  // namespace engine
