// The flying boss: the push its touch gives the hero, one dive timer however often it is started
// or hit, facing by the sign of its designed scale, a hit sending it back to a retreat point, and
// a dead giant that drops onto the floor rather than through it.
#include <set>

#include "EnemyScene.h"
#include "enemies/BOSS_3.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"

namespace flyingboss {
namespace {

using namespace engine;
using game::BOSS_3;
using game::Player;
using herotest::L;

class FlyingBoss : public enemytest::EnemyScene {
 protected:
  // The giant hovering at `at` (a 2 x 2 body centred on it) with retreat points at `points`.
  BOSS_3& Giant(vec2 at, std::vector<vec2> points, vec3 scale = vec3(1.0f)) {
    SceneObject& o = world.Create("Giant");
    o.SetLayer(L("Enemy"));
    o.transform().SetPosition(vec3(at, 0.0f));
    o.transform().SetLocalScale(scale);
    auto& box = o.Add<BoxCollider>();
    box.SetSize({2.0f, 2.0f});
    box.SetIsTrigger(true);
    o.Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
    BOSS_3& b = o.Add<BOSS_3>();
    for (vec2 p : points) {
      SceneObject& pt = world.Create("Retreat");
      pt.transform().SetPosition(vec3(p, 0.0f));
      b.PointBackUps.push_back(&pt);
    }
    b.speedFly = 4.0f;
    b.speedAttack = 8.0f;
    b.attackSound = Sound("giant_dive");
    b.hurtSound = Sound("giant_hurt");
    b.deadSound = Sound("giant_dead");
    return b;
  }
  void Hit(BOSS_3& b, int damage = 10) { b.TakeDamage(damage, vec2(0.0f), nullptr, vec3(0.0f)); }
  bool Near(const BOSS_3& b, const SceneObject* p) const {
    return p &&
           glm::distance(vec2(b.transform().position()), vec2(p->transform().position())) <= BOSS_3::kArrived;
  }
};

TEST(FlyingBossPush, AwayFromTheGiantAndAgainstTheHerosVerticalMotion) {
  struct Case {
    vec2 heroPos;
    vec2 heroVelocity;
    vec2 push;
  } cases[] = {
      // Falling at 20: thrown up by the 15 cap, sideways by the 10 floor, away from the giant.
      {{3.0f, 0.0f}, {0.0f, -20.0f}, {10.0f, 15.0f}},
      {{-3.0f, 0.0f}, {0.0f, -20.0f}, {-10.0f, 15.0f}},
      // Standing still: sign(0) counts as +, so right and down by the floors.
      {{3.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, -5.0f}},
      {{0.0f, 2.0f}, {0.0f, 0.0f}, {10.0f, -5.0f}},
      // Running right and rising: 12 sideways kept, pushed down by the floor of 5.
      {{3.0f, 0.0f}, {12.0f, 5.0f}, {12.0f, -5.0f}},
      {{-3.0f, 0.0f}, {12.0f, 5.0f}, {-12.0f, -5.0f}},
      {{3.0f, 0.0f}, {-40.0f, 30.0f}, {15.0f, -15.0f}},
  };
  for (const Case& c : cases) {
    const vec2 got = BOSS_3::ContactPush({0.0f, 0.0f}, c.heroPos, c.heroVelocity);
    EXPECT_FLOAT_EQ(got.x, c.push.x) << c.heroPos.x << "," << c.heroVelocity.x << "," << c.heroVelocity.y;
    EXPECT_FLOAT_EQ(got.y, c.push.y) << c.heroPos.x << "," << c.heroVelocity.x << "," << c.heroVelocity.y;
  }
}

TEST_F(FlyingBoss, TouchingPushesTheHeroAndHurtsOnlyWithContactDamage) {
  Floor();
  for (int damage : {0, 20}) {
    SCOPED_TRACE(damage);
    Player& p = HeroAt({0.0f, 0.0f});
    const int before = p.Health();
    // Drifting in from just right of the hero, at his head height.
    BOSS_3& b = Giant({1.4f, 1.0f}, {{1.0f, 1.0f}});
    b.speedFly = 1.0f;
    b.DamageToPlayer = damage;
    // Contact counts once the first rateDamage of the level has passed.
    world.StepSeconds(0.3f);
    EXPECT_LT(p.velocity.x, -5.0f) << "pushed left, away from the giant";
    EXPECT_EQ(p.Health(), before - damage);
    Destroy(p.object());
    Destroy(b.object());
    world.Step();
  }
}

// The hero's coin magnet, a wide trigger on a child of his, reaching the giant is no touch.
TEST_F(FlyingBoss, TheHerosMagnetReachingItIsNoTouch) {
  Floor();
  Player& p = HeroAt({0.0f, 0.0f});
  SceneObject& magnet = world.Create("Magnet", &p.object());
  magnet.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
  magnet.Add<CircleCollider>().SetRadius(3.5f);
  magnet.Get<CircleCollider>()->SetIsTrigger(true);
  const int before = p.Health();
  BOSS_3& b = Giant({3.0f, 2.5f}, {{3.0f, 2.5f}});
  b.DamageToPlayer = 20;
  world.StepSeconds(1.0f);
  EXPECT_EQ(p.Health(), before);
  EXPECT_NEAR(p.velocity.x, 0.0f, 0.01f) << "not pushed";
}

TEST_F(FlyingBoss, OneDiveTimerWhateverThePlaysAndTheHits) {
  Floor();
  Player& p = HeroAt({0.0f, 0.0f});
  p.SetisPlaying(false);  // the hero stands by; only the giant's rhythm is watched
  BOSS_3& b = Giant({6.0f, 5.0f}, {{6.0f, 5.0f}, {-6.0f, 5.0f}});
  b.attackMin = b.attackMax = 2.0f;
  world.Step();
  b.Play();
  b.Play();
  b.Play();

  // Every dive starts 2 s or more after the giant last came back, however often it is hit while
  // it waits: extra timers would make it dive sooner.
  double lastArrival = Time::time();
  bool wasBack = false, wasAttack = false;
  int dives = 0, hitsWhileWaiting = 0;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    world.Step();
    if (wasBack && !b.backup) lastArrival = Time::time();
    if (b.attack && !wasAttack) {
      ++dives;
      EXPECT_GE(Time::time() - lastArrival, 2.0 - 1e-3) << "dive " << dives;
    }
    if (!b.attack && !b.backup && frame % 20 == 0 && hitsWhileWaiting < 12) {
      EXPECT_TRUE(b.isWaitingToDive());
      Hit(b, 1);
      ++hitsWhileWaiting;
    }
    wasBack = b.backup;
    wasAttack = b.attack;
  }
  EXPECT_GE(dives, 3);
  EXPECT_EQ(hitsWhileWaiting, 12);
  EXPECT_EQ(sounds->Count("giant_dive"), dives);
}

TEST_F(FlyingBoss, TurningChangesOnlyTheSignOfTheDesignedScale) {
  Floor();
  HeroAt({0.0f, 0.0f});
  // Patrol from x = 0 to the one retreat point, left then right.
  BOSS_3& b = Giant({0.0f, 5.0f}, {{-4.0f, 5.0f}}, vec3(1.6f, 1.6f, 1.0f));
  world.Step(5);
  EXPECT_FLOAT_EQ(b.transform().localScale().x, 1.6f) << "flying left faces left: positive";
  EXPECT_FLOAT_EQ(b.transform().localScale().y, 1.6f);
  b.PointBackUps.front()->transform().SetPosition({8.0f, 5.0f, 0.0f});
  b.currentPatrolPoint = b.PointBackUps.front();
  world.Step(5);
  EXPECT_FLOAT_EQ(b.transform().localScale().x, -1.6f);
  EXPECT_FLOAT_EQ(b.transform().localScale().y, 1.6f);
  EXPECT_FLOAT_EQ(b.transform().localScale().z, 1.0f);
}

TEST_F(FlyingBoss, AHitWhileReturningPicksANewRetreatAndFliesThere) {
  Floor();
  HeroAt({0.0f, 0.0f});
  BOSS_3& b = Giant({0.0f, 5.0f}, {{-8.0f, 5.0f}, {8.0f, 5.0f}, {0.0f, 8.0f}});
  world.Step();
  b.Play();
  std::set<SceneObject*> picked;
  for (int i = 0; i < 12; ++i) {
    Hit(b, 1);
    EXPECT_TRUE(b.backup);
    EXPECT_FALSE(b.attack);
    picked.insert(b.pointBackUp.get());
    world.Step(3);
  }
  EXPECT_GE(picked.size(), 2u) << "each hit draws the retreat point again";
  SceneObject* target = b.pointBackUp.get();
  EXPECT_TRUE(world.StepUntil([&] { return !b.backup; }, 600));
  EXPECT_TRUE(Near(b, target));
}

TEST_F(FlyingBoss, TheDeadGiantDropsOntoTheFloorAndTheLevelBossFinishesTheLevel) {
  Floor();
  HeroAt({-10.0f, 0.0f});
  BOSS_3& b = Giant({4.0f, 6.0f}, {{4.0f, 6.0f}});
  b.isBoss = true;
  world.Step();
  b.Play();
  Hit(b, 10000);
  EXPECT_TRUE(b.isDead);
  EXPECT_FALSE(b.object().Get<BoxCollider>()->enabled());
  EXPECT_EQ(gm->State, game::GameState::Finish);
  EXPECT_EQ(gm->MissionStarCollected, 3);
  EXPECT_FALSE(b.isWaitingToDive());
  EXPECT_TRUE(world.StepUntil([&] { return !b.isFalling(); }, 300));
  // The body's bottom (1 under its centre) rests on the floor's top at y = 0, and stays there.
  EXPECT_NEAR(b.transform().position().y, 1.0f, 1e-3f);
  world.StepSeconds(2.0f);
  EXPECT_NEAR(b.transform().position().y, 1.0f, 1e-3f);
  EXPECT_FALSE(b.attack);
}

TEST_F(FlyingBoss, NoRetreatPointsNoBarAndZeroHealthAreHarmless) {
  Floor();
  HeroAt({0.0f, 0.0f});
  BOSS_3& b = Giant({0.0f, 4.0f}, {});
  b.health = 0;
  world.Step(3);
  EXPECT_EQ(world.logs().Count("no retreat points"), 1);
  b.Play();
  Hit(b, 1);
  EXPECT_TRUE(b.isDead);
  EXPECT_FLOAT_EQ(b.HealthFraction(), 0.0f);
  world.StepSeconds(3.0f);
}

}  // namespace
}  // namespace flyingboss
