#pragma once
// The base of every collider: a set of shapes in the object's local space that follow its world
// placement (scale and facing included), as one or more fixtures of a physics body.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

class b2Body;
class b2Fixture;

namespace engine {

class RigidBody;
class PhysicsWorld;

// Receives a collider's shapes in its object's local space.
class ShapeSink {
 public:
  virtual ~ShapeSink() = default;
  virtual void Box(vec2 center, vec2 size, float angleDegrees = 0.0f) = 0;
  virtual void Circle(vec2 center, float radius) = 0;
  // A convex outline of up to 8 points; longer or concave outlines are cut into triangles.
  virtual void Polygon(const vec2* points, int count) = 0;
  virtual void Edge(vec2 a, vec2 b) = 0;
};

class Collider : public Component {
 public:
  vec2 offset() const { return offset_; }
  void SetOffset(vec2 o);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool t);

  // World-space box around the collider's shapes as they stand now.
  Bounds bounds() const;
  // The body this collider moves with: a RigidBody on its object or on an ancestor.
  RigidBody* attachedRigidBody() const;
  bool OverlapPoint(vec2 worldPoint) const;
  // Rebuilds the shapes now (the world also notices changed shape data at its next step).
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;

  static void DeclareFields(Fields<Collider>& f) { DeclareColliderFields(f); }
  // Every collider's own fields, so that each kind lists them even before it is registered.
  template <class T>
  static void DeclareColliderFields(Fields<T>& f) {
    f("offset", &Collider::offset_);
    f("isTrigger", &Collider::isTrigger_);
  }

  // Internal.
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
  b2Body* body() const { return body_; }

 protected:
  virtual void BuildShapes(ShapeSink& out) const = 0;
  // A fingerprint of the shape data; when it changes the fixtures are rebuilt.
  virtual uint64_t ShapeHash() const;
  static uint64_t HashFloats(uint64_t h, const float* v, size_t n);

  vec2 offset_{0.0f};
  bool isTrigger_ = false;

 private:
  friend class PhysicsWorld;
  b2Body* body_ = nullptr;
  bool ownBody_ = false;
  RigidBody* rigidBody_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  glm::mat2 builtLinear_{1.0f};  // local -> body linear part the fixtures were built with
  vec2 builtShift_{0.0f};
  uint64_t builtHash_ = 0;
  bool builtTrigger_ = false;
  bool registered_ = false;
  bool warnedShape_ = false;  // a bad shape is reported once per collider
  bool pending_ = false;      // transform changed since the last push
  int64_t movedStep_ = -1;    // physics step in which it last moved (contact pass)
  int32_t index_ = -1;        // slot in the world's list
  int32_t pendingIndex_ = -1;
};

}  // namespace engine
