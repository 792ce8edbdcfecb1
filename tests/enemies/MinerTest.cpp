// The mine: its full damage anywhere within its radius, once per target; two mines in reach set
// each other off once each; its own blast does not set it off; it watches its circle, blinks on
// its two delays, and blows up at once when told to.
#include "EnemyScene.h"
#include "enemies/Miner.h"
#include "engine/render/Sprite.h"

namespace minertest {
namespace {

using namespace engine;
using enemytest::FxCounter;
using game::Miner;
using game::Player;
using herotest::L;
using herotest::Target;

// Every test runs in the same order: Mine builds an inactive mine and queues it, the test adjusts
// its fields, Arm switches the queued mines on, and one world step passes before anything hits
// them. The sprite pointer follows the newest mine, so it suits tests that build just one.
class Mines : public enemytest::EnemyScene {
 protected:
  Miner& Mine(vec2 at, float radius = 5.0f, int damage = 100) {
    SceneObject& o = world.Create("Mine");
    o.SetActive(false);  // switched on by Arm, once set up
    mines.push_back(&o);
    o.SetLayer(L("Enemy"));
    o.transform().SetPosition(vec3(at, 0.0f));
    auto& box = o.Add<BoxCollider>();
    box.SetSize({0.6f, 0.4f});
    box.SetIsTrigger(true);
    sprite = &o.Add<SpriteRenderer>();
    Miner& m = o.Add<Miner>();
    m.radius = radius;
    m.damageFromCenter = damage;
    // Mines sit on the Enemy layer themselves, so a blast with this mask can reach another mine as
    // well as the hero.
    m.targetLayer = LayerMask::Of(L("Enemy")) | LayerMask::Of(L("Player"));
    m.soundDestroy = Sound("mine_blast");
    m.playEarthQuake = false;
    return m;
  }
  // Switches the mines on, as a level starts them.
  void Arm() {
    for (SceneObject* o : mines) o->SetActive(true);
    // A test may arm several rounds, as the distance loop does. Without this, the next Arm would
    // go through pointers to mines that have already blown up.
    mines.clear();
  }
  SpriteRenderer* sprite = nullptr;
  std::vector<SceneObject*> mines;
};

TEST_F(Mines, FullDamageAnywhereWithinTheRadiusAndNothingBeyond) {
  struct Case {
    // The 0.2 wide target at 5.3 has its near edge at 5.2, so it stays outside radius 5 even when
    // measured by its edge.
    float distance;
    bool hit;
  } cases[] = {{0.5f, true}, {2.5f, true}, {4.9f, true}, {5.3f, false}};
  for (const Case& c : cases) {
    Target& t = Enemy({c.distance, 0.0f}, {0.2f, 0.2f});
    Miner& m = Mine({0.0f, 0.0f});
    Arm();
    world.Step();
    // The blast runs inside this call, so the hits are read with no step in between.
    m.TakeDamage(1, vec2(0.0f), nullptr, vec3(0.0f));
    ASSERT_EQ(t.hits.size(), c.hit ? 1u : 0u) << c.distance;
    if (c.hit) {
      EXPECT_EQ(t.hits[0], 100) << "the full damage at " << c.distance;
      EXPECT_EQ(t.by[0], &m.object());
    }
    // The mine's object outlives the blast until this step, which is why m.object() can still be
    // compared above.
    world.Step();
    EXPECT_EQ(FindByName("Mine"), nullptr) << "the mine is gone";
    Destroy(t.object());
    world.Step();
  }
}

TEST_F(Mines, TwoMinesInReachOfEachOtherBlowUpOnceEach) {
  Target& t = Enemy({1.0f, 0.0f}, {0.2f, 0.2f});
  Miner& a = Mine({0.0f, 0.0f});
  Miner& b = Mine({2.0f, 0.0f});
  SceneObject& fx = PooledFx("Blast");
  a.ExplosionFX = {&fx};
  b.ExplosionFX = {&fx};
  Arm();
  world.Step();
  // Only the first mine is hit. Its blast damages the second, 2 units away, whose own blast covers
  // the first again; being spent already, the first ignores it, which ends the chain at two sounds
  // and two effects.
  a.TakeDamage(10, vec2(0.0f), nullptr, vec3(0.0f));
  EXPECT_TRUE(a.exploded());
  EXPECT_TRUE(b.exploded()) << "the first blast set the second one off";
  EXPECT_EQ(sounds->Count("mine_blast"), 2);
  EXPECT_EQ(FxCounter::made, 2);
  EXPECT_EQ(t.hits.size(), 2u) << "the target between them is hit once by each";
  b.TakeDamage(10, vec2(0.0f), nullptr, vec3(0.0f));
  EXPECT_EQ(sounds->Count("mine_blast"), 2) << "a spent mine stays spent";
}

TEST_F(Mines, ItsOwnObjectCannotSetItOffButAnythingElseCan) {
  Miner& m = Mine({0.0f, 0.0f});
  Arm();
  world.Step();
  // The third argument is the source of the damage. Naming the mine's own object leaves it
  // unexploded, and still ready for the sword.
  m.TakeDamage(10, vec2(0.0f), &m.object(), vec3(0.0f));
  EXPECT_FALSE(m.exploded());
  SceneObject& sword = world.Create("Sword");
  m.TakeDamage(10, vec2(0.0f), &sword, vec3(0.0f));
  EXPECT_TRUE(m.exploded());
}

TEST_F(Mines, WatchesItsCircleEveryTenthOfASecond) {
  Floor();
  Player& p = HeroAt({-4.0f, 0.0f});
  Miner& m = Mine({0.0f, 0.2f}, 3.0f, 30);
  m.autoCheckPlayer = true;
  m.checkRadius = 1.5f;
  p.SetHealth(100);
  Arm();
  world.Step();
  world.StepSeconds(0.5f);
  EXPECT_FALSE(m.exploded()) << "the hero is out of its circle, and it does not see itself";
  p.transform().SetPosition({-1.2f, 0.0f, 0.0f});
  // Seven steps at 60 a second are about 0.117 s, just over one check interval. The hero is now
  // about 1.22 from the mine, inside 1.5, and loses 30 of 100.
  world.Step(7);
  EXPECT_EQ(FindByName("Mine"), nullptr) << "blown within a tenth of a second";
  EXPECT_EQ(p.Health(), 70);
}

TEST_F(Mines, BlinksOnForDelayOffAndOffForDelayOn) {
  Miner& m = Mine({0.0f, 0.0f});
  auto on = std::make_shared<Sprite>();
  auto off = std::make_shared<Sprite>();
  m.imageOn = on;
  m.imageOff = off;
  Arm();
  world.Step();
  EXPECT_EQ(sprite->sprite, on);
  // Times add up from arming: about 0.17 s here is still on, 0.27 s is off, 0.97 s is still off,
  // and 1.07 s has begun the next cycle.
  world.StepSeconds(0.15f);
  EXPECT_EQ(sprite->sprite, on) << "on for 0.2 s";
  world.StepSeconds(0.1f);
  EXPECT_EQ(sprite->sprite, off);
  world.StepSeconds(0.7f);
  EXPECT_EQ(sprite->sprite, off) << "off for 0.8 s";
  world.StepSeconds(0.1f);
  EXPECT_EQ(sprite->sprite, on);
}

TEST_F(Mines, InitCanBlowItUpAtOnceWithTheGivenDamageAndReach) {
  Target& near = Enemy({1.5f, 0.0f}, {0.2f, 0.2f});
  Target& far = Enemy({2.5f, 0.0f}, {0.2f, 0.2f});
  Miner& m = Mine({0.0f, 0.0f});
  Arm();
  world.Step();
  m.Init(false, 60, 2.0f);
  EXPECT_FALSE(m.exploded()) << "asked to wait";
  // The mine was built with radius 5 and damage 100, which would reach both targets. Hitting only
  // the one at 1.5, for 60, shows that the arguments replace those fields.
  m.Init(true, 60, 2.0f);
  EXPECT_TRUE(m.exploded());
  ASSERT_EQ(near.hits.size(), 1u);
  EXPECT_EQ(near.hits[0], 60);
  EXPECT_TRUE(far.hits.empty());
}

TEST_F(Mines, AMissingExplosionInThePoolIsSaidOnceAndTheMineStillBlows) {
  SceneObject& unpooled = PlainTemplate("Unpooled");
  Target& t = Enemy({1.0f, 0.0f}, {0.2f, 0.2f});
  Miner& a = Mine({0.0f, 0.0f});
  // At 8 units apart with radius 5, neither mine sets off the other and only the first reaches the
  // target. Both ask for the same unpooled effect, yet one error is logged.
  Miner& b = Mine({8.0f, 0.0f});
  a.ExplosionFX = {&unpooled};
  b.ExplosionFX = {&unpooled};
  Arm();
  world.Step();
  a.TakeDamage(1, vec2(0.0f), nullptr, vec3(0.0f));
  b.TakeDamage(1, vec2(0.0f), nullptr, vec3(0.0f));
  EXPECT_EQ(t.hits.size(), 1u);
  EXPECT_EQ(FxCounter::made, 0);
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Error), 1);
}

}  // namespace
}  // namespace minertest
