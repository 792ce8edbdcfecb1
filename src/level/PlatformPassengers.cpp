/*
 * Casts short rays from a platform's box, turns each body found into one displacement for the
 * frame, and applies these in two passes. CalculatePassengerMovement rebuilds the passenger list;
 * MovePassengers(true) then belongs before the platform's own move and MovePassengers(false) after
 * it, both reading that same list. AnyRiderOn stands apart: it only asks whether a body is on top
 * and leaves the list alone.
 */
#include "level/PlatformPassengers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "player/Controller2D.h"
#include "player/RaycastController.h"

namespace game {

using engine::vec2;
using engine::vec3;

namespace {
// Zero counts as positive, so a platform with no vertical motion gets dirY = 1 and must be
// recognised by v.y == 0.
float SignOf(float v) {
  return v < 0.0f ? -1.0f : 1.0f;
}
}  // namespace

bool PlatformPassengers::CalculatePassengerMovement(RaycastController& platform,
                                                    engine::LayerMask passengerMask, vec3 v) {
  passengerMovement.clear();
  std::vector<const engine::SceneObject*> moved;
  const float skin = RaycastController::skinWidth;
  const RaycastOrigins& o = platform.raycastOrigins;
  const engine::SceneObject* self = &platform.object();
  const float dirX = SignOf(v.x);
  const float dirY = SignOf(v.y);

  // Records a body once per call, however many rays meet it, so the order of the passes is a
  // priority: vertical push, then side push, then riding. A hit at distance 0 means the ray began
  // inside a collider and gives no usable gap.
  auto meet = [&](vec2 origin, vec2 dir, float length, auto&& record) {
    engine::RaycastHit hit = engine::Physics::Raycast(origin, dir, length, passengerMask, self);
    if (!hit || hit.distance == 0.0f) return;
    engine::SceneObject* body = &hit.collider->object();
    if (std::find(moved.begin(), moved.end(), body) != moved.end()) return;
    moved.push_back(body);
    record(body, hit.distance);
  };

  if (v.y != 0.0f) {
    const float len = std::abs(v.y) + skin;
    for (int i = 0; i < platform.verticalRayCount; ++i) {
      vec2 origin = (dirY < 0.0f ? o.bottomLeft : o.topLeft) + vec2(platform.verticalRaySpacing * i, 0.0f);
      meet(origin, vec2(0.0f, dirY), len, [&](engine::SceneObject* body, float dist) {
        float pushX = dirY > 0.0f ? v.x : 0.0f;
        // Only the part of the move left after closing the gap is passed on: with v.y = 0.5, skin
        // = 0.02 and dist = 0.12 the gap is 0.1 and the push 0.4. A body above also takes v.x, one
        // below does not.
        float pushY = v.y - (dist - skin) * dirY;
        passengerMovement.push_back({body, vec3(pushX, pushY, 0.0f), dirY > 0.0f, true});
      });
    }
  }
  if (v.x != 0.0f) {
    const float len = std::abs(v.x) + skin;
    for (int i = 0; i < platform.horizontalRayCount; ++i) {
      vec2 origin =
          (dirX < 0.0f ? o.bottomLeft : o.bottomRight) + vec2(0.0f, platform.horizontalRaySpacing * i);
      meet(origin, vec2(dirX, 0.0f), len, [&](engine::SceneObject* body, float dist) {
        float pushX = v.x - (dist - skin) * dirX;
        passengerMovement.push_back({body, vec3(pushX, -skin, 0.0f), false, true});
      });
    }
  }
  // Riders need this pass only when the platform goes level or down; going up, the first pass
  // already casts from the top edge. They get the full displacement and move after the platform,
  // which would otherwise still be in their way.
  if ((v.y == 0.0f && v.x != 0.0f) || dirY < 0.0f) {
    const float len = skin * 2.0f;
    for (int i = 0; i < platform.verticalRayCount; ++i) {
      vec2 origin = o.topLeft + vec2(platform.verticalRaySpacing * i, 0.0f);
      meet(origin, vec2(0.0f, 1.0f), len, [&](engine::SceneObject* body, float) {
        passengerMovement.push_back({body, vec3(v.x, v.y, 0.0f), true, false});
      });
    }
  }
  return !passengerMovement.empty();
}

// Uses the same upward rays as the rider pass, and likewise relies on raycastOrigins being
// current.
bool PlatformPassengers::AnyRiderOn(RaycastController& platform, engine::LayerMask passengerMask) {
  const float len = RaycastController::skinWidth * 2.0f;
  for (int i = 0; i < platform.verticalRayCount; ++i) {
    vec2 origin = platform.raycastOrigins.topLeft + vec2(platform.verticalRaySpacing * i, 0.0f);
    engine::RaycastHit hit =
        engine::Physics::Raycast(origin, vec2(0.0f, 1.0f), len, passengerMask, &platform.object());
    if (hit && hit.distance != 0.0f) return true;
  }
  return false;
}

void PlatformPassengers::MovePassengers(bool beforeMovePlatform) {
  for (const PassengerMovement& p : passengerMovement) {
    engine::SceneObject* body = p.transform.get();
    if (!body) continue;
    // The controller is looked up once per body and kept across frames; a body without one is
    // looked up again each time and is not moved.
    engine::Ref<Controller2D>& cached = passengerDictionary_[body];
    if (!cached) cached = body->Get<Controller2D>();
    if (p.moveBeforePlatform != beforeMovePlatform) continue;
    if (Controller2D* c = cached.get()) c->Move(p.velocity, p.standingOnPlatform);
  }
}

}  // namespace game
