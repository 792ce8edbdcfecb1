#pragma once
// Outlines of colliders and the rays movers cast, as line segments for the renderer to draw.
// Cleared at the start of each frame; filled while the frame runs and by the physics world when
// the frame renders, so after a frame Lines() holds that whole frame.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class DebugDraw {
 public:
  struct Line {
    vec2 a, b;
    Color color;
  };

  static bool enabled() { return enabled_; }
  static void SetEnabled(bool on);

  static void AddLine(vec2 a, vec2 b, Color c);
  static void AddRay(vec2 origin, vec2 delta, Color c) { AddLine(origin, origin + delta, c); }
  static const std::vector<Line>& Lines() { return lines_; }
  static void Clear() { lines_.clear(); }
  // Appends the outline of every active collider.
  static void AddColliders();

  static constexpr Color kSolid{0.2f, 1.0f, 0.3f, 1.0f};
  static constexpr Color kTrigger{1.0f, 0.85f, 0.1f, 1.0f};
  static constexpr Color kRay{1.0f, 0.2f, 0.2f, 1.0f};

 private:
  static inline bool enabled_ = false;
  static inline std::vector<Line> lines_;
};

}  // namespace engine
