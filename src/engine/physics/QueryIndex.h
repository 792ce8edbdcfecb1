#pragma once
// The shapes that rays look at, kept beside Box2D's own broad phase (overlaps and shape casts
// still walk that one, and list their results in its order). Level geometry that stays put sits
// in a compact tree built top-down, built again once enough of it has changed; shapes that have
// moved since sit in a dynamic tree. A query visits both. One entry per fixture, boxed around all
// of its children.
#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

class b2Fixture;

namespace engine {

class QueryIndex {
 public:
  void Add(b2Fixture* f, int64_t step);
  void Remove(b2Fixture* f);
  // The fixture's body was placed anew (or moved in a step).
  void Moved(b2Fixture* f, int64_t step);
  // Settles shapes that stopped moving into the compact tree once enough of them did, and drops
  // the compact tree's moved entries once there are many. Queries call it first.
  void Refresh(int64_t step) {
    if (fresh_ >= threshold_ || dead_ >= threshold_ || step >= nextIdleScan_) MaybeRebuild(step);
  }

  // visit(b2Fixture*, const b2AABB& its box) -> bool, false stops.
  template <class F>
  void Query(const b2AABB& box, F&& visit) const;
  // visit(const b2RayCastInput&, b2Fixture*) -> float, like Box2D's ray callbacks: 0 stops, a
  // positive value shortens the ray to that fraction, a negative one ignores the fixture.
  template <class F>
  void RayCast(const b2RayCastInput& in, F&& visit) const;

  // The box the index keeps for a fixture as it stands now (a hair wider than its shapes).
  static b2AABB BoxOf(const b2Fixture& f);

  size_t settledCount() const { return settledLive_; }
  size_t movingCount() const { return proxies_.size() - free_.size() - settledLive_; }

 private:
  static constexpr int64_t kFresh = std::numeric_limits<int64_t>::min();
  static constexpr int64_t kIdleSteps = 50;  // a moved shape settles after a second at rest
  static constexpr int kLeafSize = 4;
  static constexpr size_t kMinChanges = 16;  // fewer changed shapes never cost a rebuild
  static constexpr int kStack = 128;         // the build keeps the compact tree well below this height
  static constexpr int kSahDepth = 40;       // deeper than this, halves instead of the cheapest split

  struct Proxy {
    b2Fixture* fixture = nullptr;  // null: a free slot
    b2AABB box;
    int32_t tree = b2_nullNode;  // id in the moving tree; null while settled
    int64_t lastMove = kFresh;   // step of the last move; kFresh: added on a static body, not moved
  };
  struct Node {
    b2AABB box;
    int32_t first;  // leaf: first item; inner: first of two adjacent children
    int32_t count;  // items of a leaf, 0 for an inner node
  };

  bool Settled(int32_t id) const { return proxies_[id].tree == b2_nullNode && proxies_[id].fixture; }
  void MaybeRebuild(int64_t step);
  void Rebuild(int64_t step);
  void Build(int32_t node, int32_t begin, int32_t end, int depth, std::vector<b2Vec2>& centers);

  std::vector<Proxy> proxies_;
  std::vector<int32_t> free_;
  std::unordered_map<const b2Fixture*, int32_t> ids_;
  b2DynamicTree moving_;

  std::vector<Node> nodes_;
  std::vector<int32_t> items_;  // proxy ids, leaf by leaf
  std::vector<b2AABB> itemBoxes_;
  size_t settledLive_ = 0;
  size_t dead_ = 0;   // items of the compact tree that have moved or gone
  size_t fresh_ = 0;  // shapes on static bodies that never moved and are not settled yet
  size_t threshold_ = kMinChanges;
  int64_t nextIdleScan_ = std::numeric_limits<int64_t>::min();
};

namespace query_index_detail {

// A ray p1 + t * (p2 - p1) made ready for box tests; an axis it barely moves along is tested as
// a slab the start must lie in.
struct Segment {
  b2Vec2 p, inv;
  bool flatX, flatY;
  explicit Segment(const b2RayCastInput& in) : p(in.p1) {
    const b2Vec2 d = in.p2 - in.p1;
    const float scale = std::max(std::fabs(d.x), std::fabs(d.y));
    flatX = !(std::fabs(d.x) > scale * 1e-9f);
    flatY = !(std::fabs(d.y) > scale * 1e-9f);
    inv.Set(flatX ? 0.0f : 1.0f / d.x, flatY ? 0.0f : 1.0f / d.y);
  }
  // Where the segment, cut at tMax, enters the box; false when it misses.
  bool Enter(const b2AABB& b, float tMax, float& tEnter) const {
    float t0 = 0.0f, t1 = tMax;
    if (flatX) {
      if (p.x < b.lowerBound.x || p.x > b.upperBound.x) return false;
    } else {
      float lo = (b.lowerBound.x - p.x) * inv.x, hi = (b.upperBound.x - p.x) * inv.x;
      if (lo > hi) std::swap(lo, hi);
      t0 = lo > t0 ? lo : t0;
      t1 = hi < t1 ? hi : t1;
    }
    if (flatY) {
      if (p.y < b.lowerBound.y || p.y > b.upperBound.y) return false;
    } else {
      float lo = (b.lowerBound.y - p.y) * inv.y, hi = (b.upperBound.y - p.y) * inv.y;
      if (lo > hi) std::swap(lo, hi);
      t0 = lo > t0 ? lo : t0;
      t1 = hi < t1 ? hi : t1;
    }
    tEnter = t0;
    return t0 <= t1;
  }
  // Where the segment, from a start inside the box, leaves it (tMax when it does not).
  float Exit(const b2AABB& b, float tMax) const {
    float t1 = tMax;
    if (!flatX) t1 = std::min(t1, std::max((b.lowerBound.x - p.x) * inv.x, (b.upperBound.x - p.x) * inv.x));
    if (!flatY) t1 = std::min(t1, std::max((b.lowerBound.y - p.y) * inv.y, (b.upperBound.y - p.y) * inv.y));
    return t1;
  }
};

inline bool Overlap(const b2AABB& a, const b2AABB& b) {
  return !(b.lowerBound.x > a.upperBound.x || b.lowerBound.y > a.upperBound.y ||
           a.lowerBound.x > b.upperBound.x || a.lowerBound.y > b.upperBound.y);
}

}  // namespace query_index_detail

template <class F>
void QueryIndex::Query(const b2AABB& box, F&& visit) const {
  using query_index_detail::Overlap;
  if (!nodes_.empty()) {
    int32_t stack[kStack];
    int n = 0;
    stack[n++] = 0;
    while (n > 0) {
      const Node& node = nodes_[stack[--n]];
      if (!Overlap(node.box, box)) continue;
      if (node.count == 0) {
        stack[n++] = node.first;
        stack[n++] = node.first + 1;
        continue;
      }
      for (int32_t i = node.first; i < node.first + node.count; ++i) {
        int32_t id = items_[i];
        if (!Overlap(itemBoxes_[i], box) || !Settled(id)) continue;
        if (!visit(proxies_[id].fixture, itemBoxes_[i])) return;
      }
    }
  }
  struct Adaptor {
    const QueryIndex* self;
    std::remove_reference_t<F>* visit;
    bool QueryCallback(int32 treeId) {
      auto id = static_cast<int32_t>(reinterpret_cast<intptr_t>(self->moving_.GetUserData(treeId)));
      const Proxy& p = self->proxies_[id];
      return (*visit)(p.fixture, static_cast<const b2AABB&>(p.box));
    }
  } a{this, &visit};
  moving_.Query(&a, box);
}

template <class F>
void QueryIndex::RayCast(const b2RayCastInput& in, F&& visit) const {
  float maxFraction = in.maxFraction;
  if (!nodes_.empty()) {
    const query_index_detail::Segment seg(in);
    struct Entry {
      int32_t node;
      float t;
    };
    Entry stack[kStack];
    int n = 0;
    float t;
    if (seg.Enter(nodes_[0].box, maxFraction, t)) stack[n++] = {0, t};
    b2RayCastInput sub = in;
    while (n > 0) {
      Entry e = stack[--n];
      if (e.t > maxFraction) continue;
      const Node& node = nodes_[e.node];
      if (node.count == 0) {
        // Nearer child last, so that it is visited first and shortens the ray for the other.
        float ta = 0.0f, tb = 0.0f;
        bool ha = seg.Enter(nodes_[node.first].box, maxFraction, ta);
        bool hb = seg.Enter(nodes_[node.first + 1].box, maxFraction, tb);
        if (ha && hb) {
          if (ta <= tb) {
            stack[n++] = {node.first + 1, tb};
            stack[n++] = {node.first, ta};
          } else {
            stack[n++] = {node.first, ta};
            stack[n++] = {node.first + 1, tb};
          }
        } else if (ha) {
          stack[n++] = {node.first, ta};
        } else if (hb) {
          stack[n++] = {node.first + 1, tb};
        }
        continue;
      }
      for (int32_t i = node.first; i < node.first + node.count; ++i) {
        int32_t id = items_[i];
        if (!seg.Enter(itemBoxes_[i], maxFraction, t) || !Settled(id)) continue;
        sub.maxFraction = maxFraction;
        float value = visit(static_cast<const b2RayCastInput&>(sub), proxies_[id].fixture);
        if (value == 0.0f) return;
        if (value > 0.0f) maxFraction = value;
      }
    }
  }
  if (movingCount() == 0) return;
  struct Adaptor {
    const QueryIndex* self;
    std::remove_reference_t<F>* visit;
    float RayCastCallback(const b2RayCastInput& input, int32 treeId) {
      auto id = static_cast<int32_t>(reinterpret_cast<intptr_t>(self->moving_.GetUserData(treeId)));
      return (*visit)(input, self->proxies_[id].fixture);
    }
  } a{this, &visit};
  b2RayCastInput rest = in;
  rest.maxFraction = maxFraction;
  moving_.RayCast(&a, rest);
}

}  // namespace engine
