/*
 * Checks the static Physics queries (rays, lines, overlaps and casts) against shapes placed so
 * that the answers can be worked out by hand. The Queries fixture lays three colliders along the x
 * axis; its tests move, disable or reshape them and query again without stepping the world, so a
 * change must show at once. Later tests build their own scenes for placement under rotation and
 * scale, polygons and edges, template copies, and a long row left to rest. Expected distances
 * follow from the edge positions, so a change to the fixture's layout means reworking the numbers
 * in the tests and the ray table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsScene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PolygonCollider.h"

using namespace engine;
using physics_test::NameOf;
using physics_test::PhysicsScene;

namespace {

constexpr int kTriggerLayer = 3;
std::vector<RaycastHit> scene_hits;

// Along the x axis: a solid box A over x 4..6, a trigger T over x 9..11 on its own layer, a
// circle C of radius 1 centred at x 15.
class Queries : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.Box("A", {5, 0}, {2, 2});
    scene.Box("T", {10, 0}, {2, 2}, kTriggerLayer, true);
    scene.Circle("C", {15, 0}, 1.0f);
  }
  PhysicsScene scene;
  std::vector<RaycastHit> hits;
};

// One row of the ray table. The two lists run in parallel: distances[i] belongs to expected[i], so
// they must have the same length. Bit n of the mask admits layer n.
struct RayCase {
  const char* name;
  vec2 origin, dir;
  float length;
  uint32_t mask;
  std::vector<std::string> expected;  // all hits, nearest first
  std::vector<float> distances;
};

class RayTable : public Queries, public ::testing::WithParamInterface<RayCase> {};

// The same ray is cast twice, once collecting all hits and once for the nearest only, and the
// single result must match the front of the list. The size check is an ASSERT because the loop
// below indexes the expected distances by hit number.
TEST_P(RayTable, AllHitsNearestFirst) {
  const RayCase& c = GetParam();
  Physics::RaycastAll(c.origin, c.dir, c.length, LayerMask(c.mask), hits);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(NameOf(h));
  EXPECT_EQ(names, c.expected);
  ASSERT_EQ(hits.size(), c.distances.size());
  for (size_t i = 0; i < hits.size(); ++i) EXPECT_NEAR(hits[i].distance, c.distances[i], 1e-4f) << i;
  RaycastHit first = Physics::Raycast(c.origin, c.dir, c.length, LayerMask(c.mask));
  EXPECT_EQ(NameOf(first), c.expected.empty() ? "-" : c.expected.front());
}

// From x 0 the near faces lie at 5 - 1 = 4, 10 - 1 = 9 and 15 - 1 = 14. Going backwards from x 20
// they are 20 - 16 = 4, 20 - 11 = 9 and 20 - 6 = 14. The direction (7, 0) with length 10 must find
// A and T but not C: were the length multiplied by the direction's own length, the ray would reach
// x 70 and take in C as well. A shape that contains the origin counts as a hit at distance 0,
// while a zero length or zero direction finds nothing, even from inside A.
INSTANTIATE_TEST_SUITE_P(
    Rays, RayTable,
    ::testing::Values(RayCase{"Everything", {0, 0}, {1, 0}, 100, ~0u, {"A", "T", "C"}, {4, 9, 14}},
                      RayCase{
                          "TriggersMasked", {0, 0}, {1, 0}, 100, ~(1u << kTriggerLayer), {"A", "C"}, {4, 14}},
                      RayCase{"OnlyTriggerLayer", {0, 0}, {1, 0}, 100, 1u << kTriggerLayer, {"T"}, {9}},
                      RayCase{"ShortRay", {0, 0}, {1, 0}, 5, ~0u, {"A"}, {4}},
                      RayCase{"UnnormalisedDirection", {0, 0}, {7, 0}, 10, ~0u, {"A", "T"}, {4, 9}},
                      RayCase{"StartsInsideBox", {5, 0}, {1, 0}, 100, ~0u, {"A", "T", "C"}, {0, 4, 9}},
                      RayCase{"StartsInsideCircle", {15, 0}, {-1, 0}, 100, ~0u, {"C", "T", "A"}, {0, 4, 9}},
                      RayCase{"Backwards", {20, 0}, {-1, 0}, 100, ~0u, {"C", "T", "A"}, {4, 9, 14}},
                      RayCase{"ZeroLength", {0, 0}, {1, 0}, 0, ~0u, {}, {}},
                      RayCase{"ZeroDirection", {5, 0}, {0, 0}, 10, ~0u, {}, {}},
                      RayCase{"Misses", {0, 5}, {1, 0}, 100, ~0u, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// With the origin inside the box there is no surface crossing to take a normal from, so the normal
// is the reversed direction and the point is the origin itself. The start is off-centre and the
// directions vary, so a normal taken from the nearest face would fail.
TEST_F(Queries, RayStartingInsideReportsNormalAgainstTheRay) {
  for (vec2 dir : {vec2(1, 0), vec2(0, -1), glm::normalize(vec2(-1, 1))}) {
    RaycastHit h = Physics::Raycast({5.5f, 0.2f}, dir, 10);
    ASSERT_EQ(NameOf(h), "A");
    EXPECT_EQ(h.distance, 0.0f);
    EXPECT_NEAR(h.normal.x, -dir.x, 1e-6f);
    EXPECT_NEAR(h.normal.y, -dir.y, 1e-6f);
    EXPECT_EQ(h.point, vec2(5.5f, 0.2f));
  }
}

TEST_F(Queries, NearestHitSkippingAnObjectOrByFilter) {
  SceneObject* a = FindByName("A");
  // From inside A, skipping A itself: the trigger is nearest.
  RaycastHit h = Physics::Raycast({5, 0}, {1, 0}, 100, LayerMask::Everything(), a);
  // T's near face is at x 9, so the distance from x 5 is 4.
  EXPECT_EQ(NameOf(h), "T");
  EXPECT_NEAR(h.distance, 4.0f, 1e-4f);
  // A filter that takes only solid colliders sees past the trigger whatever the visiting order.
  auto solidOnly = [](const RaycastHit& hit, void* seen) {
    ++*static_cast<int*>(seen);
    return !hit.collider->isTrigger();
  };
  // The counter reaches the filter through the untyped last argument of Raycast. The lambda
  // captures nothing, so the unary plus can turn it into a plain function pointer.
  int seen = 0;
  h = Physics::Raycast({7, 0}, {1, 0}, 100, LayerMask::Everything(), +solidOnly, &seen);
  EXPECT_EQ(NameOf(h), "C");
  // C begins at x 14, which is 7 from the start at x 7.
  EXPECT_NEAR(h.distance, 7.0f, 1e-4f);
  // T and C must both have been offered to the filter. Only a lower bound is checked, so the test
  // does not depend on how often the filter is called.
  EXPECT_GE(seen, 2);
}

TEST_F(Queries, HitPointAndNormalOfTheSurface) {
  // Straight down from y 10 onto A's top face at y 1, a distance of 9.
  RaycastHit h = Physics::Raycast({5, 10}, {0, -1}, 20);
  ASSERT_EQ(NameOf(h), "A");
  EXPECT_NEAR(h.distance, 9.0f, 1e-4f);
  EXPECT_NEAR(h.point.y, 1.0f, 1e-4f);
  EXPECT_NEAR(h.normal.y, 1.0f, 1e-5f);
}

TEST_F(Queries, LinecastFirstAndAll) {
  EXPECT_EQ(NameOf(Physics::Linecast({0, 0}, {12, 0})), "A");
  // The line ends at x 12, past T's near face at 9 but short of C at 14. The next one ends at x 3,
  // before A begins at 4, and the last has no length at all.
  EXPECT_EQ(Physics::LinecastAll({0, 0}, {12, 0}, LayerMask::Everything(), hits), 2);
  EXPECT_EQ(NameOf(hits[1]), "T");
  EXPECT_EQ(Physics::LinecastAll({0, 0}, {3, 0}, LayerMask::Everything(), hits), 0);
  EXPECT_EQ(Physics::LinecastAll({1, 1}, {1, 1}, LayerMask::Everything(), hits), 0);
}

TEST_F(Queries, SeesTransformMovedEarlierInTheFrame) {
  SceneObject* a = FindByName("A");
  // No step runs between the move and the ray, so the query itself has to pick up the new
  // transform. A now spans x 1 to 3, hence the distance of 1.
  a->transform().SetPosition({2, 0, 0});
  RaycastHit h = Physics::Raycast({0, 0}, {1, 0}, 100);
  EXPECT_EQ(NameOf(h), "A");
  EXPECT_NEAR(h.distance, 1.0f, 1e-4f);
  // A parent's move carries the child's collider along.
  SceneObject& parent = scene.Create("P");
  SceneObject& child = scene.Create("Child", &parent);
  child.transform().SetLocalPosition({0, 3, 0});
  // The size is left at its default, which the distance below relies on being one unit wide: the
  // child ends up at (1, 3) with its left face at x 0.5, and 0.5 + 5 = 5.5.
  child.Add<BoxCollider>();
  parent.transform().SetPosition({1, 0, 0});
  EXPECT_EQ(NameOf(Physics::Raycast({-5, 3}, {1, 0}, 100)), "Child");
  EXPECT_NEAR(Physics::Raycast({-5, 3}, {1, 0}, 100).distance, 5.5f, 1e-4f);
}

TEST_F(Queries, OverlapsFirstAndAll) {
  std::vector<Collider*> found;
  EXPECT_EQ(Physics::OverlapPoint({5, 0.5f}) ? Physics::OverlapPoint({5, 0.5f})->object().name() : "", "A");
  EXPECT_EQ(Physics::OverlapPoint({7, 0}), nullptr);
  // The point x 7.5 lies midway between A's right face at 6 and T's left face at 9, 1.5 from both.
  // Radius 1.6 therefore touches both, and radius 1.4 below touches neither.
  EXPECT_EQ(Physics::OverlapCircleAll({7.5f, 0}, 1.6f, LayerMask::Everything(), found), 2);  // A and T
  EXPECT_EQ(Physics::OverlapCircleAll({7.5f, 0}, 1.6f, ~LayerMask::Of(kTriggerLayer), found), 1);
  EXPECT_EQ(found[0]->object().name(), "A");
  EXPECT_EQ(Physics::OverlapCircle({7.5f, 0}, 1.4f), nullptr);
  // The box is 12 wide around x 10, so it covers x 4 to 16 and meets all three shapes. The box
  // size is a full width, not a half extent.
  EXPECT_EQ(Physics::OverlapBoxAll({10, 0}, {12, 1}, 0, LayerMask::Everything(), found), 3);
  EXPECT_EQ(Physics::OverlapBox({7.5f, 0}, {0.9f, 0.9f}, 0), nullptr);
  // A box turned 45 degrees reaches further along its diagonal.
  EXPECT_EQ(Physics::OverlapBox({7.5f, 0}, {2.2f, 2.2f}, 0), nullptr);
  // Unturned, the half width of 1.1 falls short of the 1.5 gap. Turned, the corner reaches 1.1 *
  // 1.414, about 1.56, and touches.
  EXPECT_NE(Physics::OverlapBox({7.5f, 0}, {2.2f, 2.2f}, 45), nullptr);
}

TEST_F(Queries, CircleAndBoxCasts) {
  RaycastHit h = Physics::CircleCast({0, 0}, 0.5f, {1, 0}, 100);
  ASSERT_EQ(NameOf(h), "A");
  // The distance is how far the centre travels before contact: the face at 4 less the radius 0.5.
  // The hit point lies on the face itself, at x 4. The tolerance is wider than the one used for
  // rays.
  EXPECT_NEAR(h.distance, 3.5f, 2e-3f);
  EXPECT_NEAR(h.normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(h.point.x, 4.0f, 2e-3f);
  h = Physics::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 100);
  ASSERT_EQ(NameOf(h), "A");
  EXPECT_NEAR(h.distance, 3.5f, 2e-3f);
  EXPECT_EQ(Physics::CircleCastAll({0, 0}, 0.5f, {1, 0}, 100, LayerMask::Everything(), hits), 3);
  EXPECT_EQ(NameOf(hits[2]), "C");
  // C's near side at 14 less the radius 0.5.
  EXPECT_NEAR(hits[2].distance, 13.5f, 2e-3f);
  // Passing above the box: nothing.
  EXPECT_FALSE(Physics::BoxCast({0, 2}, {1, 1}, 0, {1, 0}, 100));
  // A cast that starts overlapping reports distance 0 against the cast.
  h = Physics::CircleCast({4.2f, 0}, 0.5f, {1, 0}, 10);
  // The centre at x 4.2 is already inside A, which starts at 4.
  ASSERT_EQ(NameOf(h), "A");
  EXPECT_EQ(h.distance, 0.0f);
  EXPECT_EQ(h.normal, vec2(-1, 0));
  // Zero-length casts return nothing.
  EXPECT_FALSE(Physics::CircleCast({0, 0}, 0.5f, {1, 0}, 0));
  // A zero direction finds nothing even with a length of 10, and a zero length finds nothing even
  // where the box already overlaps A.
  EXPECT_FALSE(Physics::BoxCast({0, 0}, {1, 1}, 0, {0, 0}, 10));
  EXPECT_EQ(Physics::BoxCastAll({4.2f, 0}, {1, 1}, 0, {1, 0}, 0, LayerMask::Everything(), hits), 0);
}

// Three ways of taking A out of the queries: disabling the collider, deactivating its object and
// destroying it. No step runs in between, so T must come up as the nearest hit straight away, and
// A must return as soon as it is switched back on.
TEST_F(Queries, DisabledOrInactiveCollidersAreNotHit) {
  SceneObject* a = FindByName("A");
  a->Get<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(NameOf(Physics::Raycast({0, 0}, {1, 0})), "T");
  a->Get<BoxCollider>()->SetEnabled(true);
  EXPECT_EQ(NameOf(Physics::Raycast({0, 0}, {1, 0})), "A");
  a->SetActive(false);
  EXPECT_EQ(NameOf(Physics::Raycast({0, 0}, {1, 0})), "T");
  a->SetActive(true);
  Destroy(*a);  // pending until the end of the frame, but no longer hit
  EXPECT_EQ(NameOf(Physics::Raycast({0, 0}, {1, 0})), "T");
}

TEST_F(Queries, ChangedShapeDataIsSeen) {
  BoxCollider* a = FindByName("A")->Get<BoxCollider>();
  a->SetSize({4, 2});
  // A width of 4 around x 5 spans 3 to 7. The offset of -1 then shifts that to 2 to 6, which the
  // ray and the bounds must both report.
  EXPECT_NEAR(Physics::Raycast({0, 0}, {1, 0}).distance, 3.0f, 1e-4f);
  a->SetOffset({-1, 0});
  EXPECT_NEAR(Physics::Raycast({0, 0}, {1, 0}).distance, 2.0f, 1e-4f);
  Bounds b = a->bounds();
  EXPECT_NEAR(b.min.x, 2.0f, 1e-4f);
  EXPECT_NEAR(b.max.x, 6.0f, 1e-4f);
  EXPECT_NEAR(b.min.y, -1.0f, 1e-4f);
}

// Facing: a half turn about the vertical axis mirrors the collider's offset and shape the same
// way it mirrors child points; scale stretches both.
struct PlacementCase {
  const char* name;
  vec3 euler;
  vec3 scale;
  float minX, maxX, minY, maxY;  // bounds of a 2x1 box offset by (1, 0.5) on an object at (10, 0)
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, BoundsFollowScaleAndFacing) {
  PhysicsScene scene;
  const PlacementCase& c = GetParam();
  SceneObject& o = scene.Create("Body");
  o.transform().SetPosition({10, 0, 0});
  o.transform().SetEulerAngles(c.euler);
  o.transform().SetLocalScale(c.scale);
  BoxCollider& b = o.Add<BoxCollider>();
  b.SetSize({2, 1});
  b.SetOffset({1, 0.5f});
  // An empty child at the same local position as the collider's offset serves as the reference:
  // the transform hierarchy and the collider must agree on where that point lands.
  SceneObject& point = scene.Create("Point", &o);
  point.transform().SetLocalPosition({1, 0.5f, 0});
  Bounds bb = b.bounds();
  EXPECT_NEAR(bb.min.x, c.minX, 1e-4f);
  EXPECT_NEAR(bb.max.x, c.maxX, 1e-4f);
  EXPECT_NEAR(bb.min.y, c.minY, 1e-4f);
  EXPECT_NEAR(bb.max.y, c.maxY, 1e-4f);
  // The child point sits at the box's centre either way.
  EXPECT_NEAR(point.transform().position().x, bb.center().x, 1e-4f);
  EXPECT_NEAR(point.transform().position().y, bb.center().y, 1e-4f);
  // And rays agree with the bounds.
  RaycastHit h = Physics::Raycast({0, bb.center().y}, {1, 0}, 100);
  // The ray starts at x 0, left of the box in every row of the table, so the first surface it
  // meets is minX.
  EXPECT_NEAR(h.point.x, c.minX, 1e-3f);
}

// Plain: centre 10 + 1 = 11 and half width 1 give 10 to 12. A half turn about y, or a scale of -1
// in x, flips the offset to -1, so centre 9 gives 8 to 10. Scale 2 doubles offset and size: centre
// 12, width 4, 10 to 14. TurnedAndScaled does both: centre 8, 6 to 10. The quarter turn about z
// takes the offset (1, 0.5) to (-0.5, 1) and swaps width and height: 9 to 10 by 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Facing, Placement,
    ::testing::Values(PlacementCase{"Plain", {0, 0, 0}, {1, 1, 1}, 10, 12, 0, 1},
                      PlacementCase{"TurnedAboutY", {0, 180, 0}, {1, 1, 1}, 8, 10, 0, 1},
                      PlacementCase{"MirroredScale", {0, 0, 0}, {-1, 1, 1}, 8, 10, 0, 1},
                      PlacementCase{"ScaledTwice", {0, 0, 0}, {2, 2, 1}, 10, 14, 0, 2},
                      PlacementCase{"TurnedAndScaled", {0, 180, 0}, {2, 1, 1}, 6, 10, 0, 1},
                      PlacementCase{"QuarterTurnAboutZ", {0, 0, 90}, {1, 1, 1}, 9, 10, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The box swings between x 2 and x -2 four times without a step. Checking that the opposite side
// is empty catches a shape left behind at its previous place.
TEST(Placement, TurningBackAndForthFollowsEveryChange) {
  PhysicsScene scene;
  SceneObject& o = scene.Create("Body");
  BoxCollider& b = o.Add<BoxCollider>();
  b.SetOffset({2, 0});
  for (int i = 0; i < 4; ++i) {
    o.transform().SetEulerAngles({0, i % 2 ? 180.0f : 0.0f, 0});
    float expect = i % 2 ? -2.0f : 2.0f;
    EXPECT_NEAR(b.bounds().center().x, expect, 1e-4f) << i;
    EXPECT_NE(Physics::OverlapPoint({expect, 0}), nullptr) << i;
    EXPECT_EQ(Physics::OverlapPoint({-expect, 0}), nullptr) << i;
  }
}

TEST(Shapes, PolygonEdgeAndBadShapes) {
  PhysicsScene scene;
  SceneObject& slope = scene.Create("Slope");
  auto& poly = slope.Add<PolygonCollider>();
  // A right triangle whose long side is the line y = x, so a ray falling at x 1.5 lands at y 1.5
  // and the normal points up and to the left.
  poly.SetPoints({{0, 0}, {2, 0}, {2, 2}});
  RaycastHit h = Physics::Raycast({1.5f, 5}, {0, -1}, 10);
  ASSERT_EQ(NameOf(h), "Slope");
  EXPECT_NEAR(h.point.y, 1.5f, 1e-4f);
  EXPECT_NEAR(h.normal.x, -std::sqrt(0.5f), 1e-4f);

  // A concave outline (an L) is cut into triangles and still answers as one collider.
  SceneObject& ell = scene.Create("L");
  ell.transform().SetPosition({10, 0, 0});
  auto& l = ell.Add<PolygonCollider>();
  l.SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
  EXPECT_NE(Physics::OverlapPoint({10.5f, 2.5f}), nullptr);
  // The local point (2, 2) lies in the notch of the L. A hull around the outline would cover it.
  EXPECT_EQ(Physics::OverlapPoint({12, 2}), nullptr);
  EXPECT_EQ(Physics::RaycastAll({9, 0.5f}, {1, 0}, 10, LayerMask::Everything(), scene_hits), 1);

  SceneObject& floor = scene.Create("Edge");
  floor.transform().SetPosition({0, -5, 0});
  auto& e = floor.Add<EdgeCollider>();
  // Halfway along the second segment the edge has risen by 0.5, which puts the hit at -5 + 0.5 =
  // -4.5.
  e.SetPoints({{-5, 0}, {0, 0}, {5, 1}});
  h = Physics::Raycast({2.5f, 0}, {0, -1}, 10);
  ASSERT_EQ(NameOf(h), "Edge");
  EXPECT_NEAR(h.point.y, -4.5f, 1e-4f);
  // Edges are solid from below too.
  EXPECT_EQ(NameOf(Physics::Raycast({-2, -8}, {0, 1}, 10)), "Edge");

  // Degenerate shapes are left out with one warning instead of stopping the game.
  SceneObject& flat = scene.Create("Flat");
  flat.transform().SetPosition({30, 0, 0});
  auto& fb = flat.Add<BoxCollider>();
  fb.SetSize({2, 0});
  EXPECT_TRUE(scene.logs().Contains("Flat"));
  EXPECT_EQ(Physics::OverlapPoint({30, 0}), nullptr);
}

}  // namespace

namespace {

TEST(Copies, CloneCarriesShapeTriggerAndBody) {
  PhysicsScene scene;
  SceneObject& t = scene.runtime().CreateTemplate("Crate");
  t.SetLayer(5);
  auto& box = t.Add<BoxCollider>();
  box.SetSize({3, 1});
  box.SetOffset({1, 0});
  box.SetIsTrigger(true);
  t.Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
  // The quaternion takes w first, so this is no rotation. The offset moves the box centre to 10 +
  // 1 = 11, and the width of 3 gives x 9.5 to 12.5.
  SceneObject& copy = Clone(t, {10, 0, 0}, quat(1, 0, 0, 0));
  auto* c = copy.Get<BoxCollider>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isTrigger());
  EXPECT_EQ(copy.Get<RigidBody>()->bodyType(), RigidBodyType::Kinematic);
  Bounds b = c->bounds();
  EXPECT_NEAR(b.min.x, 9.5f, 1e-4f);
  EXPECT_NEAR(b.max.x, 12.5f, 1e-4f);
  EXPECT_EQ(Physics::OverlapPoint({10, 0}, LayerMask::Of(5)), c);
  EXPECT_EQ(Physics::OverlapPoint({10, 0}, LayerMask::Of(4)), nullptr);
  // The template itself takes no part.
  EXPECT_EQ(Physics::OverlapPoint({0.5f, 0}), nullptr);
}

}  // namespace

namespace {

// Level geometry that has stood still long enough is kept apart from what moves; a piece of it
// that is then moved or removed must be found where it is now, and nowhere else.
TEST(QueryIndexSettling, SettledShapesThatMoveOrGoAreSeenWhereTheyAre) {
  PhysicsScene scene;
  std::vector<BoxCollider*> row;
  // Unit boxes at x 0, 2, 4 and so on up to 78. A ray from x 9 starts in the gap after B4, so it
  // meets B5 at x 9.5 first.
  for (int i = 0; i < 40; ++i)
    row.push_back(&scene.Box("B" + std::to_string(i), {2.0f * i, 0.0f}, {1.0f, 1.0f}));
  auto firstOnRow = [&] { return NameOf(Physics::Raycast({9.0f, 0.0f}, {1, 0}, 100, LayerMask(~0u))); };
  auto upHigh = [&] { return NameOf(Physics::Raycast({-5.0f, 10.0f}, {1, 0}, 100, LayerMask(~0u))); };
  // The first round changes the row after it has settled. The second lets the changed row settle
  // again and repeats the checks, so the answers must hold in both states.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    scene.StepSeconds(3.0f);  // long enough at rest to settle
    if (round == 0) {
      EXPECT_EQ(firstOnRow(), "B5");
      row[5]->object().transform().SetPosition({10.0f, 10.0f, 0.0f});
      EXPECT_EQ(firstOnRow(), "B6") << "seen at once, in the same frame";
      EXPECT_EQ(upHigh(), "B5");
      Destroy(row[6]->object());
      // Destruction is only pending until the frame ends, so a step is taken to complete it.
      scene.Step();
    }
    EXPECT_EQ(firstOnRow(), "B7");
    EXPECT_EQ(upHigh(), "B5");
    std::vector<RaycastHit> hits;
    Physics::RaycastAll({-5.0f, 0.0f}, {1, 0}, 200, LayerMask(~0u), hits);
    // Of the 40 boxes, B5 has moved up to y 10 and B6 is gone. The ray runs from x -5 to 195,
    // beyond the last box.
    EXPECT_EQ(hits.size(), 38u);
  }
}

}  // namespace
