/*
 * Turns the distance a projectile covered since the last frame into hits. OnFrame casts a line
 * from lastPosition to the current position and passes what it crossed to the virtual hooks, then
 * OnLateFrame stores the position for the next sweep. Movement has to happen before the frame's
 * sweep, because a step made between the sweep and OnLateFrame is never checked.
 */
#include "player/Projectile.h"

#include <cmath>

#include "core/ICanTakeDamage.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game {

using engine::vec2;
using engine::vec3;

void Projectile::DeclareFields(engine::Fields<Projectile>& f) {
  f("Speed", &Projectile::Speed);
  f("Damage", &Projectile::Damage);
  f("LayerCollision", &Projectile::LayerCollision);
  f("isPower", &Projectile::isPower);
  f("isUseRadar", &Projectile::isUseRadar);
  f("isDetect", &Projectile::isDetect);
  f("radarRadius", &Projectile::radarRadius);
}

void Projectile::DeclareMethods(engine::Methods<Projectile>& m) {
  m("SetUseRadarDelay", &Projectile::SetUseRadarDelay);
}

// Runs once per copy, from OnCreate or Initialize, whichever comes first, so a later launch speed
// or a Reflect never becomes the template.
void Projectile::CaptureTemplate() {
  if (templateCaptured_) return;
  templateCaptured_ = true;
  templateSpeed_ = Speed;
  templateLayers_ = LayerCollision;
  templateRadar_ = isUseRadar;
}

void Projectile::OnCreate() {
  CaptureTemplate();
}

void Projectile::OnEnable() {
  lastPosition = Position2D();
}

void Projectile::OnFirstFrame() {
  lastPosition = Position2D();
}

void Projectile::OnFrame() {
  SweepAndDispatch();
}

void Projectile::OnLateFrame() {
  lastPosition = Position2D();
}

vec2 Projectile::Position2D() const {
  return vec2(transform().position());
}

void Projectile::Initialize(engine::SceneObject* owner, vec2 direction, vec2 initialVelocity,
                            bool powerBullet, bool _isUseRadar, int damage, float speed) {
  CaptureTemplate();
  isPower = powerBullet;
  if (damage >= 0) Damage = damage;
  LayerCollision = templateLayers_;
  if (speed > 0.0f) {
    originalSpeed = templateSpeed_;
    Speed = speed;
    newSpeed = true;
  } else {
    Speed = templateSpeed_;
    originalSpeed = templateSpeed_;
    newSpeed = false;
  }
  // A zero direction keeps the current rotation; (0, 1) turns the object to 90 degrees and (-1, 0)
  // to 180.
  if (direction.x != 0.0f || direction.y != 0.0f) {
    float angle = std::atan2(direction.y, direction.x) * 180.0f / static_cast<float>(M_PI);
    transform().SetEulerAngles(vec3(0.0f, 0.0f, angle));
  }
  owner_ = owner;
  // A copy from the pool may still carry the homing of its last flight.
  CancelCalls("SetUseRadarDelay");
  isUseRadar = templateRadar_;
  isDetect = false;
  target = nullptr;
  if (_isUseRadar) CallLater("SetUseRadarDelay", 0.3f);
  direction_ = direction;
  initialVelocity_ = initialVelocity;
  // The sweep of the first frame starts where this flight starts, not where the last one ended.
  lastPosition = Position2D();
  OnInitialized();
}

// Only the sign of Speed changes; direction_ stays as launched. The enemy layers are added to the
// old ones, so the first targets can still be hit.
void Projectile::Reflect(engine::LayerMask enemyLayer) {
  Speed = -Speed;
  LayerCollision = LayerCollision | enemyLayer;
}

void Projectile::SweepAndDispatch() {
  vec2 now = Position2D();
  vec2 d = now - lastPosition;
  if (d.x == 0.0f && d.y == 0.0f) return;  // nothing was crossed
  if (engine::Physics::LinecastAll(lastPosition, now, LayerCollision, hits_) == 0) return;
  // The list is reused by the next sweep, and a hook may end this projectile.
  std::vector<engine::RaycastHit> hits = hits_;
  for (const engine::RaycastHit& hit : hits) {
    // Tested before each hit, because the hook for the previous one may have switched this
    // projectile off; the remaining hits are then dropped.
    if (!object().activeInHierarchy() || IsDestroyed()) return;
    engine::Collider* col = hit.collider.get();
    if (!col) continue;
    engine::SceneObject& other = col->object();
    if (&other == &object()) continue;
    Projectile* shot = other.Get<Projectile>();
    // The other shot is asked whether it ignores siblings, not this one.
    if (shot && shot->IgnoresSiblingShots() && shot->Owner() == Owner()) {
      OnCollideOwner();
      continue;
    }
    // Another projectile goes to OnCollideOther even when it can take damage.
    ICanTakeDamage* contract = other.Get<ICanTakeDamage>();
    if (!contract || shot) {
      OnCollideOther(hit);
      continue;
    }
    // The previous pointer is put back instead of null, so if the damage sets off another
    // projectile's sweep, Delivering() still names the outer one afterwards.
    Projectile* outer = delivering_;
    delivering_ = this;
    OnCollideTakeDamage(hit, *contract);
    delivering_ = outer;
  }
}

}  // namespace game
