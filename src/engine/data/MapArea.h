#pragma once
// An area drawn in the level editor (a rectangle or ellipse object), centred on its object.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class MapArea : public Component {
 public:
  vec2 size{0.0f};  // world units
  bool ellipse = false;

  static void DeclareFields(Fields<MapArea>& f) {
    f("size", &MapArea::size);
    f("ellipse", &MapArea::ellipse);
  }
  // True when the world point lies inside the area (the object's rotation and scale ignored).
  bool Contains(vec2 worldPoint) const;
};

}  // namespace engine
