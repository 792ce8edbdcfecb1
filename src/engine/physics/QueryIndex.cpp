/*
 * Keeps one padded box per fixture and moves it between two trees: a compact array tree for static
 * shapes at rest and Box2D's dynamic tree for the others. A fixture enters the dynamic tree first,
 * and a later move either updates it there or pulls it back out of the compact one. Entries left
 * behind in the compact tree are only counted as dead, until enough changes make a rebuild
 * worthwhile. The rebuild gathers the resting proxies and splits them recursively into nodes whose
 * leaves are ranges of one item array.
 */
#include "engine/physics/QueryIndex.h"

#include <box2d/box2d.h>

namespace engine {

namespace {

// A hair wider than the shapes, so that a ray along a face or starting on it still meets it.
constexpr float kMargin = 1e-4f;

float Perimeter(const b2AABB& b) {
  return (b.upperBound.x - b.lowerBound.x) + (b.upperBound.y - b.lowerBound.y);
}

float Axis(const b2Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

}  // namespace

// Box2D gives one box per shape child, so the children's boxes are merged before padding; a span
// from 0 to 1 becomes -0.0001 to 1.0001.
b2AABB QueryIndex::BoxOf(const b2Fixture& f) {
  const b2Shape& s = *f.GetShape();
  const b2Transform& xf = f.GetBody()->GetTransform();
  b2AABB box;
  s.ComputeAABB(&box, xf, 0);
  for (int i = 1; i < s.GetChildCount(); ++i) {
    b2AABB c;
    s.ComputeAABB(&c, xf, i);
    box.Combine(c);
  }
  box.lowerBound -= b2Vec2(kMargin, kMargin);
  box.upperBound += b2Vec2(kMargin, kMargin);
  return box;
}

void QueryIndex::Add(b2Fixture* f, int64_t step) {
  int32_t id;
  // A reused slot may still be listed in items_ for its former fixture. The new proxy has a tree
  // id, so Settled() rejects that old entry until the next rebuild.
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    id = static_cast<int32_t>(proxies_.size());
    proxies_.emplace_back();
  }
  Proxy& p = proxies_[id];
  p.fixture = f;
  p.box = BoxOf(*f);
  // The tree stores the slot number rather than a pointer, because proxies_ may reallocate as it
  // grows.
  p.tree = moving_.CreateProxy(p.box, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
  // Level geometry settles at once; anything on a moving body waits until it has rested.
  p.lastMove = f->GetBody()->GetType() == b2_staticBody ? kFresh : step;
  if (p.lastMove == kFresh) ++fresh_;
  ids_[f] = id;
}

void QueryIndex::Remove(b2Fixture* f) {
  auto it = ids_.find(f);
  if (it == ids_.end()) return;
  int32_t id = it->second;
  ids_.erase(it);
  Proxy& p = proxies_[id];
  // A tree id means the fixture is in the moving tree; without one it is settled, and its compact
  // entry turns dead.
  if (p.tree != b2_nullNode) {
    moving_.DestroyProxy(p.tree);
    if (p.lastMove == kFresh) --fresh_;
  } else {
    --settledLive_;
    ++dead_;
  }
  // Clearing the fixture pointer is what makes queries skip the entry still standing in items_.
  p = Proxy{};
  free_.push_back(id);
}

void QueryIndex::Moved(b2Fixture* f, int64_t step) {
  auto it = ids_.find(f);
  if (it == ids_.end()) return;
  Proxy& p = proxies_[it->second];
  b2AABB box = BoxOf(*f);
  // An unchanged box leaves lastMove alone, so placing a body where it already was does not
  // restart its wait.
  if (box.lowerBound == p.box.lowerBound && box.upperBound == p.box.upperBound) return;
  if (p.tree == b2_nullNode) {
    // Leaves the compact tree (its entry there is skipped from now on) for the moving one.
    p.tree = moving_.CreateProxy(box, reinterpret_cast<void*>(static_cast<intptr_t>(it->second)));
    --settledLive_;
    ++dead_;
  } else {
    moving_.MoveProxy(p.tree, box, box.GetCenter() - p.box.GetCenter());
    // Must come before lastMove is overwritten below, or the shape would stay counted as fresh.
    if (p.lastMove == kFresh) --fresh_;
  }
  p.box = box;
  p.lastMove = step;
}

void QueryIndex::MaybeRebuild(int64_t step) {
  bool want = fresh_ >= threshold_ || dead_ >= threshold_;
  // This scan walks all proxies, so it runs at most once per kIdleSteps. A shape last moved at
  // step 100 counts as idle from step 150.
  if (!want && step >= nextIdleScan_) {
    nextIdleScan_ = step + kIdleSteps;
    size_t idle = 0;
    for (const Proxy& p : proxies_)
      if (p.fixture && p.tree != b2_nullNode && p.lastMove != kFresh && p.lastMove + kIdleSteps <= step &&
          p.fixture->GetBody()->GetType() == b2_staticBody)
        ++idle;
    want = idle >= threshold_;
  }
  if (want) Rebuild(step);
}

void QueryIndex::Rebuild(int64_t step) {
  std::vector<int32_t> ids;
  ids.reserve(proxies_.size());
  for (size_t i = 0; i < proxies_.size(); ++i) {
    Proxy& p = proxies_[i];
    if (!p.fixture) continue;
    if (p.tree != b2_nullNode) {
      bool rests = p.lastMove == kFresh || p.lastMove + kIdleSteps <= step;
      if (!rests || p.fixture->GetBody()->GetType() != b2_staticBody) {
        if (p.lastMove == kFresh) p.lastMove = step;  // its body stopped being static: it waits
        continue;
      }
      moving_.DestroyProxy(p.tree);
      p.tree = b2_nullNode;
    }
    ids.push_back(static_cast<int32_t>(i));
  }
  // Each fresh proxy has now been settled or given a real step, so none is left to count.
  fresh_ = 0;
  dead_ = 0;
  settledLive_ = ids.size();
  // The limit grows with the tree: 800 settled shapes allow 100 changes before a rebuild, while
  // small trees keep the minimum of 16.
  threshold_ = std::max(kMinChanges, settledLive_ / 8);
  nextIdleScan_ = step + kIdleSteps;

  nodes_.clear();
  items_ = std::move(ids);
  itemBoxes_.resize(items_.size());
  // Leaves nodes_ empty, which queries check before they read the root.
  if (items_.empty()) return;
  std::vector<b2Vec2> centers(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) {
    itemBoxes_[i] = proxies_[items_[i]].box;
    centers[i] = itemBoxes_[i].GetCenter();
  }
  nodes_.reserve(2 * items_.size());
  nodes_.push_back({});
  Build(0, 0, static_cast<int32_t>(items_.size()), 0, centers);
}

// Top-down: each inner node splits its items where the summed perimeters of the two halves,
// weighted by their counts, are least (tried at 16 places along each axis).
void QueryIndex::Build(int32_t node, int32_t begin, int32_t end, int depth, std::vector<b2Vec2>& centers) {
  // Needs at least one item in the range. box bounds the items themselves, cbox only their
  // centres, which decide the split.
  b2AABB box = itemBoxes_[begin];
  b2AABB cbox{centers[begin], centers[begin]};
  for (int32_t i = begin + 1; i < end; ++i) {
    box.Combine(itemBoxes_[i]);
    cbox.lowerBound = b2Min(cbox.lowerBound, centers[i]);
    cbox.upperBound = b2Max(cbox.upperBound, centers[i]);
  }
  nodes_[node].box = box;
  const int32_t count = end - begin;
  if (count <= kLeafSize) {
    nodes_[node].first = begin;
    nodes_[node].count = count;
    return;
  }

  constexpr int kBins = 16;
  int bestAxis = -1, bestSplit = 0;
  float bestCost = std::numeric_limits<float>::max();
  // Past kSahDepth no axis is tried and the halving below takes over, which bounds the height even
  // for badly clustered items and so keeps query stacks within kStack.
  for (int axis = 0; axis < 2 && depth < kSahDepth; ++axis) {
    float lo = Axis(cbox.lowerBound, axis), extent = Axis(cbox.upperBound, axis) - lo;
    // Centres that coincide on this axis cannot be separated by it, and k would divide by zero.
    if (!(extent > 1e-6f)) continue;
    float k = kBins / extent;
    int counts[kBins] = {};
    b2AABB boxes[kBins];
    for (int32_t i = begin; i < end; ++i) {
      // With lo 0 and extent 8, k is 2: centre 3 falls in bin 6, while centre 8 gives 16 and is
      // clamped to 15.
      int b = std::min(kBins - 1, static_cast<int>((Axis(centers[i], axis) - lo) * k));
      // The first box of a bin is copied, since a default b2AABB holds no usable bounds to combine
      // with.
      boxes[b] = counts[b]++ ? (boxes[b].Combine(itemBoxes_[i]), boxes[b]) : itemBoxes_[i];
    }
    float leftCost[kBins];
    int n = 0;
    b2AABB acc;
    for (int b = 0; b < kBins - 1; ++b) {
      if (counts[b]) acc = n ? (acc.Combine(boxes[b]), acc) : boxes[b];
      n += counts[b];
      leftCost[b] = n ? n * Perimeter(acc) : 0.0f;
    }
    n = 0;
    // Sweeps from the right, adding the left cost stored for bins 0 to b - 1. Two items of
    // perimeter 3 against six of perimeter 5 cost 2 * 3 + 6 * 5 = 36.
    for (int b = kBins - 1; b > 0; --b) {
      if (counts[b]) acc = n ? (acc.Combine(boxes[b]), acc) : boxes[b];
      n += counts[b];
      int left = count - n;
      if (left == 0 || n == 0) continue;
      float cost = leftCost[b - 1] + n * Perimeter(acc);
      if (cost < bestCost) {
        bestCost = cost;
        bestAxis = axis;
        bestSplit = b;  // bins below b go left
      }
    }
  }

  int32_t mid = begin;
  auto swapItems = [&](int32_t a, int32_t b) {
    std::swap(items_[a], items_[b]);
    std::swap(itemBoxes_[a], itemBoxes_[b]);
    std::swap(centers[a], centers[b]);
  };
  // Repeats the search's lo and k so that items land in the bins they were counted in; [begin,
  // mid) holds the left items throughout.
  if (bestAxis >= 0) {
    float lo = Axis(cbox.lowerBound, bestAxis);
    float k = kBins / (Axis(cbox.upperBound, bestAxis) - lo);
    for (int32_t i = begin; i < end; ++i) {
      int b = std::min(kBins - 1, static_cast<int>((Axis(centers[i], bestAxis) - lo) * k));
      if (b < bestSplit) swapItems(i, mid++);
    }
  }
  if (mid == begin || mid == end) {
    // No useful split (or deep enough): halve along the longer spread of centres.
    int axis = (cbox.upperBound.x - cbox.lowerBound.x) >= (cbox.upperBound.y - cbox.lowerBound.y) ? 0 : 1;
    // Orders indices instead of items, because items_, itemBoxes_ and centers must be permuted
    // alike.
    std::vector<int32_t> order(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) order[i] = begin + i;
    // count exceeds kLeafSize here, so both halves are non-empty and the recursion ends even when
    // all centres are equal.
    mid = begin + count / 2;
    std::nth_element(order.begin(), order.begin() + count / 2, order.end(),
                     [&](int32_t a, int32_t b) { return Axis(centers[a], axis) < Axis(centers[b], axis); });
    std::vector<int32_t> ids(order.size());
    std::vector<b2AABB> boxes(order.size());
    std::vector<b2Vec2> cs(order.size());
    for (int32_t i = 0; i < count; ++i) {
      ids[i] = items_[order[i]];
      boxes[i] = itemBoxes_[order[i]];
      cs[i] = centers[order[i]];
    }
    std::copy(ids.begin(), ids.end(), items_.begin() + begin);
    std::copy(boxes.begin(), boxes.end(), itemBoxes_.begin() + begin);
    std::copy(cs.begin(), cs.end(), centers.begin() + begin);
  }

  // Both children are appended together before either is built, since the right one is always
  // found at first + 1.
  auto first = static_cast<int32_t>(nodes_.size());
  nodes_.push_back({});
  nodes_.push_back({});
  nodes_[node].first = first;
  nodes_[node].count = 0;
  Build(first, begin, mid, depth + 1, centers);
  Build(first + 1, mid, end, depth + 1, centers);
}

}  // namespace engine
