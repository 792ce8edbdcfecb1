/*
 * Sets the body's velocity directly, drawing each axis on its own between minForce and maxForce,
 * so the body's mass plays no part.
 */
#include "level/SpawnItem.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"

namespace game {

void SpawnItem::OnFirstFrame() {
  if (!rig) rig = Get<engine::RigidBody>();
  if (engine::RigidBody* body = rig.get())
    body->SetVelocity(
        {engine::Random::Range(minForce.x, maxForce.x), engine::Random::Range(minForce.y, maxForce.y)});
  // The removal is booked even when there is no body to throw.
  engine::Destroy(object(), timeToLive);
}

}  // namespace game
