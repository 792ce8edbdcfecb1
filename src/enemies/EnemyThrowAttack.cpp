/*
 * Decides when a grenade may be thrown and launches it. AllowAction checks the template and the
 * time since the last throw, CheckPlayer looks for a target in range unless throws are automatic,
 * Action stamps lastShoot, and Throw clones the grenade and pushes it off. Action launches nothing
 * and Throw leaves lastShoot alone, so a caller needs both for the rate limit to hold.
 */
#include "enemies/EnemyThrowAttack.h"

#include <cmath>

#include "enemies/EnemyPooling.h"
#include "enemies/Grenade.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace game {

using engine::vec2;
using engine::vec3;

void EnemyThrowAttack::DeclareFields(engine::Fields<EnemyThrowAttack>& f) {
  f("throwAction", &EnemyThrowAttack::throwAction);
  f("angleThrow", &EnemyThrowAttack::angleThrow);
  f("throwForce", &EnemyThrowAttack::throwForce);
  f("addTorque", &EnemyThrowAttack::addTorque);
  f("throwRate", &EnemyThrowAttack::throwRate);
  f("throwPosition", &EnemyThrowAttack::throwPosition);
  f("_Grenade", &EnemyThrowAttack::_Grenade);
  f("delayWhenContactGround", &EnemyThrowAttack::delayWhenContactGround);
  f("makeDamage", &EnemyThrowAttack::makeDamage);
  f("radius", &EnemyThrowAttack::radius);
  f("fireFX", &EnemyThrowAttack::fireFX);
  f("targetPlayer", &EnemyThrowAttack::targetPlayer);
  f("checkPoint", &EnemyThrowAttack::checkPoint);
  f("radiusDetectPlayer", &EnemyThrowAttack::radiusDetectPlayer);
}

void EnemyThrowAttack::DeclareMethods(engine::Methods<EnemyThrowAttack>& m) {
  m("Throw", &EnemyThrowAttack::Throw);
}

bool EnemyThrowAttack::AllowAction() {
  if (!_Grenade) {
    ReportMissingOnce(object().name() + " throws without a grenade template");
    return false;
  }
  // Strictly greater: with throwRate 0.5 and a throw stamped at 10.0, the next one is allowed just
  // after 10.5.
  return engine::Time::time() - lastShoot > throwRate;
}

bool EnemyThrowAttack::CheckPlayer() {
  if (throwAction == ThrowAction::ThrowAuto) return true;
  const engine::SceneObject& at = checkPoint ? *checkPoint : object();
  return engine::Physics::OverlapCircle(vec2(at.transform().position()), radiusDetectPlayer, targetPlayer) !=
         nullptr;
}

void EnemyThrowAttack::Action() {
  if (_Grenade) lastShoot = static_cast<float>(engine::Time::time());
}

void EnemyThrowAttack::Throw(bool isFacingRight) {
  const engine::SceneObject* templ = _Grenade.get();
  if (!templ) {
    ReportMissingOnce(object().name() + " throws without a grenade template");
    return;
  }
  const engine::SceneObject& from = throwPosition ? *throwPosition : object();
  const vec3 at = from.transform().position();
  const float angle = LaunchAngle(isFacingRight);
  engine::SceneObject& g = engine::Clone(*templ, at, engine::math::Euler(0.0f, 0.0f, angle));
  // Replaces the fuse, damage and radius that came with the template; false leaves the blast to
  // the grenade's own ground contact.
  if (Grenade* grenade = g.Get<Grenade>()) grenade->Init(delayWhenContactGround, makeDamage, radius, false);
  // At 60 degrees the axis is about (0.5, 0.87), so a force of 300 becomes (150, 260). At 135
  // degrees axis.x is about -0.71, which turns a torque of 100 into -71: the spin changes sign
  // with the throw's direction.
  const float a = angle * static_cast<float>(M_PI) / 180.0f;
  const vec2 axis(std::cos(a), std::sin(a));
  if (engine::RigidBody* body = g.Get<engine::RigidBody>()) {
    body->AddForce(axis * throwForce);
    body->AddTorque(addTorque * axis.x);
  }
  engine::Destroy(g, kGrenadeLifetime);
  PlacePooled(fireFX, at);
}

}  // namespace game
