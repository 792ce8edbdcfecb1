#pragma once
// A path drawn in the level editor (a polyline or polygon object): its points relative to the
// object's position, in world units.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class MapPath : public Component {
 public:
  std::vector<vec3> points;  // local to the object
  bool closed = false;       // a polygon: the last point joins the first

  static void DeclareFields(Fields<MapPath>& f) {
    f("points", &MapPath::points);
    f("closed", &MapPath::closed);
  }
  std::vector<vec3> WorldPoints() const;
};

}  // namespace engine
