// Colliders, bodies and joints, and the movers built on rays, by the names data uses.
#include "app/Registration.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/TilemapCollider.h"
#include "player/Controller2D.h"
#include "player/RaycastController.h"

// A second template argument names the base class, which ties a concrete type to a more general
// one. Each base is registered ahead of the types that name it.
void RegisterPhysicsTypes() {
  using namespace engine;
  // Position decides the pairing here: "Kinematic" goes with the second enumerator of
  // RigidBodyType.
  EnumNames<RigidBodyType>::Set({"Dynamic", "Kinematic", "Static"});
  EnumNames<ForceMode>::Set({"Force", "Impulse"});
  Types::Register<Collider>("Collider");
  // All five shapes name Collider as their base; a new shape needs the same second argument to be
  // tied to it.
  Types::Register<BoxCollider, Collider>("BoxCollider");
  Types::Register<CircleCollider, Collider>("CircleCollider");
  Types::Register<PolygonCollider, Collider>("PolygonCollider");
  Types::Register<EdgeCollider, Collider>("EdgeCollider");
  Types::Register<TilemapCollider, Collider>("TilemapCollider");
  Types::Register<RigidBody>("RigidBody");
  Types::Register<SpringJoint>("SpringJoint");
  Types::Register<game::RaycastController>("RaycastController");
  // The game's own pair follows the same pattern, with RaycastController entered first.
  Types::Register<game::Controller2D, game::RaycastController>("Controller2D");
}
