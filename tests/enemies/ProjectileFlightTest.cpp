// Darts and bullets in flight: swept hits, one ending, lifetime, homing and pool reuse.
#include <cmath>
#include <limits>

#include "CombatFixture.h"

namespace combattest {
namespace {

using game::SimpleProjectile;

class Flight : public CombatScene {};

TEST_F(Flight, FastDartHitsThinTargetItWouldOtherwiseJumpOver) {
  SceneObject& fx = Effect();
  SceneObject& dart = DartTemplate(10.0f, &fx);
  auto& pool = Pool({{&dart, 2}, {&fx, 2}});
  Target& thin = Box({3.0f, 0.0f}, {0.05f, 1.0f});
  // 300 units/s: 5 units a frame, far more than the target is wide.
  SimpleProjectile& p = Launch(pool, dart, {0.0f, 0.0f}, {1.0f, 0.0f}, 300.0f, nullptr, 42);
  world.Step(3);
  ASSERT_EQ(thin.hits.size(), 1u);
  EXPECT_EQ(thin.hits[0], 42);
  EXPECT_FALSE(p.object().activeSelf());
  EXPECT_EQ(EffectProbe::enables, 1);  // one ending, one effect
}

TEST_F(Flight, EndsOnceWhenItCrossesTwoThingsInOneFrame) {
  SceneObject& fx = Effect();
  SceneObject& dart = DartTemplate(10.0f, &fx);
  auto& pool = Pool({{&dart, 1}, {&fx, 3}});
  Target& a = Box({2.0f, 0.0f}, {0.1f, 1.0f});
  Target& b = Box({3.0f, 0.0f}, {0.1f, 1.0f});
  Launch(pool, dart, {0.0f, 0.0f}, {1.0f, 0.0f}, 300.0f);
  world.Step(2);
  EXPECT_EQ(a.hits.size() + b.hits.size(), 1u);
  EXPECT_EQ(a.hits.size(), 1u);  // the nearer one
  EXPECT_EQ(EffectProbe::enables, 1);
}

TEST_F(Flight, PoweredDartEndingMakesItsPayloadOnlyWhenPowered) {
  SceneObject& payload = world.runtime().CreateTemplate("Payload");
  auto& g = payload.Add<game::Grenade>();
  g.collisionLayer = LayerMask::Of(L("Enemy"));
  g.radius = 1.0f;
  g.makeDamage = 7;
  SceneObject& dart = DartTemplate();
  dart.Get<SimpleProjectile>()->newBulletEffect = &payload;
  auto& pool = Pool({{&dart, 2}});
  for (bool powered : {false, true}) {
    Target& t = Box({powered ? 20.0f : 2.0f, 0.0f}, {0.2f, 1.0f});
    SceneObject* d = pool.GetNextObject(dart, false);
    d->transform().SetPosition(vec3(powered ? 18.0f : 0.0f, 0.0f, 0.0f));
    d->Get<SimpleProjectile>()->Initialize(nullptr, {1.0f, 0.0f}, {0, 0}, powered, false, 30, 60.0f);
    d->SetActive(true);
    world.Step(4);
    // The dart's own hit, then the blast of the payload for the powered one.
    EXPECT_EQ(t.hits, powered ? std::vector<int>({30, 7}) : std::vector<int>({30})) << powered;
  }
}

TEST_F(Flight, WithoutAHitItFliesItsLifetimeAndFizzles) {
  SceneObject& dart = DartTemplate();
  auto& pool = Pool({{&dart, 1}});
  SimpleProjectile& p = Launch(pool, dart, {0.0f, 0.0f}, {1.0f, 0.0f}, 0.0f);
  EXPECT_FLOAT_EQ(p.Speed, 10.0f);  // no launch speed: the template's
  world.StepSeconds(1.9f);
  EXPECT_TRUE(p.object().activeSelf());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(p.object().activeSelf());
  EXPECT_NEAR(p.transform().position().x, 20.0f, 0.2f);
}

TEST_F(Flight, ReusedCopyStartsFromTemplateAndSweepsFromItsNewStart) {
  SceneObject& dart = DartTemplate(10.0f);
  auto& pool = Pool({{&dart, 1}});
  SimpleProjectile& p = Launch(pool, dart, {0.0f, 0.0f}, {1.0f, 0.0f}, 12.0f);
  world.Step();
  // A sword swing sends it back: reversed and able to hit enemies of the other side.
  p.Reflect(LayerMask::Of(L("Player")));
  EXPECT_FLOAT_EQ(p.Speed, -12.0f);
  EXPECT_TRUE(p.LayerCollision.Contains(L("Player")));

  // The pool hands the same copy out again while it is still flying.
  Target& between = Box({25.0f, 0.0f}, {0.2f, 1.0f});
  SimpleProjectile& again = Launch(pool, dart, {50.0f, 0.0f}, {1.0f, 0.0f}, 0.0f);
  ASSERT_EQ(&again, &p);
  EXPECT_FLOAT_EQ(again.Speed, 10.0f);
  EXPECT_EQ(again.LayerCollision, dart.Get<SimpleProjectile>()->LayerCollision);
  EXPECT_EQ(again.lastPosition, vec2(50.0f, 0.0f));
  world.Step(2);
  EXPECT_TRUE(between.hits.empty());  // no sweep from the old flight's end to the new start
  EXPECT_GT(again.transform().position().x, 50.0f);

  // And a launch speed on a reflected copy is replaced by the template's on the next plain launch.
  again.Reflect(LayerMask::Of(L("Player")));
  Launch(pool, dart, {60.0f, 0.0f}, {1.0f, 0.0f}, 25.0f);
  EXPECT_FLOAT_EQ(again.Speed, 25.0f);
  Launch(pool, dart, {60.0f, 0.0f}, {1.0f, 0.0f}, 0.0f);
  EXPECT_FLOAT_EQ(again.Speed, 10.0f);
  EXPECT_FLOAT_EQ(again.originalSpeed, 10.0f);
}

TEST_F(Flight, NegativeDamageKeepsTheTemplates) {
  SceneObject& dart = DartTemplate();
  dart.Get<SimpleProjectile>()->Damage = 77;
  auto& pool = Pool({{&dart, 1}});
  SimpleProjectile& p = Launch(pool, dart, {0.0f, 0.0f}, {1.0f, 0.0f}, 0.0f, nullptr, -1);
  EXPECT_EQ(p.Damage, 77);
}

TEST_F(Flight, StandingStillSweepsNothing) {
  SceneObject& dart = DartTemplate(0.0f);
  auto& pool = Pool({{&dart, 1}});
  Target& inside = Box({0.0f, 0.0f}, {1.0f, 1.0f});
  SimpleProjectile& p = Launch(pool, dart, {0.0f, 0.0f}, {1.0f, 0.0f}, 0.0f);
  world.Step(5);
  EXPECT_TRUE(inside.hits.empty());
  EXPECT_TRUE(p.object().activeSelf());
}

TEST_F(Flight, HomingLocksOnlyOnWhatItMayChaseAndFizzlesWhenItIsGone) {
  SceneObject& fx = Effect();
  SceneObject& dart = DartTemplate(5.0f, &fx);
  dart.Get<SimpleProjectile>()->LayerCollision =
      LayerMask::Of(L("Enemy")) | LayerMask::Of(L("Platform")) | LayerMask::Of(L("EnemyProjectile"));
  dart.Get<SimpleProjectile>()->timeToLive = 10.0f;
  auto& pool = Pool({{&dart, 3}, {&fx, 2}});
  SceneObject& owner = world.Create("Shooter");
  // A platform and a shot of the same owner lie ahead: neither is chased.
  Box({2.0f, 0.0f}, {0.3f, 0.3f}, "Platform");
  SimpleProjectile& sibling = Launch(pool, dart, {3.0f, 1.5f}, {0.0f, 1.0f}, 0.001f, &owner);
  sibling.object().SetLayer(L("EnemyProjectile"));
  sibling.object().Add<BoxCollider>().SetSize({0.3f, 0.3f});
  SimpleProjectile& p = Launch(pool, dart, {0.0f, 0.0f}, {1.0f, 0.0f}, 5.0f, &owner);
  p.isUseRadar = true;
  world.Step(3);
  EXPECT_FALSE(p.isDetect);
  // An enemy above the line of flight is chased once it is in the radar.
  Target& enemy = Box({3.0f, -2.0f}, {0.3f, 0.3f});
  world.Step();
  ASSERT_TRUE(p.isDetect);
  EXPECT_EQ(p.target.get(), &enemy.object());
  world.Step();
  vec2 to = vec2(enemy.transform().position()) - vec2(p.transform().position());
  float heading = p.transform().eulerAngles().z;
  float want = std::atan2(to.y, to.x) * 180.0f / static_cast<float>(M_PI);
  EXPECT_NEAR(math::DeltaAngle(heading, want), 0.0f, 0.5f);
  // The target vanishes: the dart fizzles where it is, with its effect.
  int before = EffectProbe::enables;
  enemy.object().SetActive(false);
  world.Step();
  EXPECT_FALSE(p.object().activeSelf());
  EXPECT_EQ(EffectProbe::enables, before + 1);
}

TEST(Damage, SumsSaturate) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    int64_t a, b;
    int32_t sum;
  } cases[] = {{30, 5, 35}, {kMax, 15, kMax}, {kMax, kMax, kMax}, {kMin, -1, kMin}, {kMax, -1, kMax - 1}};
  for (const Case& c : cases) EXPECT_EQ(game::AddDamage(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

}  // namespace
}  // namespace combattest
