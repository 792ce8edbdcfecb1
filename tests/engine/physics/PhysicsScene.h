/*
 * Lets a test start from default physics settings and put a named collider in the world with one
 * call. The settings are reached through static functions, so the scene resets them both when it
 * is built and when it goes, and a gravity set by one test does not leak into the next.
 */
#pragma once
// A headless world with fresh physics settings and helpers to place colliders.
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/DebugDraw.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/World.h"

namespace physics_test {

using namespace engine;

class PhysicsScene : public engine::testing::World {
 public:
  PhysicsScene() {
    Physics::ResetSettings();
    DebugDraw::SetEnabled(false);
  }
  ~PhysicsScene() { Physics::ResetSettings(); }

  // The centre goes to the object's transform, not the collider's offset: a 2 by 2 box at (5, 0)
  // spans x 4 to 6.
  BoxCollider& Box(const std::string& name, vec2 center, vec2 size, int layer = 0, bool trigger = false) {
    SceneObject& o = Create(name);
    o.SetLayer(layer);
    o.transform().SetPosition(vec3(center, 0.0f));
    BoxCollider& b = o.Add<BoxCollider>();
    b.SetSize(size);
    b.SetIsTrigger(trigger);
    return b;
  }
  CircleCollider& Circle(const std::string& name, vec2 center, float radius, int layer = 0,
                         bool trigger = false) {
    SceneObject& o = Create(name);
    o.SetLayer(layer);
    o.transform().SetPosition(vec3(center, 0.0f));
    CircleCollider& c = o.Add<CircleCollider>();
    c.SetRadius(radius);
    c.SetIsTrigger(trigger);
    return c;
  }
};

// A miss has a null collider and reads as "-", so results compare as plain strings.
inline std::string NameOf(const RaycastHit& h) {
  return h.collider ? h.collider->object().name() : std::string("-");
}

}  // namespace physics_test
