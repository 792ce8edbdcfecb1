#pragma once
// Where a level draws water: every sprite of a water picture under a root (a loaded map, or the
// whole scene when no root is given), as world boxes. Fish belong inside them.
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace shipped {

struct WaterBox {
  engine::vec2 min, max;
  // Within the water's width and under its surface (a fish may dip a little below its bottom).
  bool Holds(engine::vec3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y - 0.5f && p.y <= max.y;
  }
};

inline std::vector<WaterBox> WaterIn(const std::vector<engine::SpriteRenderer*>& sprites) {
  std::vector<WaterBox> out;
  for (auto* s : sprites)
    if (s->sprite && s->sprite->name.find("water") != std::string::npos) {
      WaterBox w;
      if (s->Bounds(w.min, w.max)) out.push_back(w);
    }
  return out;
}

inline const WaterBox* WaterAt(const std::vector<WaterBox>& water, engine::vec3 p) {
  for (auto& w : water)
    if (w.Holds(p)) return &w;
  return nullptr;
}

}  // namespace shipped
