/*
 * Runs all its one-time effects inside the first collision callback, whatever was hit, and then
 * removes only this component, so the object and its body stay in the scene and roll on.
 */
#include "level/SmartFallingStone.h"

#include "core/SpawnSystemHelper.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ScreenShake.h"

namespace game {

void SmartFallingStone::DeclareFields(engine::Fields<SmartFallingStone>& f) {
  f("rig", &SmartFallingStone::rig);
  f("torgeForce", &SmartFallingStone::torgeForce);
  f("addForcePosition", &SmartFallingStone::addForcePosition);
  f("hitGroundFX", &SmartFallingStone::hitGroundFX);
  f("soundHitGround", &SmartFallingStone::soundHitGround);
  f("playEarthQuakeOnHit", &SmartFallingStone::playEarthQuakeOnHit);
  f("_eqTime", &SmartFallingStone::_eqTime);
  f("_eqSpeed", &SmartFallingStone::_eqSpeed);
  f("_eqSize", &SmartFallingStone::_eqSize);
}

void SmartFallingStone::OnCreate() {
  if (!rig) rig = object().Get<engine::RigidBody>();
}

void SmartFallingStone::OnCollisionEnter(const engine::Collision&) {
  // Further contacts may be reported before the component is gone, and they must not repeat the
  // effects.
  if (isWorked) return;
  const engine::vec3 at = transform().position();
  // The effect object comes from the spawn helper and may be null, so it is placed only once there
  // is one.
  if (hitGroundFX && SpawnSystemHelper::Instance)
    if (engine::SceneObject* fx = SpawnSystemHelper::Instance->GetNextObject(hitGroundFX, true))
      fx->transform().SetPosition(at);
  if (playEarthQuakeOnHit) engine::ScreenShake::Shake(_eqTime, _eqSpeed, _eqSize);
  SoundManager::PlaySfx(soundHitGround);
  // With the default values this is a force of 100 to the right, applied 0.5 above the object's
  // position, so it can turn the stone as well as push it.
  if (engine::RigidBody* r = rig.get())
    r->AddForceAtPosition(engine::vec2(torgeForce, 0.0f), engine::vec2(at) + addForcePosition);
  isWorked = true;
  engine::Destroy(*this);
  // The rolling-stone warning of the obstacle trigger has done its job.
  if (engine::SceneObject* warn = engine::Runtime::Get().FindByName("WarnSign", true)) warn->SetActive(false);
}

}  // namespace game
