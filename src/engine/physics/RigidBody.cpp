/*
 * Holds a body's settings in its own fields and passes them on to the Box2D body while there is
 * one. Enabling and disabling go through PhysicsWorld. Without a body, setters for stored settings
 * still keep the value, whereas velocities and forces are dropped. Calls that depend on where the
 * body is push pending transform moves first.
 */
#include "engine/physics/RigidBody.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void RigidBody::DeclareFields(Fields<RigidBody>& f) {
  f("bodyType", &RigidBody::bodyType_);
  f("gravityScale", &RigidBody::gravityScale_);
  f("freezeRotation", &RigidBody::freezeRotation_);
  f("mass", &RigidBody::mass_);
  f("linearDrag", &RigidBody::linearDrag_);
  f("angularDrag", &RigidBody::angularDrag_);
}

void RigidBody::OnEnable() {
  PhysicsWorld::Get().AddBody(*this);
}

void RigidBody::OnDisable() {
  PhysicsWorld::Get().RemoveBody(*this);
}

void RigidBody::SetBodyType(RigidBodyType t) {
  bodyType_ = t;
  if (!body_) return;
  // Pending moves reach the body before its type changes.
  PhysicsWorld::Get().SyncPending();
  switch (t) {
    case RigidBodyType::Dynamic:
      body_->SetType(b2_dynamicBody);
      break;
    case RigidBodyType::Kinematic:
      body_->SetType(b2_kinematicBody);
      break;
    case RigidBodyType::Static:
      body_->SetType(b2_staticBody);
      break;
  }
  // SetType makes Box2D recompute the mass from the fixtures, so mass_ has to be applied again.
  ApplyMass();
  body_->SetAwake(true);
}

void RigidBody::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Starts from the fixtures' own mass, so repeated calls do not scale an already scaled value.
  // With mass_ at zero or below, that computed mass stays.
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  if (md.mass > 0.0f && mass_ > 0.0f) {
    // Inertia grows in proportion to mass: fixtures weighing 2 with inertia 0.5 and mass_ 6 give k
    // = 3 and inertia 1.5.
    float k = mass_ / md.mass;
    md.I *= k;
    md.mass = mass_;
    body_->SetMassData(&md);
  } else if (mass_ > 0.0f) {
    // No collider left to weigh it (all switched off): the body keeps its own mass, so it still
    // falls and takes forces instead of hanging in the air.
    md.mass = mass_;
    md.center = b2Vec2_zero;
    // Zero inertia means torques do not turn the body.
    md.I = 0.0f;
    body_->SetMassData(&md);
  }
}

vec2 RigidBody::velocity() const {
  if (!body_) return vec2(0.0f);
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void RigidBody::SetVelocity(vec2 v) {
  // A NaN or infinite component leaves the previous velocity in place.
  if (body_ && std::isfinite(v.x) && std::isfinite(v.y)) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float RigidBody::angularVelocity() const {
  // Callers see degrees per second, Box2D radians: 90 here is about 1.57 there.
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : 0.0f;
}

void RigidBody::SetAngularVelocity(float d) {
  if (body_ && std::isfinite(d)) body_->SetAngularVelocity(d * kDeg2Rad);
}

void RigidBody::SetGravityScale(float g) {
  gravityScale_ = g;
  if (body_) body_->SetGravityScale(g);
}

void RigidBody::SetFreezeRotation(bool f) {
  freezeRotation_ = f;
  if (!body_) return;
  body_->SetFixedRotation(f);
  // Changing fixed rotation also resets Box2D's mass data.
  ApplyMass();
}

void RigidBody::SetMass(float m) {
  mass_ = m;
  ApplyMass();
}

void RigidBody::SetLinearDrag(float d) {
  linearDrag_ = d;
  if (body_) body_->SetLinearDamping(d);
}

void RigidBody::SetAngularDrag(float d) {
  angularDrag_ = d;
  if (body_) body_->SetAngularDamping(d);
}

vec2 RigidBody::position() const {
  if (!body_) return vec2(transform().position());
  PhysicsWorld::Get().SyncPending();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

void RigidBody::AddForce(vec2 f, ForceMode mode) {
  if (!body_) return;
  // A force acts over the next step, an impulse changes velocity at once: 4 on mass 2 adds 2. Both
  // wake the body.
  if (mode == ForceMode::Force)
    body_->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
  else
    body_->ApplyLinearImpulseToCenter(b2Vec2(f.x, f.y), true);
}

void RigidBody::AddForceAtPosition(vec2 f, vec2 p, ForceMode mode) {
  if (!body_) return;
  // The turning effect depends on the offset from p to the centre of mass, so the body must be at
  // its current transform first.
  PhysicsWorld::Get().SyncPending();
  if (mode == ForceMode::Force)
    body_->ApplyForce(b2Vec2(f.x, f.y), b2Vec2(p.x, p.y), true);
  else
    body_->ApplyLinearImpulse(b2Vec2(f.x, f.y), b2Vec2(p.x, p.y), true);
}

void RigidBody::AddTorque(float t, ForceMode mode) {
  if (!body_) return;
  if (mode == ForceMode::Force)
    body_->ApplyTorque(t, true);
  else
    body_->ApplyAngularImpulse(t, true);
}

}  // namespace engine
