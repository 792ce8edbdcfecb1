#pragma once
// A physics body for its object and the colliders below it: dynamic bodies are moved by the
// simulation, kinematic and static ones by their transform (kinematic ones also by a velocity).
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

enum class RigidBodyType { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };

class RigidBody : public Component {
 public:
  RigidBodyType bodyType() const { return bodyType_; }
  void SetBodyType(RigidBodyType t);
  bool isKinematic() const { return bodyType_ == RigidBodyType::Kinematic; }
  void SetIsKinematic(bool k) { SetBodyType(k ? RigidBodyType::Kinematic : RigidBodyType::Dynamic); }

  vec2 velocity() const;
  void SetVelocity(vec2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float g);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool f);
  float mass() const { return mass_; }
  void SetMass(float m);
  float linearDrag() const { return linearDrag_; }
  void SetLinearDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);

  vec2 position() const;  // of the body, world space
  void AddForce(vec2 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(vec2 force, vec2 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

  static void DeclareFields(Fields<RigidBody>& f);

  // Internal.
  b2Body* body() const { return body_; }
  void ApplyMass();

 private:
  friend class PhysicsWorld;
  RigidBodyType bodyType_ = RigidBodyType::Dynamic;
  float gravityScale_ = 1.0f;
  bool freezeRotation_ = false;
  float mass_ = 1.0f;
  float linearDrag_ = 0.0f;
  float angularDrag_ = 0.05f;

  b2Body* body_ = nullptr;
  bool pending_ = false;
  int32_t pendingIndex_ = -1;
  int32_t index_ = -1;
  vec2 syncedPosition_{0.0f};
  float syncedAngle_ = 0.0f;  // radians
};

}  // namespace engine
