/*
 * Ties a body to another body, or to a point in the world, with a Box2D distance joint. Enabling
 * only registers the component with the physics world; TryConnect makes the joint once the bodies
 * it needs exist, Tune refreshes its stiffness and Disconnect destroys it.
 */
#include "engine/physics/SpringJoint.h"

#include <box2d/box2d.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {
// A fixed body for springs that hang from a point in the world.
b2Body* Ground() {
  static b2Body* ground = nullptr;
  if (!ground) {
    b2BodyDef def;
    ground = PhysicsWorld::Get().world().CreateBody(&def);
  }
  return ground;
}
}  // namespace

void SpringJoint::DeclareFields(Fields<SpringJoint>& f) {
  f("connectedBody", &SpringJoint::connectedBody);
  f("anchor", &SpringJoint::anchor);
  f("connectedAnchor", &SpringJoint::connectedAnchor);
  f("autoConfigureDistance", &SpringJoint::autoConfigureDistance);
  f("distance", &SpringJoint::distance);
  f("frequency", &SpringJoint::frequency);
  f("dampingRatio", &SpringJoint::dampingRatio);
}

void SpringJoint::OnEnable() {
  configured_ = false;
  PhysicsWorld::Get().AddJoint(*this);
}

void SpringJoint::OnDisable() {
  PhysicsWorld::Get().RemoveJoint(*this);
}

void SpringJoint::TryConnect() {
  if (joint_ || !isActiveAndEnabled()) return;
  RigidBody* own = Get<RigidBody>();
  if (!own || !own->body()) return;
  RigidBody* other = connectedBody.get();
  // A null `other` means hanging from the world, so a reference whose target is gone is told apart
  // here and makes no joint.
  if (connectedBody.IsGone() || (other && !other->body())) return;
  PhysicsWorld& w = PhysicsWorld::Get();
  w.SyncPending();
  b2Body* a = own->body();
  b2Body* b = other ? other->body() : Ground();
  b2Vec2 wa = a->GetWorldPoint(b2Vec2(anchor.x, anchor.y));
  b2Vec2 wb = other ? b->GetWorldPoint(b2Vec2(connectedAnchor.x, connectedAnchor.y))
                    : b2Vec2(connectedAnchor.x, connectedAnchor.y);
  // Measured once per enabling, so a later reconnect keeps the rest length instead of taking the
  // distance of that moment.
  if (autoConfigureDistance && !configured_) {
    distance = (wb - wa).Length();
    configured_ = true;
  }
  b2DistanceJointDef def;
  def.Initialize(a, b, wa, wb);
  // Initialize sets the lengths from the current anchor distance, so they are assigned after it.
  // With a frequency the limits are 0 and 1e9 and only the spring pulls back; at 0 both limits
  // equal the length, which makes a rigid rod.
  def.length = std::max(distance, b2_linearSlop);
  def.minLength = frequency > 0.0f ? 0.0f : def.length;
  def.maxLength = frequency > 0.0f ? 1e9f : def.length;
  if (frequency > 0.0f) b2LinearStiffness(def.stiffness, def.damping, frequency, dampingRatio, a, b);
  def.collideConnected = true;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  joint_ = w.world().CreateJoint(&def);
}

void SpringJoint::Tune() {
  // A rigid joint has no stiffness to update.
  if (!joint_ || frequency <= 0.0f) return;
  auto* j = static_cast<b2DistanceJoint*>(joint_);
  float stiffness = 0, damping = 0;
  b2LinearStiffness(stiffness, damping, frequency, dampingRatio, j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(stiffness);
  j->SetDamping(damping);
}

void SpringJoint::Disconnect() {
  if (!joint_) return;
  PhysicsWorld::Get().world().DestroyJoint(joint_);
  joint_ = nullptr;
}

}  // namespace engine
