/*
 * Puts a body back at its start on respawn, and holds and releases it around a movement stop.
 * IOnStopMovingOn makes it kinematic and notes in isFalling that it was moving vertically;
 * IOnStopMovingOff makes it dynamic again only if isFalling is set.
 */
#include "level/FallingObj.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"

namespace game {

void FallingObj::DeclareFields(engine::Fields<FallingObj>& f) {
  f("rig", &FallingObj::rig);
}

void FallingObj::OnFirstFrame() {
  // Only x and y are kept, so a respawn puts the object at z 0.
  originalPos = engine::vec2(transform().position());
  if (!rig) rig = object().Get<engine::RigidBody>();
}

void FallingObj::IOnRespawn() {
  engine::RigidBody* r = rig.get();
  if (r) r->SetVelocity(engine::vec2(0.0f));
  transform().SetPositionAndRotation(engine::vec3(originalPos, 0.0f), engine::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!r) return;
  // Freezing and releasing the rotation clears any spin it had.
  r->SetFreezeRotation(true);
  r->SetAngularVelocity(0.0f);
  r->SetFreezeRotation(false);
  r->SetBodyType(engine::RigidBodyType::Kinematic);
}

void FallingObj::IOnStopMovingOn() {
  engine::RigidBody* r = rig.get();
  if (!r) return;
  r->SetBodyType(engine::RigidBodyType::Kinematic);
  // Must be read before the velocity is cleared below.
  if (r->velocity().y != 0.0f) isFalling = true;
  r->SetVelocity(engine::vec2(0.0f));
}

void FallingObj::IOnStopMovingOff() {
  if (engine::RigidBody* r = rig.get(); r && isFalling) r->SetBodyType(engine::RigidBodyType::Dynamic);
}

}  // namespace game
