#include "player/Controller2D.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DebugDraw.h"
#include "engine/physics/Physics.h"

namespace game {

using namespace engine;

namespace {
constexpr const char* kThrough = "Through";

// Angle in degrees between a surface normal and straight up; 0 for a zero normal. Rounded to a
// thousandth of a degree so that the same slope reads the same on every tile of it.
float SlopeAngle(vec2 normal) {
  float len = glm::length(normal);
  if (len <= 0.0f) return 0.0f;
  float deg = std::acos(std::clamp(normal.y / len, -1.0f, 1.0f)) * kRad2Deg;
  return std::round(deg * 1000.0f) / 1000.0f;
}

float Sign(float v) {
  return v >= 0.0f ? 1.0f : -1.0f;
}

// Sideways: one-way platforms never block, and a collider over the ray's origin is no wall.
bool AcceptSideways(const RaycastHit& h, void* own) {
  Collider* c = h.collider.get();
  return c && &c->object() != own && h.distance != 0.0f && !c->object().CompareTag(kThrough);
}

struct VerticalRay {
  const SceneObject* own;
  bool up;
  bool falling;
  bool dropInput;
  float nearestThrough;  // a one-way platform the body was asked to drop through
};

// Up and down: one-way platforms are passed going up, when over the origin, while dropping
// through, and when the input asks to drop (noted, so that the drop starts).
bool AcceptVertical(const RaycastHit& h, void* p) {
  auto& ray = *static_cast<VerticalRay*>(p);
  Collider* c = h.collider.get();
  if (!c || &c->object() == ray.own) return false;
  if (c->object().CompareTag(kThrough)) {
    if (ray.up || h.distance == 0.0f || ray.falling) return false;
    if (ray.dropInput) {
      ray.nearestThrough = std::min(ray.nearestThrough, h.distance);
      return false;
    }
  }
  return true;
}
}  // namespace

void Controller2D::DeclareFields(Fields<Controller2D>& f) {
  DeclareRayFields(f);
  f("maxClimbAngle", &Controller2D::maxClimbAngle);
  f("maxDescendAngle", &Controller2D::maxDescendAngle);
  f("checkGroundAheadLength", &Controller2D::checkGroundAheadLength);
  f("HandlePhysic", &Controller2D::HandlePhysic);
}

void Controller2D::DeclareMethods(Methods<Controller2D>& m) {
  m("ResetFallingThroughPlatform", &Controller2D::ResetFallingThroughPlatform);
}

void Controller2D::OnFirstFrame() {
  RaycastController::OnFirstFrame();
  collisions.faceDir = 1;
}

RaycastHit Controller2D::CastNearest(vec2 origin, vec2 direction, float length) {
  if (DebugDraw::enabled()) DebugDraw::AddRay(origin, direction * std::min(length, 50.0f), DebugDraw::kRay);
  if (inMove_) return Physics::Raycast(region_, origin, direction, length, &object());
  return Physics::Raycast(origin, direction, length, collisionMask, &object());
}

RaycastHit Controller2D::Cast(vec2 origin, vec2 direction, float length, Physics::HitFilter accept,
                              void* context) {
  if (DebugDraw::enabled()) DebugDraw::AddRay(origin, direction * length, DebugDraw::kRay);
  if (inMove_) return Physics::Raycast(region_, origin, direction, length, accept, context);
  return Physics::Raycast(origin, direction, length, collisionMask, accept, context);
}

void Controller2D::Move(vec3 velocity, bool standingOnPlatform) {
  Move(velocity, vec2(0.0f), standingOnPlatform);
}

void Controller2D::Move(vec3 velocity, vec2 input, bool standingOnPlatform) {
  UpdateRaycastOrigins();
  collisions.Reset();
  collisions.velocityOld = velocity;
  playerInput = input;

  if (velocity.x != 0.0f) collisions.faceDir = static_cast<int>(Sign(velocity.x));
  if (HandlePhysic) {
    // Every ray of this move starts within this reach of the box (slopes included), and all
    // but the one down from the corner end within it; one that does not is cast against the
    // whole world instead.
    float reach = 2.0f * std::fabs(velocity.x) + std::fabs(velocity.y) + 0.1f;
    Physics::Gather(raycastOrigins.bottomLeft - vec2(reach), raycastOrigins.topRight + vec2(reach),
                    collisionMask, region_);
    inMove_ = true;
  }
  if (velocity.y < 0.0f) DescendSlope(velocity);
  if (HandlePhysic) {
    HorizontalCollisions(velocity);
    if (velocity.y != 0.0f) VerticalCollisions(velocity);
    inMove_ = false;
  }
  // A side contact cancels the frame's horizontal displacement.
  if (collisions.left || collisions.right) velocity.x = 0.0f;
  transform().Translate(velocity, Space::World);
  if (standingOnPlatform) collisions.below = true;
}

void Controller2D::HorizontalCollisions(vec3& velocity) {
  if (!horizontalCollide || horizontalRayCount < 1) return;
  const float directionX = static_cast<float>(collisions.faceDir);
  float rayLength = std::fabs(velocity.x) + skinWidth;
  if (std::fabs(velocity.x) < skinWidth) rayLength = 0.075f;  // a standing body still feels a wall

  for (int i = 0; i < horizontalRayCount; ++i) {
    vec2 origin = directionX == -1.0f ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    origin += vec2(0.0f, horizontalRaySpacing * static_cast<float>(i));
    // The nearest accepted hit decides for this ray.
    RaycastHit hit = Cast(origin, vec2(directionX, 0.0f), rayLength, AcceptSideways, &object());
    if (!hit) continue;

    float slopeAngle = SlopeAngle(hit.normal);
    if (i == 0 && slopeAngle <= maxClimbAngle) {
      if (collisions.descendingSlope) {
        collisions.descendingSlope = false;
        velocity = collisions.velocityOld;
      }
      float distanceToSlopeStart = 0.0f;
      if (slopeAngle != collisions.slopeAngleOld) {
        distanceToSlopeStart = hit.distance - skinWidth;
        velocity.x -= distanceToSlopeStart * directionX;
      }
      ClimbSlope(velocity, slopeAngle);
      velocity.x += distanceToSlopeStart * directionX;
    }
    if (!collisions.climbingSlope || slopeAngle > maxClimbAngle) {
      velocity.x = (hit.distance - skinWidth) * directionX;
      rayLength = hit.distance;
      if (collisions.climbingSlope)
        velocity.y = std::tan(collisions.slopeAngle * kDeg2Rad) * std::fabs(velocity.x);
      collisions.left = directionX == -1.0f;
      collisions.right = directionX == 1.0f;
      collisions.ClosestHit = hit;
    }
  }
}

void Controller2D::ClimbSlope(vec3& velocity, float slopeAngle) {
  float moveDistance = std::fabs(velocity.x);
  float climbY = std::sin(slopeAngle * kDeg2Rad) * moveDistance;
  if (velocity.y <= climbY) {
    velocity.y = climbY;
    velocity.x = std::cos(slopeAngle * kDeg2Rad) * moveDistance * Sign(velocity.x);
    collisions.below = true;
    collisions.climbingSlope = true;
    collisions.slopeAngle = slopeAngle;
  }
}

void Controller2D::DescendSlope(vec3& velocity) {
  const float directionX = Sign(velocity.x);
  vec2 origin = directionX == -1.0f ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
  // Only the surface right under the corner counts.
  RaycastHit hit = CastNearest(origin, vec2(0.0f, -1.0f), Physics::kInfinity);
  if (!hit) return;
  float slopeAngle = SlopeAngle(hit.normal);
  bool descends = slopeAngle != 0.0f && slopeAngle <= maxDescendAngle && Sign(hit.normal.x) == directionX &&
                  hit.distance - skinWidth <= std::tan(slopeAngle * kDeg2Rad) * std::fabs(velocity.x);
  if (!descends) return;
  float moveDistance = std::fabs(velocity.x);
  velocity.x = std::cos(slopeAngle * kDeg2Rad) * moveDistance * Sign(velocity.x);
  velocity.y -= std::sin(slopeAngle * kDeg2Rad) * moveDistance;
  collisions.slopeAngle = slopeAngle;
  collisions.descendingSlope = true;
  collisions.below = true;
}

void Controller2D::VerticalCollisions(vec3& velocity) {
  const float directionY = Sign(velocity.y);
  float rayLength = std::fabs(velocity.y) + skinWidth;

  for (int i = 0; i < verticalRayCount; ++i) {
    vec2 origin = directionY == -1.0f ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
    origin += vec2(verticalRaySpacing * static_cast<float>(i) + velocity.x, 0.0f);
    VerticalRay ray{&object(), directionY == 1.0f, collisions.fallingThroughPlatform, playerInput.y == -1.0f,
                    INFINITY};
    // The nearest accepted hit decides for this ray.
    RaycastHit hit = Cast(origin, vec2(0.0f, directionY), rayLength, AcceptVertical, &ray);
    if (ray.nearestThrough != INFINITY && (!hit || ray.nearestThrough <= hit.distance)) {
      collisions.fallingThroughPlatform = true;
      CallLater("ResetFallingThroughPlatform", 0.1f);
    }
    if (!hit) continue;
    velocity.y = (hit.distance - skinWidth) * directionY;
    rayLength = hit.distance;
    if (collisions.climbingSlope)
      velocity.x = velocity.y / std::tan(collisions.slopeAngle * kDeg2Rad) * Sign(velocity.x);
    collisions.below = directionY == -1.0f;
    collisions.above = directionY == 1.0f;
    collisions.ClosestHit = hit;
  }

  if (collisions.climbingSlope) {
    const float directionX = Sign(velocity.x);
    rayLength = std::fabs(velocity.x) + skinWidth;
    vec2 origin = directionX == -1.0f ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    origin += vec2(0.0f, velocity.y);
    RaycastHit hit = CastNearest(origin, vec2(directionX, 0.0f), rayLength);
    if (hit) {
      float slopeAngle = SlopeAngle(hit.normal);
      if (slopeAngle != collisions.slopeAngle) {
        // Stop at the start of a slope of another steepness.
        velocity.x = (hit.distance - skinWidth) * directionX;
        collisions.slopeAngle = slopeAngle;
      }
    }
  }
}

bool Controller2D::isGrounedAhead(bool isFacingRight) {
  vec2 origin = isFacingRight ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
  return static_cast<bool>(CastNearest(origin, vec2(0.0f, -1.0f), checkGroundAheadLength));
}

void Controller2D::ResetFallingThroughPlatform() {
  collisions.fallingThroughPlatform = false;
}

}  // namespace game
