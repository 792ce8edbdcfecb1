// Grenades, the artillery's arc search, arrows and the falling row.
#include <cmath>
#include <limits>

#include "CombatFixture.h"
#include "enemies/FallingProjectileBullet.h"
#include "enemies/FallingProjectileBulletBullet.h"
#include "enemies/SmartProjectileAttack.h"

namespace combattest {
namespace {

using game::ArcSearchInput;
using game::Grenade;
using game::ShootingType;
using game::SmartProjectileAttack;

// Builds grenades in code. Each thrown one can damage the Enemy layer alone, so a box on another
// layer inside the blast must come through without a hit.
class Grenades : public CombatScene {
 protected:
  // A gravityScale of 0 gives a straight flight at constant speed, so a test can work out where
  // the grenade is. The velocity is set last, once the body, collider and component are in place.
  Grenade& Throw(vec2 at, vec2 velocity, float gravityScale = 1.0f) {
    SceneObject& o = world.Create("Grenade");
    o.SetLayer(L("EnemyProjectile"));
    o.transform().SetPosition(vec3(at, 0.0f));
    auto& rb = o.Add<RigidBody>();
    rb.SetGravityScale(gravityScale);
    o.Add<CircleCollider>().SetRadius(0.15f);
    auto& g = o.Add<Grenade>();
    g.collisionLayer = LayerMask::Of(L("Enemy"));
    rb.SetVelocity(velocity);
    return g;
  }
};

TEST_F(Grenades, FuseStartsOnlyOnGroundAndBlowsAfterTheDelay) {
  Solid({0.0f, -0.5f}, {200.0f, 1.0f});       // ground, top at y = 0
  Solid({2.0f, 3.0f}, {0.5f, 4.0f}, "Wall");  // a wall that is not ground
  // At 3 units a second the grenade would be at x = 3 after one second. The wall's near face is at
  // x = 1.75, so a 0.15 radius grenade touches it at about 1.6 after roughly half a second, which
  // is why staying below 1.7 proves the contact.
  Grenade& g = Throw({0.0f, 3.0f}, {3.0f, 0.0f}, 0.0f);
  // The grenade destroys itself in this test. The Ref turns empty when that happens, while g must
  // not be touched after the blast.
  Ref<Grenade> ref(&g);
  world.StepSeconds(1.0f);
  ASSERT_TRUE(ref);
  EXPECT_LT(g.transform().position().x, 1.7f);  // it did meet the wall
  EXPECT_FALSE(g.isBlowingUp);                  // bounced off it, no fuse
  // With gravity back on, the grenade drops to the floor, the first Ground surface it meets, and
  // that contact lights the fuse.
  g.rig->SetGravityScale(1.0f);
  ASSERT_TRUE(world.StepUntil([&] { return g.isBlowingUp; }, 300));
  // The checks at 0.4 s and 0.6 s after the landing bracket the 0.5 s fuse.
  world.StepSeconds(0.4f);
  EXPECT_TRUE(ref);  // still burning
  world.StepSeconds(0.2f);
  EXPECT_FALSE(ref);  // gone after its 0.5 s fuse
}

TEST_F(Grenades, ExplosionHitsEachObjectOnceWithinItsRadius) {
  // Without gravity or speed the grenade rests at the origin, so the distances below are measured
  // from there.
  Grenade& g = Throw({0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f);
  // One enemy with two colliders in the blast, one just inside, one outside.
  Target& twoColliders = Box({1.0f, 0.0f}, {0.5f, 0.5f});
  auto& second = twoColliders.object().Add<BoxCollider>();
  second.SetSize({0.4f, 0.4f});
  second.SetOffset({0.1f, 0.1f});
  // The centres of this box and the next are 2.8 and 3.5 units from the blast, on either side of
  // its 3.0 radius.
  Target& edge = Box({0.0f, 2.8f}, {0.2f, 0.2f});
  Target& outside = Box({3.5f, 0.0f}, {0.2f, 0.2f});
  Box({-1.0f, 0.0f}, {0.3f, 0.3f}, "Player");  // not of its layers
  // No frame is stepped before the checks, so with a delay of 0 the blast has to happen inside
  // this call. The largest int as damage must arrive unchanged, and once, although two colliders
  // of the same object are in range.
  g.Init(0.0f, std::numeric_limits<int32_t>::max(), 3.0f, true);
  EXPECT_EQ(twoColliders.hits, std::vector<int>({std::numeric_limits<int32_t>::max()}));
  EXPECT_EQ(edge.hits.size(), 1u);
  EXPECT_EQ(edge.by[0], &g.object());
  EXPECT_TRUE(outside.hits.empty());
  // A second call after the blast does nothing.
  g.DoExplosion();
  EXPECT_EQ(twoColliders.hits.size(), 1u);
}

TEST_F(Grenades, ArrowStuckInGroundBlowsThreeSecondsLater) {
  Solid({0.0f, -0.5f}, {20.0f, 1.0f});
  // The arrow does not explode itself: it gets a grenade template through _grenade, and the blast
  // layers are set on that template, apart from the arrow's own LayerCollision.
  SceneObject& blast = world.runtime().CreateTemplate("Blast");
  blast.Add<Grenade>().collisionLayer = LayerMask::Of(L("Enemy"));
  SceneObject& a = world.Create("Arrow");
  a.transform().SetPosition({0.0f, 2.0f, 0.0f});
  a.Add<RigidBody>();
  auto& arrow = a.Add<game::ArrowProjectile>();
  arrow.LayerCollision = LayerMask::Of(L("Ground")) | LayerMask::Of(L("Enemy"));
  arrow._grenade = &blast;
  Target& near = Box({0.5f, 0.3f}, {0.2f, 0.2f});
  world.Step();
  arrow.Init({0.0f, -3.0f}, 1.0f);
  ASSERT_TRUE(world.StepUntil([&] { return arrow.ended(); }, 120));
  EXPECT_NEAR(a.transform().position().y, 0.0f, 0.05f);
  // 2.8 s and then 3.2 s after the arrow stuck bracket the three seconds. The enemy stands half a
  // unit from the landing point, and its single hit of 100 is a default, as the test sets no
  // damage.
  world.StepSeconds(2.8f);
  EXPECT_TRUE(near.hits.empty());
  world.StepSeconds(0.4f);
  EXPECT_EQ(near.hits, std::vector<int>({100}));
  EXPECT_FALSE(a.activeSelf());
}

TEST_F(Grenades, ArrowHittingSomethingDamageableKillsItAndBlowsAtOnce) {
  SceneObject& a = world.Create("Arrow");
  a.transform().SetPosition({0.0f, 0.0f, 0.0f});
  auto& rb = a.Add<RigidBody>();
  rb.SetGravityScale(0.0f);
  auto& arrow = a.Add<game::ArrowProjectile>();
  arrow.LayerCollision = LayerMask::Of(L("Player"));
  Target& hero = Box({2.0f, 0.0f}, {0.3f, 1.0f}, "Player");
  world.Step();
  arrow.Init({30.0f, 0.0f}, 0.0f);
  // At 30 units a second, 10 frames of 1/60 s cover 5 units, well beyond the hero's box at x = 2.
  // The arrow flies level because gravity is off.
  world.Step(10);
  EXPECT_EQ(hero.hits, std::vector<int>({std::numeric_limits<int32_t>::max()}));
  EXPECT_FALSE(a.activeSelf());
}

// ---- the arc search ----

ArcSearchInput Arc(ShootingType type, vec2 target, bool right, float force = 20.0f) {
  // The fields not set here keep their defaults. targetRight is passed separately from the target,
  // so a caller must make the two agree: a target with negative x goes with false.
  ArcSearchInput in;
  in.type = type;
  in.start = {0.0f, 0.0f};
  in.target = target;
  in.targetRight = right;
  in.force = force;
  return in;
}

TEST(ArcSearch, FindsTheArcThatStopsComingCloser) {
  const float g = 9.81f;
  struct Case {
    const char* name;
    ArcSearchInput in;
    // A tolerance of 0 marks the value that the search must leave alone. For 5 units at 45 degrees
    // the ideal force is sqrt(49.05), about 7.0, so the expected 7.5 with a tolerance of 0.5
    // accepts 7.0 to 8.0.
    float angle, force, tolAngle, tolForce;
  } cases[] = {
      // Fixed 45 degrees: the force climbs from 1 in steps of 0.5 past sqrt(R g).
      {"fixed angle, right", Arc(ShootingType::FixedAngle, {5.0f, 0.0f}, true), 45.0f,
       std::sqrt(5.0f * g) + 0.5f, 0.0f, 0.5f},
      {"fixed angle, far right", Arc(ShootingType::FixedAngle, {20.0f, 0.0f}, true), 45.0f,
       std::sqrt(20.0f * g) + 0.5f, 0.0f, 0.5f},
      {"fixed angle, left: mirrored", Arc(ShootingType::FixedAngle, {-5.0f, 0.0f}, false), 135.0f,
       std::sqrt(5.0f * g) + 0.5f, 0.0f, 0.5f},
      // Fixed force 10: the angle climbs from the line to the target past the low solution.
      {"fixed force, right", Arc(ShootingType::FixedForce, {5.0f, 0.0f}, true, 10.0f),
       0.5f * std::asin(5.0f * g / 100.0f) * 180.0f / static_cast<float>(M_PI) + 1.0f, 10.0f, 1.0f, 0.0f},
      {"fixed force, left", Arc(ShootingType::FixedForce, {-5.0f, 0.0f}, false, 10.0f),
       180.0f - 0.5f * std::asin(5.0f * g / 100.0f) * 180.0f / static_cast<float>(M_PI) - 1.0f, 10.0f, 1.0f,
       0.0f},
      // Out of reach: the closest arc is the 45-degree one, the search stops just after it.
      {"fixed force, unreachable", Arc(ShootingType::FixedForce, {50.0f, 0.0f}, true, 10.0f), 46.0f, 10.0f,
       1.5f, 0.0f},
  };
  for (const Case& c : cases) {
    auto r = SmartProjectileAttack::SearchArc(c.in);
    ASSERT_TRUE(r.found) << c.name;
    EXPECT_NEAR(r.angle, c.angle, c.tolAngle + 1e-3f) << c.name;
    EXPECT_NEAR(r.force, c.force, c.tolForce + 1e-3f) << c.name;
    // It is the first arc that did not improve on the one before it.
    float step = c.in.type == ShootingType::FixedAngle ? c.in.stepForceCheck : 0.0f;
    // Only the searched value is stepped back. To the left the angle is searched downward from
    // 180, so the turn is negative and subtracting it raises the angle to that of the previous
    // arc.
    float turn = c.in.type == ShootingType::FixedForce
                     ? (c.in.targetRight ? 1.0f : -1.0f) * c.in.stepAngleCheck
                     : 0.0f;
    float before = SmartProjectileAttack::ClosestOnArc(c.in, r.angle - turn, r.force - step);
    // The search ends one step past its best arc, so its answer may be no nearer to the target
    // than the arc before it.
    EXPECT_GE(r.closest, before) << c.name;
  }
}

TEST(ArcSearch, ImpossibleTuningGivesNoAnswerInsteadOfHanging) {
  struct Case {
    const char* name;
    // Each row breaks one setting. Without downward gravity the shot never comes back down, and
    // with a step of 0 a loop that advances by it makes no progress, so such input has to be
    // turned away before searching.
    float gravityScale, stepCheck, physicsStep;
  } cases[] = {
      {"no gravity", 0.0f, 0.1f, 0.02f},
      {"gravity upward", -1.0f, 0.1f, 0.02f},
      {"no time step", 1.0f, 0.0f, 0.02f},
      {"no physics step", 1.0f, 0.1f, 0.0f},
  };
  for (const Case& c : cases) {
    for (ShootingType type : {ShootingType::FixedAngle, ShootingType::FixedForce}) {
      ArcSearchInput in = Arc(type, {5.0f, 0.0f}, true);
      in.gravityScale = c.gravityScale;
      in.stepCheck = c.stepCheck;
      in.physicsStep = c.physicsStep;
      EXPECT_FALSE(SmartProjectileAttack::SearchArc(in).found) << c.name;
    }
  }
}

class Artillery : public CombatScene {};

TEST_F(Artillery, ShootsAtTheFixedTargetAndReloads) {
  SceneObject& arrowT = world.runtime().CreateTemplate("Cannonball");
  arrowT.Add<RigidBody>();
  arrowT.Add<game::ArrowProjectile>();
  SceneObject& cannon = world.Create("Cannon");
  SceneObject& target = world.Create("Target");
  target.transform().SetPosition({6.0f, 0.0f, 0.0f});
  auto& a = cannon.Add<SmartProjectileAttack>();
  a.arrow = &arrowT;
  a.fixedTarget = &target;
  world.Step();
  // Without a target of its own it still aims at the fixed one, to the right.
  EXPECT_TRUE(a.Shoot(nullptr));
  // The side is worked out from the target's position: x = 6 against a cannon at the origin.
  EXPECT_TRUE(a.isTargetRight);
  EXPECT_FALSE(a.Shoot(nullptr));  // reloading
  world.Step(3);
  // The ideal force for 6 units is sqrt(58.86), about 7.67, so this accepts 7.67 to 8.67, the same
  // one-step overshoot as in the search test.
  EXPECT_NEAR(a.force, std::sqrt(6.0f * 9.81f) + 0.5f, 0.5f);
  world.StepSeconds(1.5f);
  EXPECT_TRUE(a.isAvailable);
}

TEST_F(Artillery, NothingToAimAtIsNoShot) {
  auto& a = world.Create("Cannon").Add<SmartProjectileAttack>();
  // In this mode the target has to come from the caller, so a null one leaves nothing to aim at.
  // The refused shot must not start the reload either, hence isAvailable stays true.
  a.shootingTarget = game::ShootingTarget::DetectedTarget;
  world.Step();
  EXPECT_FALSE(a.Shoot(nullptr));
  EXPECT_TRUE(a.isAvailable);
}

TEST_F(Artillery, FallingRowIsCentredWaitsThenDrops) {
  SceneObject& bulletT = world.runtime().CreateTemplate("FallingBullet");
  bulletT.Add<game::FallingProjectileBulletBullet>();
  SceneObject& row = world.Create("Row");
  row.transform().SetPosition({0.0f, 5.0f, 0.0f});
  auto& r = row.Add<game::FallingProjectileBullet>();
  r.bullet = &bulletT;
  world.Step();
  ASSERT_EQ(r.bullets.size(), 4u);
  // Four bullets 1.5 apart, centred on the row: (i - 1.5) * 1.5 gives -2.25 for the first and 2.25
  // for the last.
  const float xs[] = {-2.25f, -0.75f, 0.75f, 2.25f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(r.bullets[i]->transform().position().x, xs[i], 1e-4f);
  // The checks at 0.9 s and 1.1 s bracket the one second that the row hangs before it drops.
  world.StepSeconds(0.9f);
  EXPECT_FALSE(r.bullets[0]->allowMoving);
  world.StepSeconds(0.2f);
  EXPECT_TRUE(r.bullets[0]->allowMoving);
  float y0 = r.bullets[0]->transform().position().y;
  world.StepSeconds(0.5f);
  // 5 units in 0.5 s is a fall of 10 units a second. The 0.2 tolerance allows for about one frame,
  // which is 0.17 units.
  EXPECT_NEAR(y0 - r.bullets[0]->transform().position().y, 5.0f, 0.2f);
}

}  // namespace
}  // namespace combattest
