#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DebugDraw.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/internal/Placement.h"

namespace engine {

// ---------------------------------------------------------------- Box2D callbacks

struct PhysicsWorld::Listener : b2ContactListener, b2ContactFilter, b2DestructionListener {
  PhysicsWorld* w = nullptr;
  bool removing = false;  // fixtures are being taken away: their ends are not reported

  void SayGoodbye(b2Joint* j) override {
    if (auto* s = reinterpret_cast<SpringJoint*>(j->GetUserData().pointer)) s->ForgetJoint();
  }
  void SayGoodbye(b2Fixture*) override {}

  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    Collider* a = ColliderOf(fa);
    Collider* b = ColliderOf(fb);
    if (!a || !b || &a->object() == &b->object()) return false;
    return (w->layerRow(a->object().layer()) & (1u << (b->object().layer() & 31))) != 0;
  }

  void Record(b2Contact* contact, EventKind kind) {
    if (removing) return;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) return;
    Collider* a = ColliderOf(fa);
    Collider* b = ColliderOf(fb);
    if (!a || !b) return;
    Event e{kind, a, b, {}};
    if (kind == EventKind::CollisionEnter) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      int n = std::min(contact->GetManifold()->pointCount, 2);
      e.info.pointCount = n;
      for (int i = 0; i < n; ++i) e.info.points[i] = {wm.points[i].x, wm.points[i].y};
      e.info.normal = -vec2(wm.normal.x, wm.normal.y);  // from b towards a
      b2Vec2 va = fa->GetBody()->GetLinearVelocity();
      b2Vec2 vb = fb->GetBody()->GetLinearVelocity();
      e.info.relativeVelocity = vec2(vb.x - va.x, vb.y - va.y);
    }
    w->contactEvents_.push_back(std::move(e));
  }
  void BeginContact(b2Contact* c) override { Record(c, EventKind::CollisionEnter); }
  void EndContact(b2Contact* c) override { Record(c, EventKind::CollisionExit); }
};

// ---------------------------------------------------------------- set-up

PhysicsWorld& PhysicsWorld::Get() {
  static PhysicsWorld* w = [] {
    auto* p = new PhysicsWorld();
    Runtime::Get().AddSystem(p);
    return p;
  }();
  return *w;
}

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), listener_(std::make_unique<Listener>()) {
  listener_->w = this;
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(listener_.get());
  world_->SetDestructionListener(listener_.get());
  for (auto& row : matrix_) row = 0xFFFFFFFFu;
  Transform::SetMovedHook(&PhysicsWorld::OnTransformMoved);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::ResetSettings() {
  for (auto& row : matrix_) row = 0xFFFFFFFFu;
  world_->SetGravity(b2Vec2(0.0f, -9.81f));
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    log::Warn("Layer collision: layer index out of range ({}, {})", a, b);
    return;
  }
  if (collide) {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
  // Existing solid contacts between those layers are filtered again at the next step.
  for (Collider* c : colliders_)
    if (c->object().layer() == a || c->object().layer() == b)
      for (b2Fixture* f : c->fixtures_) f->Refilter();
}

Collider* PhysicsWorld::ColliderOf(const b2Fixture* f) {
  return f ? reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer) : nullptr;
}

bool PhysicsWorld::Usable(const Collider* c) {
  return c && c->registered_ && !c->IsDestroyed() && c->object().activeInHierarchy();
}

// ---------------------------------------------------------------- overlap of shapes

bool PhysicsWorld::ShapesOverlap(const b2Shape& a, int childA, const b2Transform& xa, const b2Shape& b,
                                 int childB, const b2Transform& xb) {
  b2DistanceInput in;
  in.proxyA.Set(&a, childA);
  in.proxyB.Set(&b, childB);
  // Box2D keeps a thin skin around polygons and edges for its solver; overlap is about the
  // shapes themselves.
  if (a.GetType() != b2Shape::e_circle) in.proxyA.m_radius = 0.0f;
  if (b.GetType() != b2Shape::e_circle) in.proxyB.m_radius = 0.0f;
  in.transformA = xa;
  in.transformB = xb;
  in.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  return out.distance < 1e-5f;
}

bool PhysicsWorld::FixturesOverlap(const b2Fixture& a, int childA, const b2Fixture& b, int childB) {
  return ShapesOverlap(*a.GetShape(), childA, a.GetBody()->GetTransform(), *b.GetShape(), childB,
                       b.GetBody()->GetTransform());
}

// ---------------------------------------------------------------- building fixtures

namespace {

bool Finite(vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

float Cross(vec2 a, vec2 b) {
  return a.x * b.y - a.y * b.x;
}

float SignedArea(const vec2* p, int n) {
  float a = 0;
  for (int i = 0; i < n; ++i) a += Cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

bool IsConvex(const vec2* p, int n) {
  int sign = 0;
  for (int i = 0; i < n; ++i) {
    float c = Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]);
    if (std::fabs(c) < 1e-9f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign == 0)
      sign = s;
    else if (s != sign)
      return false;
  }
  return true;
}

// Whether Box2D can make a polygon of these points without welding them away.
bool GoodPolygon(const vec2* p, int n) {
  if (n < 3 || n > b2_maxPolygonVertices) return false;
  const float weld = b2_linearSlop;
  for (int i = 0; i < n; ++i) {
    if (!Finite(p[i])) return false;
    for (int j = i + 1; j < n; ++j)
      if (glm::length(p[i] - p[j]) < weld) return false;
  }
  return std::fabs(SignedArea(p, n)) > 1e-5f;
}

// Ear clipping of a simple outline into triangles.
void Triangulate(std::vector<vec2> poly, std::vector<std::array<vec2, 3>>& out) {
  if (SignedArea(poly.data(), static_cast<int>(poly.size())) < 0) std::reverse(poly.begin(), poly.end());
  int guard = 0;
  while (poly.size() > 3 && guard++ < 10000) {
    size_t n = poly.size();
    bool clipped = false;
    for (size_t i = 0; i < n; ++i) {
      vec2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
      if (Cross(b - a, c - b) <= 0) continue;
      bool inside = false;
      for (size_t k = 0; k < n && !inside; ++k) {
        vec2 p = poly[k];
        if (p == a || p == b || p == c) continue;
        inside = Cross(b - a, p - a) > 0 && Cross(c - b, p - b) > 0 && Cross(a - c, p - c) > 0;
      }
      if (inside) continue;
      out.push_back({a, b, c});
      poly.erase(poly.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple outline; keep what was cut
  }
  if (poly.size() == 3) out.push_back({poly[0], poly[1], poly[2]});
}

class FixtureBuilder : public ShapeSink {
 public:
  FixtureBuilder(Collider& c, b2Body* body, const glm::mat2& m, vec2 t, float density)
      : c_(c), body_(body), m_(m), t_(t), density_(density) {}

  void Box(vec2 center, vec2 size, float angleDegrees) override {
    vec2 h = glm::abs(size) * 0.5f;
    float a = angleDegrees * kDeg2Rad;
    vec2 ax(std::cos(a), std::sin(a)), ay(-std::sin(a), std::cos(a));
    vec2 p[4] = {center - ax * h.x - ay * h.y, center + ax * h.x - ay * h.y, center + ax * h.x + ay * h.y,
                 center - ax * h.x + ay * h.y};
    AddPolygon(p, 4);
  }
  void Circle(vec2 center, float radius) override {
    float s = std::max(glm::length(m_[0]), glm::length(m_[1]));
    float r = std::fabs(radius) * s;
    vec2 p = Map(center);
    if (!(r > 1e-4f) || !Finite(p)) {
      Reject("circle radius too small");
      return;
    }
    b2CircleShape shape;
    shape.m_p.Set(p.x, p.y);
    shape.m_radius = r;
    Add(shape);
  }
  void Polygon(const vec2* points, int count) override {
    if (count < 3) {
      Reject("polygon with fewer than 3 points");
      return;
    }
    if (count <= b2_maxPolygonVertices && IsConvex(points, count)) {
      AddPolygon(points, count);
      return;
    }
    std::vector<std::array<vec2, 3>> tris;
    Triangulate(std::vector<vec2>(points, points + count), tris);
    for (auto& t : tris) AddPolygon(t.data(), 3);
  }
  void Edge(vec2 a, vec2 b) override {
    vec2 pa = Map(a), pb = Map(b);
    if (!Finite(pa) || !Finite(pb) || glm::length(pb - pa) < b2_linearSlop) {
      Reject("edge too short");
      return;
    }
    b2EdgeShape shape;
    shape.SetTwoSided(b2Vec2(pa.x, pa.y), b2Vec2(pb.x, pb.y));
    Add(shape);
  }

 private:
  vec2 Map(vec2 p) const { return m_ * p + t_; }
  void AddPolygon(const vec2* points, int count) {
    vec2 q[b2_maxPolygonVertices];
    for (int i = 0; i < count; ++i) q[i] = Map(points[i]);
    if (!GoodPolygon(q, count)) {
      Reject("shape too small or flat");
      return;
    }
    b2Vec2 v[b2_maxPolygonVertices];
    for (int i = 0; i < count; ++i) v[i].Set(q[i].x, q[i].y);
    b2PolygonShape shape;
    shape.Set(v, count);
    Add(shape);
  }
  void Add(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = density_;
    def.friction = 0.4f;
    def.restitution = 0.0f;
    def.isSensor = c_.isTrigger();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c_);
    const_cast<std::vector<b2Fixture*>&>(c_.fixtures()).push_back(body_->CreateFixture(&def));
  }
  void Reject(const char* why) {
    if (!warned_ && !warnedOnce_)
      log::Warn("Collider on {}: {}; that shape is left out", c_.object().name(), why);
    warned_ = true;
  }

 public:
  bool warned_ = false;
  bool warnedOnce_ = false;

 private:
  Collider& c_;
  b2Body* body_;
  glm::mat2 m_;
  vec2 t_;
  float density_;
};

bool Near(const glm::mat2& a, const glm::mat2& b) {
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      if (std::fabs(a[i][j] - b[i][j]) > 1e-5f) return false;
  return true;
}
bool Near(vec2 a, vec2 b) {
  return std::fabs(a.x - b.x) <= 1e-5f && std::fabs(a.y - b.y) <= 1e-5f;
}

}  // namespace

void PhysicsWorld::Track(Component& c, Collider* collider, RigidBody* body, bool on) {
  uint32_t i = c.object().handle().index;
  if (i >= tracked_.size()) tracked_.resize(std::max<size_t>(i + 1, tracked_.size() * 2));
  std::vector<Tracked>& list = tracked_[i];
  if (on) {
    list.push_back({&c, collider, body});
  } else {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Tracked& t) { return t.component == &c; }),
               list.end());
  }
}

void PhysicsWorld::RebuildCollider(Collider& c) {
  // Placement of the collider relative to the body it sits on.
  Placement2D self = Placement2D::Of(c.transform());
  glm::mat2 m;
  vec2 t;
  if (c.rigidBody_ && c.rigidBody_->body_) {
    const b2Transform& bx = c.rigidBody_->body_->GetTransform();
    glm::mat2 inv = Placement2D::Rotation(-bx.q.GetAngle());
    m = inv * self.linear;
    t = inv * (self.translation - vec2(bx.p.x, bx.p.y));
  } else {
    m = Placement2D::Rotation(-self.Angle()) * self.linear;
    t = vec2(0.0f);
  }
  listener_->removing = true;
  for (b2Fixture* f : c.fixtures_) DestroyFixture(f);
  listener_->removing = false;
  c.fixtures_.clear();
  c.builtLinear_ = m;
  c.builtShift_ = t;
  c.builtHash_ = c.ShapeHash();
  c.builtTrigger_ = c.isTrigger_;
  if (!c.body_) return;
  FixtureBuilder builder(c, c.body_, m, t, 1.0f);
  builder.warnedOnce_ = c.warnedShape_;
  c.BuildShapes(builder);
  for (b2Fixture* f : c.fixtures_) queryIndex_.Add(f, step_);
  c.warnedShape_ |= builder.warned_;
  if (c.rigidBody_) c.rigidBody_->ApplyMass();
  if (c.movedStep_ != step_ + 1) {
    c.movedStep_ = step_ + 1;
    movedThisStep_.push_back(&c);
  }
}

void PhysicsWorld::Bind(Collider& c) {
  RigidBody* rb = c.attachedRigidBody();
  c.rigidBody_ = rb && rb->body_ ? rb : nullptr;
  if (c.rigidBody_) {
    if (rb->pending_) {
      pendingBodies_[rb->pendingIndex_] = nullptr;
      rb->pending_ = false;
      PushBody(*rb);
    }
    c.body_ = rb->body_;
    c.ownBody_ = false;
  } else {
    Placement2D p = Placement2D::Of(c.transform());
    b2BodyDef def;
    def.type = b2_staticBody;
    vec2 pos = Finite(p.translation) ? p.translation : vec2(0.0f);
    def.position.Set(pos.x, pos.y);
    def.angle = p.Angle();
    c.body_ = world_->CreateBody(&def);
    c.ownBody_ = true;
  }
  RebuildCollider(c);
}

void PhysicsWorld::Unbind(Collider& c) {
  listener_->removing = true;
  for (b2Fixture* f : c.fixtures_) DestroyFixture(f);
  c.fixtures_.clear();
  if (c.ownBody_ && c.body_) world_->DestroyBody(c.body_);
  listener_->removing = false;
  if (c.rigidBody_ && c.rigidBody_->body_) c.rigidBody_->ApplyMass();
  c.body_ = nullptr;
  c.ownBody_ = false;
  c.rigidBody_ = nullptr;
}

void PhysicsWorld::Rebind(Collider& c) {
  if (!c.registered_) return;
  Unbind(c);
  Bind(c);
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.registered_) return;
  c.registered_ = true;
  c.index_ = static_cast<int32_t>(colliders_.size());
  colliders_.push_back(&c);
  Track(c, &c, nullptr, true);
  Bind(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (!c.registered_) return;
  // Contacts of a collider that goes away end quietly.
  for (size_t i = 0; i < pairs_.size();) {
    if (pairs_[i].a.get() == &c || pairs_[i].b.get() == &c) {
      pairIndex_.erase(pairs_[i].key);
      if (i + 1 != pairs_.size()) {
        pairs_[i] = std::move(pairs_.back());
        pairIndex_[pairs_[i].key] = i;
      }
      pairs_.pop_back();
    } else {
      ++i;
    }
  }
  Unbind(c);
  if (c.pending_) {
    pendingColliders_[c.pendingIndex_] = nullptr;
    c.pending_ = false;
  }
  std::replace(movedThisStep_.begin(), movedThisStep_.end(), &c, static_cast<Collider*>(nullptr));
  c.movedStep_ = -1;
  Collider* last = colliders_.back();
  colliders_[c.index_] = last;
  last->index_ = c.index_;
  colliders_.pop_back();
  c.index_ = -1;
  c.registered_ = false;
  Track(c, &c, nullptr, false);
}

void PhysicsWorld::ReattachColliders(SceneObject& root) {
  std::vector<Collider*> list;
  for (Collider* c : colliders_)
    if (c->transform().IsChildOf(root.transform())) list.push_back(c);
  for (Collider* c : list) Rebind(*c);
}

// ---------------------------------------------------------------- bodies and joints

void PhysicsWorld::AddBody(RigidBody& rb) {
  if (rb.body_) return;
  Placement2D p = Placement2D::Of(rb.transform());
  b2BodyDef def;
  switch (rb.bodyType_) {
    case RigidBodyType::Dynamic:
      def.type = b2_dynamicBody;
      break;
    case RigidBodyType::Kinematic:
      def.type = b2_kinematicBody;
      break;
    case RigidBodyType::Static:
      def.type = b2_staticBody;
      break;
  }
  vec2 pos = Finite(p.translation) ? p.translation : vec2(0.0f);
  def.position.Set(pos.x, pos.y);
  def.angle = p.Angle();
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation_;
  def.linearDamping = rb.linearDrag_;
  def.angularDamping = rb.angularDrag_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  rb.syncedPosition_ = pos;
  rb.syncedAngle_ = def.angle;
  rb.index_ = static_cast<int32_t>(bodies_.size());
  bodies_.push_back(&rb);
  Track(rb, nullptr, &rb, true);
  ReattachColliders(rb.object());
  for (SpringJoint* j : joints_) j->TryConnect();
}

void PhysicsWorld::RemoveBody(RigidBody& rb) {
  if (!rb.body_) return;
  b2Body* body = rb.body_;
  for (SpringJoint* j : joints_)
    if (j->joint() && (j->joint()->GetBodyA() == body || j->joint()->GetBodyB() == body)) j->Disconnect();
  std::vector<Collider*> attached;
  for (Collider* c : colliders_)
    if (c->rigidBody_ == &rb) attached.push_back(c);
  // The colliders stay, on bodies of their own (or on a body further up).
  for (Collider* c : attached) Unbind(*c);
  listener_->removing = true;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) queryIndex_.Remove(f);
  world_->DestroyBody(body);
  listener_->removing = false;
  rb.body_ = nullptr;
  if (rb.pending_) {
    pendingBodies_[rb.pendingIndex_] = nullptr;
    rb.pending_ = false;
  }
  RigidBody* last = bodies_.back();
  bodies_[rb.index_] = last;
  last->index_ = rb.index_;
  bodies_.pop_back();
  rb.index_ = -1;
  Track(rb, nullptr, &rb, false);
  for (Collider* c : attached) Bind(*c);
}

void PhysicsWorld::AddJoint(SpringJoint& j) {
  if (j.index_ >= 0) return;
  j.index_ = static_cast<int32_t>(joints_.size());
  joints_.push_back(&j);
  j.TryConnect();
}

void PhysicsWorld::RemoveJoint(SpringJoint& j) {
  j.Disconnect();
  if (j.index_ < 0) return;
  SpringJoint* last = joints_.back();
  joints_[j.index_] = last;
  last->index_ = j.index_;
  joints_.pop_back();
  j.index_ = -1;
}

// ---------------------------------------------------------------- following transforms

void PhysicsWorld::OnTransformMoved(Transform& t) {
  PhysicsWorld& w = Get();
  if (w.writingBack_) return;
  uint32_t i = t.object().handle().index;
  if (i >= w.tracked_.size() || w.tracked_[i].empty()) return;
  const std::vector<Tracked>& list = w.tracked_[i];
  // Marked in the order of the object's components, which is the order they are pushed in.
  for (auto& comp : t.object().components()) {
    for (const Tracked& e : list) {
      if (e.component != comp.get()) continue;
      if (e.collider && e.collider->registered_) w.MarkPending(*e.collider);
      if (e.body && e.body->body_) w.MarkPending(*e.body);
      break;
    }
  }
}

void PhysicsWorld::MarkPending(Collider& c) {
  if (c.pending_) return;
  c.pending_ = true;
  c.pendingIndex_ = static_cast<int32_t>(pendingColliders_.size());
  pendingColliders_.push_back(&c);
}

void PhysicsWorld::MarkPending(RigidBody& rb) {
  if (rb.pending_) return;
  rb.pending_ = true;
  rb.pendingIndex_ = static_cast<int32_t>(pendingBodies_.size());
  pendingBodies_.push_back(&rb);
}

void PhysicsWorld::PushBody(RigidBody& rb) {
  Placement2D p = Placement2D::Of(rb.transform());
  if (!Finite(p.translation)) return;
  float angle = p.Angle();
  rb.body_->SetTransform(b2Vec2(p.translation.x, p.translation.y), angle);
  BodyMoved(*rb.body_);
  rb.body_->SetAwake(true);
  rb.syncedPosition_ = p.translation;
  rb.syncedAngle_ = angle;
}

void PhysicsWorld::BodyMoved(b2Body& body) {
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) queryIndex_.Moved(f, step_);
}

void PhysicsWorld::DestroyFixture(b2Fixture* f) {
  queryIndex_.Remove(f);
  f->GetBody()->DestroyFixture(f);
}

void PhysicsWorld::SyncCollider(Collider& c) {
  if (!c.body_) return;
  // Moved under another body (or out from under one): sit on the right body first.
  RigidBody* wanted = c.attachedRigidBody();
  if ((wanted && wanted->body_ ? wanted : nullptr) != c.rigidBody_) {
    Rebind(c);
    return;
  }
  if (c.rigidBody_ && c.rigidBody_->pending_) {
    RigidBody& rb = *c.rigidBody_;
    pendingBodies_[rb.pendingIndex_] = nullptr;
    rb.pending_ = false;
    PushBody(rb);
  }
  Placement2D p = Placement2D::Of(c.transform());
  if (!Finite(p.translation)) return;
  glm::mat2 m;
  vec2 t(0.0f);
  if (c.ownBody_) {
    float angle = p.Angle();
    c.body_->SetTransform(b2Vec2(p.translation.x, p.translation.y), angle);
    for (b2Fixture* f : c.fixtures_) queryIndex_.Moved(f, step_);
    m = Placement2D::Rotation(-angle) * p.linear;
  } else {
    const b2Transform& bx = c.body_->GetTransform();
    glm::mat2 inv = Placement2D::Rotation(-bx.q.GetAngle());
    m = inv * p.linear;
    t = inv * (p.translation - vec2(bx.p.x, bx.p.y));
  }
  if (!Near(m, c.builtLinear_) || !Near(t, c.builtShift_)) RebuildCollider(c);
  if (c.movedStep_ != step_ + 1) {
    c.movedStep_ = step_ + 1;
    movedThisStep_.push_back(&c);
  }
}

void PhysicsWorld::FlushPending() {
  // Bodies first, so colliders sitting on them measure against the new placement.
  for (size_t i = 0; i < pendingBodies_.size(); ++i) {
    RigidBody* rb = pendingBodies_[i];
    if (!rb) continue;
    rb->pending_ = false;
    if (rb->body_) PushBody(*rb);
  }
  pendingBodies_.clear();
  for (size_t i = 0; i < pendingColliders_.size(); ++i) {
    Collider* c = pendingColliders_[i];
    if (!c) continue;
    c->pending_ = false;
    SyncCollider(*c);
  }
  pendingColliders_.clear();
}

void PhysicsWorld::WriteBack() {
  writingBack_ = true;
  for (RigidBody* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b || b->GetType() == b2_staticBody || !b->IsAwake()) continue;
    b2Vec2 pos = b->GetPosition();
    float angle = b->GetAngle();
    if (Near(vec2(pos.x, pos.y), rb->syncedPosition_) && std::fabs(angle - rb->syncedAngle_) < 1e-6f)
      continue;
    Transform& tr = rb->transform();
    vec3 old = tr.position();
    tr.SetPosition(vec3(pos.x, pos.y, old.z));
    if (angle != rb->syncedAngle_)
      tr.SetRotation(glm::angleAxis(angle - rb->syncedAngle_, vec3(0, 0, 1)) * tr.rotation());
    (void)tr.localToWorld();
    rb->syncedPosition_ = {pos.x, pos.y};
    rb->syncedAngle_ = angle;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      if (Collider* c = ColliderOf(f); c && c->movedStep_ != step_) {
        c->movedStep_ = step_;
        movedThisStep_.push_back(c);
      }
  }
  writingBack_ = false;
}

void PhysicsWorld::ValidateShapes() {
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider* c = colliders_[i];
    if (c->ShapeHash() != c->builtHash_) {
      RebuildCollider(*c);
    } else if (c->isTrigger_ != c->builtTrigger_) {
      for (b2Fixture* f : c->fixtures_) f->SetSensor(c->isTrigger_);
      c->builtTrigger_ = c->isTrigger_;
      if (c->movedStep_ != step_ + 1) {
        c->movedStep_ = step_ + 1;
        movedThisStep_.push_back(c);
      }
    }
  }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::BeginFrame() {
  DebugDraw::Clear();
}

void PhysicsWorld::PhysicsStep(float dt) {
  ValidateShapes();
  SyncPending();
  for (SpringJoint* j : joints_) {
    if (!j->joint()) j->TryConnect();
    j->Tune();
  }
  ++step_;
  world_->Step(dt, 8, 3);
  for (RigidBody* rb : bodies_)
    if (rb->body_ && rb->body_->GetType() != b2_staticBody) BodyMoved(*rb->body_);
  WriteBack();
  TriggerPass();
  DispatchCollisions();
}

namespace {
struct AabbQuery : b2QueryCallback {
  std::vector<b2Fixture*>* out;
  bool ReportFixture(b2Fixture* f) override {
    out->push_back(f);
    return true;
  }
};

bool HasBody(const Collider& c) {
  RigidBody* rb = c.attachedRigidBody();
  return rb && rb->isActiveAndEnabled();
}
}  // namespace

void PhysicsWorld::TriggerPass() {
  static std::vector<b2Fixture*> candidates;
  std::vector<Collider*> moved;
  moved.swap(movedThisStep_);
  for (Collider* m : moved) {
    if (!m || !Usable(m) || m->movedStep_ != step_) continue;
    bool mTrigger = m->isTrigger_;
    bool mBody = HasBody(*m);
    for (b2Fixture* f : m->fixtures_) {
      for (int ci = 0; ci < f->GetShape()->GetChildCount(); ++ci) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), ci);
        candidates.clear();
        AabbQuery q;
        q.out = &candidates;
        world_->QueryAABB(&q, box);
        for (b2Fixture* g : candidates) {
          Collider* n = ColliderOf(g);
          if (!n || n == m || !Usable(n) || &n->object() == &m->object()) continue;
          if (!mTrigger && !n->isTrigger_) continue;
          if (m->rigidBody_ && m->rigidBody_ == n->rigidBody_) continue;
          if (!mBody && !HasBody(*n)) continue;
          if ((matrix_[m->object().layer()] & (1u << n->object().layer())) == 0) continue;
          Collider* lo = m->handle().index < n->handle().index ? m : n;
          Collider* hi = lo == m ? n : m;
          uint64_t key = (static_cast<uint64_t>(lo->handle().index) << 32) | hi->handle().index;
          auto it = pairIndex_.find(key);
          if (it != pairIndex_.end() && pairs_[it->second].seenStep == step_) continue;
          bool touching = false;
          for (int cj = 0; cj < g->GetShape()->GetChildCount() && !touching; ++cj)
            touching = FixturesOverlap(*f, ci, *g, cj);
          if (!touching) continue;
          if (it != pairIndex_.end()) {
            pairs_[it->second].seenStep = step_;
          } else {
            pairIndex_[key] = pairs_.size();
            pairs_.push_back({lo, hi, key, step_, step_});
          }
        }
      }
    }
  }
  moved.clear();
  if (movedThisStep_.empty()) movedThisStep_.swap(moved);  // keep the capacity

  // Pairs seen again stay; pairs with a moved side that were not seen have parted.
  size_t w = 0;
  for (size_t r = 0; r < pairs_.size(); ++r) {
    Pair& p = pairs_[r];
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    bool keep = true;
    if (!Usable(a) || !Usable(b)) {
      keep = false;
    } else if (p.seenStep == step_) {
      events_.push_back(
          {p.bornStep == step_ ? EventKind::TriggerEnter : EventKind::TriggerStay, p.a, p.b, {}});
    } else if (a->movedStep_ == step_ || b->movedStep_ == step_) {
      events_.push_back({EventKind::TriggerExit, p.a, p.b, {}});
      keep = false;
    } else {
      events_.push_back({EventKind::TriggerStay, p.a, p.b, {}});
    }
    if (keep) {
      if (w != r) pairs_[w] = std::move(pairs_[r]);
      pairIndex_[pairs_[w].key] = w;
      ++w;
    } else {
      pairIndex_.erase(p.key);
    }
  }
  pairs_.resize(w);

  // Callbacks may add, move or remove colliders; they work on a list taken now.
  std::vector<Event> batch;
  batch.swap(events_);
  for (const Event& e : batch) Deliver(e);
  batch.clear();
  if (events_.empty()) events_.swap(batch);
}

void PhysicsWorld::DispatchCollisions() {
  if (contactEvents_.empty()) return;
  std::vector<Event> batch;
  batch.swap(contactEvents_);
  for (const Event& e : batch) Deliver(e);
}

namespace {
void CallOn(SceneObject& o, const std::function<void(Component&)>& fn) {
  std::vector<Ref<Component>> comps;
  comps.reserve(o.components().size());
  for (auto& c : o.components()) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.get();
    if (c && c->isActiveAndEnabled() && !c->IsDestroyed()) fn(*c);
  }
}

// The objects that hear about a collider's contacts: its own, and its body's when elsewhere.
void ForReceivers(Collider& self, const std::function<void(Component&)>& fn) {
  CallOn(self.object(), fn);
  RigidBody* rb = self.attachedRigidBody();
  if (rb && &rb->object() != &self.object() && PhysicsWorld::Usable(&self)) CallOn(rb->object(), fn);
}
}  // namespace

void PhysicsWorld::Deliver(const Event& e) {
  Collider* a = e.a.get();
  Collider* b = e.b.get();
  for (int side = 0; side < 2; ++side) {
    if (!Usable(a) || !Usable(b)) return;
    Collider& self = side == 0 ? *a : *b;
    Collider& other = side == 0 ? *b : *a;
    switch (e.kind) {
      case EventKind::TriggerEnter:
        ForReceivers(self, [&](Component& c) { c.OnTriggerEnter(other); });
        break;
      case EventKind::TriggerStay:
        ForReceivers(self, [&](Component& c) { c.OnTriggerStay(other); });
        break;
      case EventKind::TriggerExit:
        ForReceivers(self, [&](Component& c) { c.OnTriggerExit(other); });
        break;
      case EventKind::CollisionEnter:
      case EventKind::CollisionExit: {
        Collision info = e.info;
        info.collider = &other;
        info.ownCollider = &self;
        info.rigidBody = other.attachedRigidBody();
        if (side == 1) {
          info.normal = -info.normal;
          info.relativeVelocity = -info.relativeVelocity;
        }
        if (e.kind == EventKind::CollisionEnter)
          ForReceivers(self, [&](Component& c) { c.OnCollisionEnter(info); });
        else
          ForReceivers(self, [&](Component& c) { c.OnCollisionExit(info); });
        break;
      }
    }
  }
}

// ---------------------------------------------------------------- debug outlines

void PhysicsWorld::Render() {
  if (DebugDraw::enabled()) DebugDraw::AddColliders();
}

}  // namespace engine
