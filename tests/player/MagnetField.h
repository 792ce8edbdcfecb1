#pragma once
// The hero's coin magnet as the shipped heroes carry it: a child on the trigger layer with a
// kinematic body and a trigger circle of 3.5 units, a little above the hero's origin. Its field
// reaches well past the hero's body, so areas meant for the hero himself must not take it for him.
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/World.h"

namespace magnettest {

constexpr float kFieldRadius = 3.5f;

// One step of a walk past an area: where the hero stands, and whether the area has fired by then.
struct Step {
  float heroX;
  bool fired;
  const char* what;
};

inline engine::SceneObject& AddMagnetField(engine::testing::World& world, engine::SceneObject& hero) {
  engine::SceneObject& m = world.Create("Magnet", &hero);
  m.SetLayer(engine::Layers::Index("Trigger"));
  m.transform().SetLocalPosition({0.0f, 0.55f, 0.0f});
  m.Add<engine::RigidBody>().SetBodyType(engine::RigidBodyType::Kinematic);
  auto& c = m.Add<engine::CircleCollider>();
  c.SetRadius(kFieldRadius);
  c.SetIsTrigger(true);
  return m;
}

}  // namespace magnettest
