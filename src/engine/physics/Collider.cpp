/*
 * Ties a collider's life and shape data to the physics world: enabling adds it, disabling removes
 * it, and changes to a registered collider ask the world to rebuild its fixtures. Before
 * registration the setters just store values. Queries on a registered collider first push pending
 * transforms, then read the fixtures.
 */
#include "engine/physics/Collider.h"

#include <box2d/box2d.h>

#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

SceneObject* Collision::object() const {
  return collider ? &collider->object() : nullptr;
}

uint64_t Collider::HashFloats(uint64_t h, const float* v, size_t n) {
  // Hashes the raw bits, so the result is exact: 0.0 and -0.0 count as different, while an
  // unchanged NaN hashes the same.
  for (size_t i = 0; i < n; ++i) {
    uint32_t bits;
    std::memcpy(&bits, &v[i], sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  }
  return h;
}

uint64_t Collider::ShapeHash() const {
  return HashFloats(14695981039346656037ull, &offset_.x, 2);
}

void Collider::SetOffset(vec2 o) {
  offset_ = o;
  if (registered_) PhysicsWorld::Get().RebuildCollider(*this);
}

void Collider::SetIsTrigger(bool t) {
  if (isTrigger_ == t) return;
  isTrigger_ = t;
  if (!registered_) return;
  for (b2Fixture* f : fixtures_) f->SetSensor(t);
  builtTrigger_ = t;
  // The contact pass looks at this collider's pairs again at the next step.
  PhysicsWorld::Get().RebuildCollider(*this);
}

void Collider::Refresh() {
  if (registered_) PhysicsWorld::Get().RebuildCollider(*this);
}

void Collider::OnEnable() {
  PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable() {
  PhysicsWorld::Get().RemoveCollider(*this);
}

RigidBody* Collider::attachedRigidBody() const {
  // The search starts at the collider's own object; a disabled body is passed over in favour of an
  // active one higher up.
  for (const SceneObject* o = &object(); o; o = o->parent())
    if (RigidBody* rb = o->Get<RigidBody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  if (!registered_) {
    vec3 p = transform().position();
    return {vec2(p), vec2(p)};
  }
  PhysicsWorld& w = PhysicsWorld::Get();
  if (pending_) w.SyncPending();
  if (ShapeHash() != builtHash_) w.RebuildCollider(const_cast<Collider&>(*this));
  Bounds out;
  bool any = false;
  for (b2Fixture* f : fixtures_) {
    const b2Shape* s = f->GetShape();
    for (int i = 0; i < s->GetChildCount(); ++i) {
      b2AABB box;
      s->ComputeAABB(&box, f->GetBody()->GetTransform(), i);
      // Box2D pads polygon and edge boxes by m_radius, which is a skin. For a circle m_radius is
      // the real size, so nothing is taken off.
      float skin = s->GetType() == b2Shape::e_circle ? 0.0f : s->m_radius;
      Bounds b{{box.lowerBound.x + skin, box.lowerBound.y + skin},
               {box.upperBound.x - skin, box.upperBound.y - skin}};
      // Starting from the first box keeps the default box at the world origin out of the union.
      if (!any)
        out = b;
      else
        out.Encapsulate(b);
      any = true;
    }
  }
  if (!any) {
    vec3 p = transform().position();
    return {vec2(p), vec2(p)};
  }
  return out;
}

bool Collider::OverlapPoint(vec2 p) const {
  if (!registered_) return false;
  if (pending_) PhysicsWorld::Get().SyncPending();
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(b2Vec2(p.x, p.y))) return true;
  return false;
}

}  // namespace engine
