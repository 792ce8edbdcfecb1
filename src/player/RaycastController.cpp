/*
 * Derives the ray spacing and the four ray corners from the collider's bounds. The spacing is set
 * on the first frame, while the corners are world positions and need UpdateRaycastOrigins again
 * after each move.
 */
#include "player/RaycastController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace game {

using namespace engine;

void RaycastController::OnCreate() {
  if (!boxcollider) boxcollider = Get<BoxCollider>();
}

void RaycastController::OnFirstFrame() {
  CalculateRaySpacing();
}

bool RaycastController::ShrunkBounds(Bounds& out) {
  BoxCollider* box = boxcollider.get();
  if (!box) {
    if (!reportedMissingBox_)
      log::Error("{} on {} has no box collider; it moves without collisions", type().name, object().name());
    reportedMissingBox_ = true;
    vec3 p = transform().position();
    // Without a collider the box collapses to a point: both spacings become 0 and all corners
    // coincide.
    out = {vec2(p), vec2(p)};
    return false;
  }
  out = box->bounds();
  out.Expand(skinWidth * -2.0f);
  return true;
}

void RaycastController::CalculateRaySpacing() {
  Bounds b;
  ShrunkBounds(b);
  // At least two rays keep the divisors below above zero; 4 rays over a height of 0.9 are 0.3
  // apart.
  horizontalRayCount = std::max(horizontalRayCount, 2);
  verticalRayCount = std::max(verticalRayCount, 2);
  horizontalRaySpacing = b.size().y / static_cast<float>(horizontalRayCount - 1);
  verticalRaySpacing = b.size().x / static_cast<float>(verticalRayCount - 1);
}

void RaycastController::UpdateRaycastOrigins() {
  Bounds b;
  ShrunkBounds(b);
  raycastOrigins.bottomLeft = {b.min.x, b.min.y};
  raycastOrigins.bottomRight = {b.max.x, b.min.y};
  raycastOrigins.topLeft = {b.min.x, b.max.y};
  raycastOrigins.topRight = {b.max.x, b.max.y};
}

}  // namespace game
