/*
 * Answers ray, overlap and shape-cast queries against the physics world. Rays walk the index
 * returned by PrepareQuery, or a gathered Region, with TreeRay judging each fixture they meet.
 * Overlaps and shape casts sync pending transforms, take candidates from Box2D's broad phase and
 * then test the real shapes. Multi-result queries are reduced to one entry per collider before
 * they return. Several helpers keep static buffers, so queries must not run on two threads at
 * once, and a returned buffer is good until the same helper runs again.
 */
#include "engine/physics/Physics.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

bool Finite(vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// The mask holds one bit per layer: mask 4 lets layer 2 through. The & 31 keeps the shift within
// the 32 bits.
bool Pass(const Collider* c, uint32_t mask) {
  return c && PhysicsWorld::Usable(c) && ((mask >> (c->object().layer() & 31)) & 1u);
}

b2Vec2 B(vec2 v) {
  return {v.x, v.y};
}
vec2 V(const b2Vec2& v) {
  return {v.x, v.y};
}

// Ray and cast arguments made usable: a unit direction and a positive, finite length.
bool Prepare(vec2 origin, vec2& dir, float& distance) {
  // Written as !(distance > 0) so that NaN is refused along with zero and negative lengths.
  if (!Finite(origin) || !Finite(dir) || !(distance > 0.0f)) return false;
  float len = glm::length(dir);
  if (!(len > 1e-12f)) return false;
  // Distance stays in world units whatever the length of dir: (3, 4) with distance 10 becomes
  // (0.6, 0.8) and still reaches 10 units.
  dir /= len;
  distance = std::min(distance, Physics::kInfinity);
  return true;
}

struct Collect : b2QueryCallback {
  std::vector<b2Fixture*>* out;
  bool ReportFixture(b2Fixture* f) override {
    out->push_back(f);
    // Returning true tells Box2D to go on with the query.
    return true;
  }
};

// Overlaps and casts walk Box2D's own broad phase: their results come in its order.
std::vector<b2Fixture*>& Candidates(const b2AABB& box) {
  // Kept between calls to reuse its memory. A second call overwrites the list, so a caller must
  // finish its loop before asking for candidates again.
  static std::vector<b2Fixture*> buf;
  buf.clear();
  Collect q;
  q.out = &buf;
  PhysicsWorld::Get().world().QueryAABB(&q, box);
  return buf;
}

// Fixtures (passing the mask) whose shape contains the point.
std::vector<b2Fixture*>& Containing(vec2 p, uint32_t mask) {
  static std::vector<b2Fixture*> inside;
  inside.clear();
  b2AABB box;
  // The tiny box just selects candidates from the broad phase; TestPoint decides. Edges have no
  // inside, so Box2D reports no point as contained in them.
  box.lowerBound = B(p - vec2(1e-4f));
  box.upperBound = B(p + vec2(1e-4f));
  for (b2Fixture* f : Candidates(box))
    if (Pass(PhysicsWorld::ColliderOf(f), mask) && f->TestPoint(B(p))) inside.push_back(f);
  return inside;
}

// Nearest first; one hit per collider (its nearest).
void SortHits(std::vector<RaycastHit>& out) {
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    // Equal distances are ordered by handle index, which makes the result independent of the order
    // in which fixtures were found.
    return a.collider.handle().index < b.collider.handle().index;
  });
  // Compacts in place: r reads, w marks the end of the kept hits. As the list is sorted, the first
  // hit of a collider is its nearest: A at 1, B at 2, A at 3 leaves A at 1 and B at 2.
  size_t w = 0;
  for (size_t r = 0; r < out.size(); ++r) {
    bool dup = false;
    for (size_t k = 0; k < w && !dup; ++k) dup = out[k].collider.handle() == out[r].collider.handle();
    if (dup) continue;
    if (w != r) out[w] = std::move(out[r]);
    ++w;
  }
  out.resize(w);
}

// Drops repeats caused by colliders with several fixtures and keeps the order of first appearance:
// A, B, A becomes A, B.
void Unique(std::vector<Collider*>& out) {
  size_t w = 0;
  for (size_t r = 0; r < out.size(); ++r) {
    if (std::find(out.begin(), out.begin() + static_cast<long>(w), out[r]) !=
        out.begin() + static_cast<long>(w))
      continue;
    out[w++] = out[r];
  }
  out.resize(w);
}

// One walk of the query index per ray: a fixture whose shape holds the origin is a hit at
// distance 0; any other is asked for its crossing.
struct TreeRay {
  uint32_t mask;
  b2Vec2 origin;
  bool firstOnly = false;
  const SceneObject* ignore = nullptr;
  Physics::HitFilter accept = nullptr;
  void* context = nullptr;
  // All hits:
  float length = 0.0f;
  vec2 dir{0.0f};
  std::vector<RaycastHit>* out = nullptr;
  // First hit:
  b2Fixture* best = nullptr;
  Collider* bestCollider = nullptr;
  b2Vec2 point, normal;
  float fraction = 1.0f;
  bool inside = false;

  // The return value is the ray's new maximum fraction: the old one to carry on unchanged, a
  // smaller one to clip the ray at a hit, 0 to stop the walk.
  float operator()(const b2RayCastInput& input, b2Fixture* f) {
    Collider* c = PhysicsWorld::ColliderOf(f);
    if (!Pass(c, mask) || &c->object() == ignore) return input.maxFraction;
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Shape& shape = *f->GetShape();
    // This test must come before the ray cast, because Box2D reports no crossing for a ray that
    // starts inside a circle or polygon.
    if (shape.TestPoint(xf, origin)) {
      if (firstOnly) {
        if (accept) {
          RaycastHit h;
          h.collider = c;
          h.point = V(origin);
          h.normal = -dir;
          // A refused fixture leaves the ray at its present length, so it passes through to
          // whatever lies behind.
          if (!accept(h, context)) return input.maxFraction;
        }
        best = f;
        bestCollider = c;
        inside = true;
        fraction = 0.0f;
        return 0.0f;  // nothing is nearer
      }
      RaycastHit h;
      h.collider = c;
      h.point = V(origin);
      h.normal = -dir;
      out->push_back(std::move(h));
      return input.maxFraction;
    }
    // A copy of the input that shrinks with each accepted first hit, so a later child must cross
    // no farther along. When collecting all hits it stays at full length.
    b2RayCastInput sub = input;
    const int children = shape.GetChildCount();
    for (int child = 0; child < children; ++child) {
      b2RayCastOutput o;
      if (!shape.RayCast(&o, sub, xf, child)) continue;
      b2Vec2 p = input.p1 + o.fraction * (input.p2 - input.p1);
      if (firstOnly) {
        if (accept) {
          // The filter sees crossings in the order of the walk, not by distance, so it may accept
          // one that a nearer hit replaces afterwards.
          RaycastHit h;
          h.collider = c;
          h.point = V(p);
          h.normal = V(o.normal);
          h.distance = o.fraction * length;
          h.fraction = o.fraction;
          if (!accept(h, context)) continue;
        }
        // Two surfaces at the same distance (a lift flush with the ground): the one RaycastAll
        // would list first wins, whatever order the index holds them in. (Of several shapes over
        // the origin, the first one met is taken.)
        if (best && o.fraction == fraction && bestCollider->handle().index <= c->handle().index) continue;
        best = f;
        bestCollider = c;
        fraction = o.fraction;
        point = p;
        normal = o.normal;
        sub.maxFraction = o.fraction;
        continue;
      }
      RaycastHit h;
      h.collider = c;
      h.point = V(p);
      h.normal = V(o.normal);
      h.distance = o.fraction * length;
      h.fraction = o.fraction;
      out->push_back(std::move(h));
    }
    return sub.maxFraction;
  }
};

RaycastHit InsideHit(Collider* c, vec2 origin, vec2 dir) {
  RaycastHit h;
  h.collider = c;
  h.point = origin;
  h.normal = -dir;
  h.distance = 0.0f;
  h.fraction = 0.0f;
  return h;
}

// Sweeps `shape` (placed at `origin`) along dir for `distance`.
int ShapeCastAll(const b2Shape& shape, vec2 origin, vec2 dir, float distance, uint32_t mask,
                 std::vector<RaycastHit>& out) {
  // Expects dir to be a unit vector and distance to be positive, as Prepare leaves them; the hit's
  // fraction is found by dividing by distance.
  out.clear();
  PhysicsWorld::Get().SyncPending();
  b2Transform start(B(origin), b2Rot(0.0f));
  b2Transform end(B(origin + dir * distance), b2Rot(0.0f));
  b2AABB a, b;
  shape.ComputeAABB(&a, start, 0);
  shape.ComputeAABB(&b, end, 0);
  // The sweep is straight and without rotation, so the union of the start and end boxes covers the
  // whole path.
  a.Combine(b);
  for (b2Fixture* f : Candidates(a)) {
    Collider* c = PhysicsWorld::ColliderOf(f);
    if (!Pass(c, mask)) continue;
    const b2Shape& fs = *f->GetShape();
    const b2Transform& fx = f->GetBody()->GetTransform();
    for (int i = 0; i < fs.GetChildCount(); ++i) {
      // A shape that overlaps at the start is a hit at distance 0 with the normal facing back
      // along the sweep, and needs no cast.
      if (PhysicsWorld::ShapesOverlap(shape, 0, start, fs, i, fx)) {
        out.push_back(InsideHit(c, origin, dir));
        continue;
      }
      b2ShapeCastInput in;
      in.proxyA.Set(&fs, i);
      in.proxyB.Set(&shape, 0);
      in.transformA = fx;
      in.transformB = start;
      in.translationB = B(dir * distance);
      b2ShapeCastOutput o;
      if (!b2ShapeCast(&o, &in)) continue;
      vec2 n = V(o.normal);
      // Turns the normal against the motion, so that `along` below is not negative.
      if (glm::dot(n, dir) > 0.0f) n = -n;
      float t = o.lambda * distance;
      // Box2D stops the cast near, not at, the touching point (it keeps a skin); walk the
      // rest of the way by the true gap between the shapes.
      const float rA = fs.GetType() == b2Shape::e_circle ? fs.m_radius : 0.0f;
      const float rB = shape.GetType() == b2Shape::e_circle ? shape.m_radius : 0.0f;
      // The share of each unit travelled that closes the gap: 1 head on, near 0 when grazing.
      const float along = -glm::dot(dir, n);
      b2DistanceInput di;
      di.proxyA.Set(&fs, i);
      di.proxyB.Set(&shape, 0);
      di.transformA = fx;
      di.useRadii = false;
      b2DistanceOutput d;
      for (int iter = 0; iter < 4; ++iter) {
        di.transformB = b2Transform(B(origin + dir * t), b2Rot(0.0f));
        b2SimplexCache cache;
        cache.count = 0;
        b2Distance(&d, &cache, &di);
        float gap = d.distance - rA - rB;
        // Stops when the cores touch, the gap is closed or the approach is so shallow that
        // dividing by `along` would throw t far off.
        if (d.distance <= 0.0f || std::fabs(gap) < 1e-6f || along < 0.05f) break;
        // A gap of 0.01 with along 0.5 needs 0.02 more travel. A negative gap moves the shape
        // back, and the clamp holds t within the sweep.
        t = std::clamp(t + gap / along, 0.0f, distance);
      }
      vec2 surface = V(d.pointA);
      // With useRadii off, pointA of a circle is its centre, so the contact is moved out by the
      // radius towards the swept shape. If the two points coincide, the normal gives the
      // direction.
      if (rA > 0.0f) {
        vec2 towards = V(d.pointB) - V(d.pointA);
        float len = glm::length(towards);
        surface += (len > 1e-6f ? towards / len : n) * rA;
      }
      RaycastHit h;
      h.collider = c;
      h.point = surface;
      h.normal = n;
      h.distance = t;
      h.fraction = t / distance;
      out.push_back(std::move(h));
    }
  }
  SortHits(out);
  return static_cast<int>(out.size());
}

b2PolygonShape BoxShape(vec2 size, float angle) {
  b2PolygonShape s;
  // SetAsBox takes half sizes. Negative sizes count as positive, and the minimum keeps a flat box
  // from degenerating: size (2, 0) gives half sizes 1 and 0.0001. The angle is built into the
  // vertices, which is why callers place the box with an unrotated transform.
  s.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-4f), std::max(std::fabs(size.y) * 0.5f, 1e-4f),
             b2Vec2(0, 0), angle * kDeg2Rad);
  return s;
}

b2CircleShape CircleShape(float radius) {
  b2CircleShape s;
  // A negative radius counts as positive, and zero becomes a tiny circle.
  s.m_radius = std::max(std::fabs(radius), 1e-4f);
  return s;
}

int OverlapShapeAll(const b2Shape& shape, const b2Transform& xf, uint32_t mask, std::vector<Collider*>& out) {
  out.clear();
  PhysicsWorld::Get().SyncPending();
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  for (b2Fixture* f : Candidates(box)) {
    Collider* c = PhysicsWorld::ColliderOf(f);
    if (!Pass(c, mask)) continue;
    const b2Shape& fs = *f->GetShape();
    for (int i = 0; i < fs.GetChildCount(); ++i)
      if (PhysicsWorld::ShapesOverlap(shape, 0, xf, fs, i, f->GetBody()->GetTransform())) {
        out.push_back(c);
        // One overlapping child is enough for this fixture; Unique then deals with colliders that
        // own several fixtures.
        break;
      }
  }
  Unique(out);
  return static_cast<int>(out.size());
}

// The single-result casts fill this buffer and copy out its front, which saves an allocation per
// call.
std::vector<RaycastHit>& HitScratch() {
  static std::vector<RaycastHit> buf;
  return buf;
}
std::vector<Collider*>& ColliderScratch() {
  static std::vector<Collider*> buf;
  return buf;
}

// A first-hit walk set up for a ray already made usable by Prepare.
TreeRay FirstHitRay(vec2 origin, vec2 dir, float distance, uint32_t mask, const SceneObject* ignore,
                    Physics::HitFilter accept, void* context, b2RayCastInput& in) {
  TreeRay cb;
  cb.mask = mask;
  cb.origin = B(origin);
  cb.firstOnly = true;
  cb.ignore = ignore;
  cb.accept = accept;
  cb.context = context;
  cb.length = distance;
  cb.dir = dir;
  in.p1 = B(origin);
  in.p2 = B(origin + dir * distance);
  // Fractions are measured over the whole segment from p1 to p2: 0.25 on a ray of 20 units is a
  // distance of 5.
  in.maxFraction = 1.0f;
  return cb;
}

RaycastHit FirstHit(const TreeRay& cb, vec2 origin, vec2 dir, float distance) {
  // An empty hit, with no collider set, means the ray met nothing.
  if (!cb.best) return {};
  if (cb.inside) return InsideHit(PhysicsWorld::ColliderOf(cb.best), origin, dir);
  RaycastHit h;
  h.collider = PhysicsWorld::ColliderOf(cb.best);
  h.point = V(cb.point);
  h.normal = V(cb.normal);
  h.fraction = cb.fraction;
  h.distance = cb.fraction * distance;
  return h;
}

RaycastHit Nearest(vec2 origin, vec2 dir, float distance, LayerMask mask, const SceneObject* ignore,
                   Physics::HitFilter accept, void* context) {
  // Unusable arguments end here, before the world is asked to prepare its index.
  if (!Prepare(origin, dir, distance)) return {};
  const QueryIndex& index = PhysicsWorld::Get().PrepareQuery();
  b2RayCastInput in;
  TreeRay cb = FirstHitRay(origin, dir, distance, mask.value, ignore, accept, context, in);
  index.RayCast(in, cb);
  return FirstHit(cb, origin, dir, distance);
}

bool Inside(vec2 lo, vec2 hi, vec2 p) {
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}
bool Holds(const Physics::Region& r, vec2 p) {
  return Inside(r.min, r.max, p);
}

// A first-hit ray against a region's candidates. Only fixtures gathered there can meet the ray
// before it leaves the box, so a hit found before that point is the nearest of all. A filtered ray
// must end inside the box (its filter sees each candidate once).
RaycastHit RegionRay(const Physics::Region& region, vec2 origin, vec2 direction, float distance,
                     const SceneObject* ignore, Physics::HitFilter accept, void* context) {
  // Works on copies, so that the fallbacks below can hand the caller's original arguments to
  // Nearest, which prepares them itself.
  vec2 dir = direction;
  float length = distance;
  if (!Prepare(origin, dir, length)) return {};
  const bool ends = Holds(region, origin + dir * length);
  // The gathered list cannot answer for a ray that starts outside the box. A filtered ray that
  // leaves the box also goes to the world at once, since a later fallback would run its filter
  // twice on the same candidates.
  if (!Holds(region, origin) || (!ends && accept))
    return Nearest(origin, direction, distance, LayerMask(region.mask), ignore, accept, context);
  b2RayCastInput in;
  TreeRay cb = FirstHitRay(origin, dir, length, region.mask, ignore, accept, context, in);
  const query_index_detail::Segment seg(in);
  for (const Physics::Region::Candidate& c : region.candidates) {
    b2AABB box;
    box.lowerBound = B(c.min);
    box.upperBound = B(c.max);
    float t;
    // The ray is clipped as hits are found, so candidates whose box it enters beyond the best hit
    // so far are skipped.
    if (!seg.Enter(box, in.maxFraction, t)) continue;
    float value = cb(in, c.fixture);
    if (value == 0.0f) break;
    if (value > 0.0f) in.maxFraction = value;
  }
  if (!ends) {
    // Where the ray leaves the box, taken a hair early so that rounding cannot let a fixture
    // outside the region come nearer unseen.
    const vec2 lo = region.min + vec2(1e-3f), hi = region.max - vec2(1e-3f);
    b2AABB inner;
    inner.lowerBound = B(lo);
    inner.upperBound = B(hi);
    // A hit counts only if it lies before the exit: with the exit at fraction 0.6, a hit at 0.4
    // stands, while one at 0.8 could be hidden by a fixture that was not gathered, so the world is
    // asked. Passing no filter loses nothing, because filtered rays that leave the box have
    // already returned.
    if (!cb.best || !Inside(lo, hi, origin) || cb.fraction > seg.Exit(inner, 1.0f))
      return Nearest(origin, direction, distance, LayerMask(region.mask), ignore, nullptr, nullptr);
  }
  return FirstHit(cb, origin, dir, length);
}

}  // namespace

// ---------------------------------------------------------------- settings

vec2 Physics::gravity() {
  return V(PhysicsWorld::Get().world().GetGravity());
}

void Physics::SetGravity(vec2 g) {
  // A NaN or infinite gravity is ignored and the present one stays.
  if (!Finite(g)) return;
  PhysicsWorld::Get().world().SetGravity(B(g));
}

void Physics::SetLayerCollision(int a, int b, bool collide) {
  PhysicsWorld::Get().SetLayerCollision(a, b, collide);
}

bool Physics::GetLayerCollision(int a, int b) {
  // Layers outside 0 to 31 have no bit in the table and count as not colliding.
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (PhysicsWorld::Get().layerRow(a) >> b) & 1u;
}

void Physics::ResetSettings() {
  PhysicsWorld::Get().ResetSettings();
}

// ---------------------------------------------------------------- rays

RaycastHit Physics::Raycast(vec2 origin, vec2 dir, float distance, LayerMask mask) {
  return Raycast(origin, dir, distance, mask, nullptr);
}

RaycastHit Physics::Raycast(vec2 origin, vec2 dir, float distance, LayerMask mask,
                            const SceneObject* ignore) {
  return Nearest(origin, dir, distance, mask, ignore, nullptr, nullptr);
}

RaycastHit Physics::Raycast(vec2 origin, vec2 dir, float distance, LayerMask mask, HitFilter accept,
                            void* context) {
  return Nearest(origin, dir, distance, mask, nullptr, accept, context);
}

int Physics::RaycastAll(vec2 origin, vec2 dir, float distance, LayerMask mask, std::vector<RaycastHit>& out) {
  out.clear();
  // The list is already cleared, so unusable arguments leave it empty rather than holding earlier
  // hits.
  if (!Prepare(origin, dir, distance)) return 0;
  const QueryIndex& index = PhysicsWorld::Get().PrepareQuery();
  TreeRay cb;
  cb.mask = mask.value;
  cb.origin = B(origin);
  cb.length = distance;
  cb.dir = dir;
  cb.out = &out;
  b2RayCastInput in;
  in.p1 = B(origin);
  in.p2 = B(origin + dir * distance);
  in.maxFraction = 1.0f;
  index.RayCast(in, cb);
  // Sorting also removes repeats, which a list of one hit cannot have.
  if (out.size() > 1) SortHits(out);
  return static_cast<int>(out.size());
}

// Stores fixture pointers and copies of their boxes, so a region describes the world at this
// moment. Gather again once fixtures have moved or been rebuilt.
void Physics::Gather(vec2 min, vec2 max, LayerMask mask, Region& out) {
  out.candidates.clear();
  out.mask = mask.value;
  if (!Finite(min) || !Finite(max) || min.x > max.x || min.y > max.y) {
    out.min = vec2(1.0f);  // holds no point: every ray is cast as usual
    out.max = vec2(-1.0f);
    return;
  }
  out.min = min;
  out.max = max;
  b2AABB box;
  box.lowerBound = B(min);
  box.upperBound = B(max);
  PhysicsWorld::Get().PrepareQuery().Query(box, [&out](b2Fixture* f, const b2AABB& fb) {
    if (Pass(PhysicsWorld::ColliderOf(f), out.mask))
      out.candidates.push_back({f, V(fb.lowerBound), V(fb.upperBound)});
    return true;
  });
}

RaycastHit Physics::Raycast(const Region& region, vec2 origin, vec2 direction, float distance,
                            HitFilter accept, void* context) {
  return RegionRay(region, origin, direction, distance, nullptr, accept, context);
}

RaycastHit Physics::Raycast(const Region& region, vec2 origin, vec2 direction, float distance,
                            const SceneObject* ignore) {
  return RegionRay(region, origin, direction, distance, ignore, nullptr, nullptr);
}

RaycastHit Physics::Linecast(vec2 start, vec2 end, LayerMask mask) {
  // The direction need not be a unit vector, as Prepare scales it. Equal end points give length 0
  // and therefore no hit.
  return Raycast(start, end - start, glm::length(end - start), mask);
}

int Physics::LinecastAll(vec2 start, vec2 end, LayerMask mask, std::vector<RaycastHit>& out) {
  return RaycastAll(start, end - start, glm::length(end - start), mask, out);
}

// ---------------------------------------------------------------- overlaps

int Physics::OverlapPointAll(vec2 p, LayerMask mask, std::vector<Collider*>& out) {
  out.clear();
  if (!Finite(p)) return 0;
  PhysicsWorld::Get().SyncPending();
  for (b2Fixture* f : Containing(p, mask.value)) out.push_back(PhysicsWorld::ColliderOf(f));
  Unique(out);
  return static_cast<int>(out.size());
}

// Returns the first collider in broad-phase order, which says nothing about which one is nearest
// or on top.
Collider* Physics::OverlapPoint(vec2 p, LayerMask mask) {
  auto& buf = ColliderScratch();
  return OverlapPointAll(p, mask, buf) ? buf.front() : nullptr;
}

int Physics::OverlapCircleAll(vec2 center, float radius, LayerMask mask, std::vector<Collider*>& out) {
  out.clear();
  // Refuses non-finite input before it can reach Box2D's broad phase.
  if (!Finite(center) || !std::isfinite(radius)) return 0;
  b2CircleShape s = CircleShape(radius);
  return OverlapShapeAll(s, b2Transform(B(center), b2Rot(0.0f)), mask.value, out);
}

Collider* Physics::OverlapCircle(vec2 center, float radius, LayerMask mask) {
  auto& buf = ColliderScratch();
  return OverlapCircleAll(center, radius, mask, buf) ? buf.front() : nullptr;
}

int Physics::OverlapBoxAll(vec2 center, vec2 size, float angle, LayerMask mask, std::vector<Collider*>& out) {
  out.clear();
  if (!Finite(center) || !Finite(size) || !std::isfinite(angle)) return 0;
  b2PolygonShape s = BoxShape(size, angle);
  // The transform carries just the position; BoxShape has already turned the vertices by the
  // angle.
  return OverlapShapeAll(s, b2Transform(B(center), b2Rot(0.0f)), mask.value, out);
}

Collider* Physics::OverlapBox(vec2 center, vec2 size, float angle, LayerMask mask) {
  auto& buf = ColliderScratch();
  return OverlapBoxAll(center, size, angle, mask, buf) ? buf.front() : nullptr;
}

// ---------------------------------------------------------------- casts

int Physics::CircleCastAll(vec2 origin, float radius, vec2 dir, float distance, LayerMask mask,
                           std::vector<RaycastHit>& out) {
  out.clear();
  // Prepare changes dir and distance in place, so the cast below receives the unit direction and
  // capped length.
  if (!Prepare(origin, dir, distance) || !std::isfinite(radius)) return 0;
  b2CircleShape s = CircleShape(radius);
  return ShapeCastAll(s, origin, dir, distance, mask.value, out);
}

RaycastHit Physics::CircleCast(vec2 origin, float radius, vec2 dir, float distance, LayerMask mask) {
  auto& buf = HitScratch();
  // The hits come back sorted, so the front one is the nearest.
  return CircleCastAll(origin, radius, dir, distance, mask, buf) ? buf.front() : RaycastHit{};
}

// The box keeps the given angle throughout the sweep; it slides without turning.
int Physics::BoxCastAll(vec2 origin, vec2 size, float angle, vec2 dir, float distance, LayerMask mask,
                        std::vector<RaycastHit>& out) {
  out.clear();
  if (!Prepare(origin, dir, distance) || !Finite(size) || !std::isfinite(angle)) return 0;
  b2PolygonShape s = BoxShape(size, angle);
  return ShapeCastAll(s, origin, dir, distance, mask.value, out);
}

RaycastHit Physics::BoxCast(vec2 origin, vec2 size, float angle, vec2 dir, float distance, LayerMask mask) {
  auto& buf = HitScratch();
  return BoxCastAll(origin, size, angle, dir, distance, mask, buf) ? buf.front() : RaycastHit{};
}

}  // namespace engine
