// The small enemy kinds: the patrolling walker and its hits, deaths and turns, the snail's shell,
// the bird's chase, the frog's hops, the sweeping flyer's contact damage and the spider on its
// thread; one-hit kinds hit twice in a frame give one death.
#include <cmath>

#include "EnemyScene.h"
#include "enemies/BirdAI.h"
#include "enemies/BirdDetectPlayerHelper.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyJumping.h"
#include "enemies/EnemySpider.h"
#include "enemies/Grenade.h"
#include "enemies/MonsterSimpleAI.h"
#include "enemies/MonsterSnail.h"
#include "enemies/SimpleFlyingEnemy.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/LineRenderer.h"

namespace patrolkinds {
namespace {

using namespace engine;
using enemytest::DropCounter;
using enemytest::FxCounter;
using game::DIEBEHAVIOR;
using game::EnemyAI;
using herotest::L;

// Fixture for all the kinds below. A test builds an enemy, changes its fields, and then takes the
// first world step, so the settings are in place before the enemy starts to act. The drops pointer
// follows the newest enemy, so tests that build several in a row read the shared DropCounter::all
// instead.
class PatrolKinds : public enemytest::EnemyScene {
 protected:
  // A patrolling kind with its feet at `feet`: a 0.8 x 0.8 body on the enemy layer and its mover.
  template <class T = EnemyAI>
  T& Walker(vec2 feet, const char* name = "Walker") {
    SceneObject& o = world.Create(name);
    o.SetLayer(L("Enemy"));
    o.transform().SetPosition(vec3(feet, 0.0f));
    auto& box = o.Add<BoxCollider>();
    box.SetSize({0.8f, 0.8f});
    // Half the height upwards, so the box spans 0 to 0.8 above the feet and the object's position
    // is the point that stands on the floor.
    box.SetOffset({0.0f, 0.4f});
    box.SetIsTrigger(true);
    // Its mover is blocked by the ground layer alone; the hero and other enemies are not obstacles
    // to it.
    o.Add<game::Controller2D>().collisionMask = LayerMask::Of(L("Ground"));
    drops = &o.Add<DropCounter>();
    T& e = o.Add<T>();
    e.hurtSound = Sound("hurt");
    e.deadSound = Sound("dead");
    return e;
  }
  SceneObject& Attacker(vec2 at) {
    SceneObject& o = world.Create("Attacker");
    o.transform().SetPosition(vec3(at, 0.0f));
    return o;
  }
  float X(const Component& c) const { return c.transform().position().x; }
  float Y(const Component& c) const { return c.transform().position().y; }
};

// ---- the patrolling walker ----

TEST_F(PatrolKinds, AWalkerStartsLeftAndTurnsAtWallsAndLedges) {
  Floor();
  Solid({-3.0f, 1.0f}, {1.0f, 2.0f});  // a wall on the left, its face at x = -2.5
  HeroAt({25.0f, 0.0f});
  EnemyAI& e = Walker({0.0f, 0.0f});
  e.transform().SetLocalScale(vec3(-1.0f, 1.0f, 1.0f));  // our art looks right: a left start is mirrored
  world.Step();
  EXPECT_FALSE(e.isMovingRight());
  // The wall's face is at -2.5 and the body is 0.4 wide on each side, so its centre can get no
  // further than about -2.1, which passes the check against -1.9.
  ASSERT_TRUE(world.StepUntil([&] { return e.isMovingRight(); }, 300)) << "turned at the wall";
  EXPECT_LT(X(e), -1.9f);
  EXPECT_GT(e.transform().localScale().x, 0.0f) << "and looks right now";
  // Crossing from the wall to the far end is over 31 units, hence the much longer limit of 1200
  // steps, or 20 seconds.
  ASSERT_TRUE(world.StepUntil([&] { return !e.isMovingRight(); }, 1200)) << "turned at the floor's end";
  EXPECT_GT(X(e), 29.0f);
  EXPECT_LE(X(e), 30.0f) << "before it walks off";
}

TEST_F(PatrolKinds, HitsCountDownAndHealthRunsOutByItsHealthType) {
  // Under HitToKill the damage amount does not count, so two hits of 500 leave a three-hit walker
  // alive. Under HealthAmount it is subtracted: 50 - 30 leaves 20, and the next 20 brings it to 0,
  // which is death.
  struct Case {
    const char* name;
    EnemyAI::HealthType type;
    int hitsToKill;
    float health;
    std::vector<int> damages;
    bool dead;
  } cases[] = {
      {"one hit kills by default", EnemyAI::HealthType::HitToKill, 1, 0.0f, {1}, true},
      {"three hits: two leave it alive", EnemyAI::HealthType::HitToKill, 3, 0.0f, {500, 500}, false},
      {"three hits: the third kills", EnemyAI::HealthType::HitToKill, 3, 0.0f, {1, 1, 1}, true},
      {"health 50 takes 30 and lives", EnemyAI::HealthType::HealthAmount, 1, 50.0f, {30}, false},
      {"health 50 dies on 30 and 20", EnemyAI::HealthType::HealthAmount, 1, 50.0f, {30, 20}, true},
      {"health left at 0 dies at once", EnemyAI::HealthType::HealthAmount, 1, 0.0f, {1}, true},
      {"immortal", EnemyAI::HealthType::Immortal, 1, 10.0f, {1000, 1000}, false},
  };
  Floor();
  HeroAt({-20.0f, 0.0f});
  SceneObject& from = Attacker({0.0f, 0.0f});
  for (const Case& c : cases) {
    EnemyAI& e = Walker({5.0f, 0.0f});
    e.healthType = c.type;
    e.maxHitToKill = c.hitsToKill;
    e.health = c.health;
    world.Step();
    for (int d : c.damages) {
      e.TakeDamage(d, vec2(0.0f), &from, vec3(0.0f));
      // Longer than the push-back, so each hit lands on a walker that has recovered from the one
      // before.
      world.StepSeconds(0.4f);
    }
    EXPECT_EQ(e.isDead, c.dead) << c.name;
    engine::Destroy(e.object());
    world.Step();
  }
}

TEST_F(PatrolKinds, GrenadesAndBlocksAlwaysKillButNotTheImmortal) {
  Floor();
  HeroAt({-20.0f, 0.0f});
  SceneObject& grenade = Attacker({0.0f, 0.0f});
  grenade.Add<game::Grenade>();
  for (auto type :
       {EnemyAI::HealthType::HitToKill, EnemyAI::HealthType::HealthAmount, EnemyAI::HealthType::Immortal}) {
    EnemyAI& e = Walker({5.0f, 0.0f});
    e.healthType = type;
    e.maxHitToKill = 5;
    e.health = 1000.0f;
    world.Step();
    // One point of damage is far from enough for 1000 health, and one hit is short of five, so a
    // death here can come only from the Grenade component on the source.
    e.TakeDamage(1, vec2(0.0f), &grenade, vec3(0.0f));
    EXPECT_EQ(e.isDead, type != EnemyAI::HealthType::Immortal);
    engine::Destroy(e.object());
    world.Step();
  }
}

TEST_F(PatrolKinds, AHitThrowsItBackTheWayTheHeroFacesThenItWalksAgain) {
  Floor();
  game::Player& hero = HeroAt({-20.0f, 0.0f});
  hero.isFacingRight = true;
  EnemyAI& e = Walker({5.0f, 0.0f});
  e.maxHitToKill = 3;
  world.Step();
  const float x0 = X(e);
  // The hero stands far off and is not the attacker, yet his facing decides the direction of the
  // throw. The first vector is the push, here 4 to the right.
  e.TakeDamage(10, vec2(4.0f, 0.0f), &Attacker({4.0f, 0.0f}), vec3(0.0f));
  EXPECT_FALSE(e.isPlaying);
  EXPECT_EQ(sounds->Count("hurt"), 1);
  // The push-back ends between this check at 0.3 s and the next at 0.4 s; isPlaying stays false
  // until then, which keeps the walker from patrolling.
  world.StepSeconds(0.3f);
  EXPECT_GT(X(e), x0 + 0.5f) << "thrown right, the way the hero faces";
  EXPECT_FALSE(e.isPlaying);
  world.StepSeconds(0.1f);
  EXPECT_TRUE(e.isPlaying);
}

TEST_F(PatrolKinds, DeathsLeaveAsTheirBehaviourSaysWithOneDropAndNoColliders) {
  struct Case {
    DIEBEHAVIOR how;
    // Zero means that the enemy is gone as soon as the push-back ends, with no body left to
    // examine.
    float removedAfter;  // seconds after the push-back
  } cases[] = {{DIEBEHAVIOR::NORMAL, 1.0f}, {DIEBEHAVIOR::BLOWUP, 0.0f}, {DIEBEHAVIOR::FALLOUT, 1.0f}};
  Floor();
  HeroAt({-20.0f, 0.0f});
  SceneObject& from = Attacker({0.0f, 0.0f});
  int deaths = 0;
  for (const Case& c : cases) {
    // This counter is shared by all enemies, so it starts again for each case. The sound count
    // cannot be reset here, so it is compared with a running number of deaths.
    DropCounter::all = 0;
    EnemyAI& e = Walker({5.0f, 0.0f});
    e.dieBehavior = c.how;
    // Turns false once the enemy is destroyed, so its removal can be tested without touching the
    // dead reference e.
    Ref<EnemyAI> alive(&e);
    world.Step();
    e.TakeDamage(10, vec2(0.0f), &from, vec3(0.0f));
    e.TakeDamage(10, vec2(0.0f), &from, vec3(0.0f));  // the same frame
    // The death behaviour starts only after the push-back. The extra 0.02 s is about one frame,
    // enough to be past that moment.
    world.StepSeconds(EnemyAI::kPushBackTime + 0.02f);
    if (c.removedAfter > 0.0f) {
      ASSERT_TRUE(alive);
      EXPECT_FALSE(e.object().Get<BoxCollider>()->enabled());
      const float y = Y(e);
      // For a delay of 1 s this looks 0.8 s in, when the body must still exist; the 0.3 s below
      // takes it to 1.1 s, when it must be gone.
      world.StepSeconds(c.removedAfter - 0.2f);
      ASSERT_TRUE(alive);
      if (c.how == DIEBEHAVIOR::FALLOUT) {
        EXPECT_LT(Y(e), y - 1.0f) << "falls through the floor";
      } else {
        EXPECT_NEAR(Y(e), y, 1e-3f);
      }
      world.StepSeconds(0.3f);
    }
    EXPECT_FALSE(alive);
    EXPECT_EQ(DropCounter::all, 1);
    EXPECT_EQ(sounds->Count("dead"), ++deaths);
  }
}

TEST_F(PatrolKinds, HurtEffectsGoToTheAttackerOrToTheEnemyWhenTheAttackerIsGone) {
  Floor();
  HeroAt({-20.0f, 0.0f});
  SceneObject& fx = PooledFx("Hurt", 6);
  EnemyAI& e = Walker({5.0f, 0.0f});
  e.HurtEffect = &fx;
  e.maxHitToKill = 5;
  world.Step(2);
  SceneObject& from = Attacker({2.0f, 3.0f});
  e.TakeDamage(10, vec2(0.0f), &from, vec3(0.0f));
  // Collects where the active hurt effects are. Finding the name at position 0 makes it a prefix
  // match, so pooled copies with something added to their names count too.
  auto placed = [&] {
    std::vector<vec2> at;
    for (FxCounter* f : FindAll<FxCounter>())
      if (f->object().activeInHierarchy() && f->object().name().rfind("Hurt", 0) == 0)
        at.push_back(vec2(f->transform().position()));
    return at;
  };
  auto first = placed();
  ASSERT_EQ(first.size(), 2u) << "one at the attacker, one at the enemy";
  EXPECT_TRUE(
      std::any_of(first.begin(), first.end(), [](vec2 p) { return glm::distance(p, vec2(2, 3)) < 1e-3f; }));
  // Puts the first pair away, so the second call to placed sees only the effects of the hit
  // without an attacker.
  for (FxCounter* f : FindAll<FxCounter>()) f->object().SetActive(false);
  e.TakeDamage(10, vec2(0.0f), nullptr, vec3(0.0f));
  auto second = placed();
  ASSERT_EQ(second.size(), 2u);
  for (vec2 p : second) EXPECT_NEAR(p.x, X(e), 1e-3f) << "no attacker: on the enemy";
}

TEST_F(PatrolKinds, AWalkerThatSeesTheHeroAheadShootsAtItsRate) {
  Floor();
  HeroAt({-4.0f, 0.0f});
  // The shot is a bare template with a counter on it, so FxCounter::made gives the number of shots
  // created.
  SceneObject& shot = world.runtime().CreateTemplate("Shot");
  shot.Add<FxCounter>();
  EnemyAI& e = Walker({2.0f, 0.0f});
  // Standing still keeps the hero 6 units away for the whole test, so only the fire rate decides
  // the number of shots.
  e.moveSpeed = 0.0f;
  e.isUseProjectile = true;
  e.projectile = &shot;
  e.fireRate = 1.0f;
  e.fireSound = Sound("fire");
  e.shootableLayer = LayerMask::Of(L("Player")) | LayerMask::Of(L("Ground"));
  SceneObject& muzzle = world.Create("Muzzle", &e.object());
  muzzle.transform().SetLocalPosition(vec3(-0.5f, 0.5f, 0.0f));
  e.PointSpawn = &muzzle;
  world.Step();
  // At one shot a second, 2.5 s leaves room for shots at 1 s and 2 s and ends well before a third.
  world.StepSeconds(2.5f);
  EXPECT_EQ(sounds->Count("fire"), 2) << "at 1 s and 2 s";
  EXPECT_EQ(FxCounter::made, 2);
}

TEST_F(PatrolKinds, MonsterSimpleAIDiesAtOnceOnItsKillingHit) {
  Floor();
  HeroAt({-20.0f, 0.0f});
  auto& e = Walker<game::MonsterSimpleAI>({5.0f, 0.0f});
  world.Step();
  // One hit kills by default. Sound, drop and collider are all checked with no step after the
  // call, unlike the plain walker, whose collider is tested only after its push-back.
  e.TakeDamage(10, vec2(0.0f), &Attacker({0.0f, 0.0f}), vec3(0.0f));
  EXPECT_EQ(sounds->Count("dead"), 1) << "no wait for the push-back";
  EXPECT_EQ(drops->drops, 1);
  EXPECT_FALSE(e.object().Get<BoxCollider>()->enabled());
}

// ---- the snail ----

TEST_F(PatrolKinds, TheSnailHidesInItsShellOneHitShortAndComesOutWhole) {
  Floor();
  HeroAt({-20.0f, 0.0f});
  auto& s = Walker<game::MonsterSnail>({5.0f, 0.0f}, "Snail");
  s.maxHitToKill = 2;
  s.healthType = EnemyAI::HealthType::HealthAmount;  // forced back to hits
  // The first step is where the snail overrides the health type set above, so the check has to
  // come after it.
  world.Step();
  EXPECT_EQ(s.healthType, EnemyAI::HealthType::HitToKill);
  // With two hits allowed, this one leaves a single hit, and that is what sends the snail into its
  // shell instead of killing it.
  s.TakeDamage(10, vec2(0.0f), &Attacker({0.0f, 0.0f}), vec3(0.0f));
  EXPECT_TRUE(s.isSocking);
  EXPECT_EQ(sounds->Count("hurt"), 2) << "the hurt sound and again as it hides";
  // The first second lets the push-back from the hit die out. Only then is x taken, so any later
  // movement would be the snail's own walking.
  world.StepSeconds(1.0f);
  const float x = X(s);
  world.StepSeconds(1.0f);
  EXPECT_NEAR(X(s), x, 1e-3f) << "still in its shell";
  // This is 3.1 s after the hit: the snail was still hidden at 2 s and must be out by now.
  world.StepSeconds(1.1f);
  EXPECT_FALSE(s.isSocking);
  EXPECT_EQ(s.currentHitLeft, 2) << "both hits back";
  world.StepSeconds(0.5f);
  EXPECT_NE(X(s), x) << "walking again";
}

TEST_F(PatrolKinds, TheSnailHitInItsShellDies) {
  Floor();
  HeroAt({-20.0f, 0.0f});
  auto& s = Walker<game::MonsterSnail>({5.0f, 0.0f}, "Snail");
  s.maxHitToKill = 2;
  s.dieBehavior = DIEBEHAVIOR::FALLOUT;
  Ref<game::MonsterSnail> snail(&s);
  world.Step();
  SceneObject& from = Attacker({0.0f, 0.0f});
  s.TakeDamage(10, vec2(0.0f), &from, vec3(0.0f));
  world.StepSeconds(1.5f);
  // The second hit uses up the last one and kills. The third falls in the same frame and must
  // neither add a drop nor take the hits left below 0.
  s.TakeDamage(10, vec2(0.0f), &from, vec3(0.0f));
  s.TakeDamage(10, vec2(0.0f), &from, vec3(0.0f));
  EXPECT_TRUE(s.isDead);
  EXPECT_EQ(drops->drops, 1);
  EXPECT_EQ(s.currentHitLeft, 0);
  // The body is still there 0.9 s after the killing hit and gone at 1.1 s.
  world.StepSeconds(0.9f);
  EXPECT_EQ(s.currentHitLeft, 0) << "its way back out was stopped";
  world.StepSeconds(0.2f);
  EXPECT_FALSE(snail);
}

// ---- the bird ----

TEST_F(PatrolKinds, TheBirdChasesOnceTheHeroEntersItsZoneAndFacesHim) {
  Floor();
  game::Player& hero = HeroAt({-6.0f, 0.0f});
  auto& b = Walker<game::BirdAI>({0.0f, 4.0f}, "Bird");
  // Without gravity the bird keeps its height of 4 until the chase begins.
  b.gravity = 0.0f;
  b.chaseSpeed = 3.0f;
  SceneObject& zone = world.Create("Zone");
  zone.SetLayer(L("Trigger"));
  zone.transform().SetPosition(vec3(-3.0f, 1.0f, 0.0f));
  auto& box = zone.Add<BoxCollider>();
  // Centred at (-3, 1), the zone spans x from -4 to -2 and y from 0 to 2. The hero starts outside
  // at -6 and is later put at -3, on its middle line.
  box.SetSize({2.0f, 2.0f});
  box.SetIsTrigger(true);
  // The zone only reports to the bird it is given here; the bird itself has no part in the
  // detection.
  zone.Add<game::BirdDetectPlayerHelper>().bird = &b;
  world.StepSeconds(0.5f);
  EXPECT_FALSE(b.isChasing());
  hero.transform().SetPosition(vec3(-3.0f, 0.0f, 0.0f));
  world.Step(3);
  ASSERT_TRUE(b.isChasing());
  EXPECT_LT(b.transform().localScale().x, 0.0f) << "the hero is on its left: it looks left";
  const float d0 = glm::distance(b.transform().position(), hero.transform().position());
  world.StepSeconds(0.5f);
  const float d1 = glm::distance(b.transform().position(), hero.transform().position());
  // A speed of 3 for 0.5 s closes 1.5 units if it flies straight at him. A path that moved only
  // sideways or only down would close clearly less.
  EXPECT_NEAR(d0 - d1, 1.5f, 0.2f) << "straight at him at its chase speed";
}

TEST_F(PatrolKinds, ADeadBirdStopsChasingAndDropsOutOfTheSky) {
  Floor();
  HeroAt({-3.0f, 0.0f});
  auto& b = Walker<game::BirdAI>({0.0f, 4.0f}, "Bird");
  b.gravity = 0.0f;
  b.dieBehavior = DIEBEHAVIOR::FALLOUT;
  world.Step();
  // Starts the chase directly, so this test needs no zone.
  b.SetChasing(true);
  b.TakeDamage(10, vec2(0.0f), &Attacker({0.0f, 0.0f}), vec3(0.0f));
  // Both the chase and the gravity are checked before any step, so the killing hit itself must
  // change them. A bird left at gravity 0 would hang in the air.
  EXPECT_FALSE(b.isChasing());
  EXPECT_EQ(b.gravity, game::BirdAI::kDeadGravity);
  const float y = Y(b);
  world.StepSeconds(0.9f);
  EXPECT_LT(Y(b), y - 3.0f) << "through the floor";
}

// ---- the frog ----

class Frogs : public PatrolKinds {
 protected:
  game::EnemyJumping& Frog(vec2 feet) {
    game::EnemyJumping& f = MakeEnemy<game::EnemyJumping>(feet, "Frog");
    f.hitBehavior = game::HITBEHAVIOR::NONE;
    f.jumpSound = Sound("jump");
    // Equal limits fix the wait at 0.5 s, so the frog's timing does not vary between runs.
    f.waitMin = f.waitMax = 0.5f;
    return f;
  }
};

TEST_F(Frogs, AFrogHopsOnEachTakeOffAndTurnsBackAtAWall) {
  Floor();
  HeroAt({-20.0f, 0.0f});
  Solid({4.0f, 1.0f}, {1.0f, 2.0f});  // a wall, its face at 3.5
  game::EnemyJumping& f = Frog({2.0f, 0.0f});
  world.Step();
  EXPECT_TRUE(f.isFacingRight());
  // Called by hand in place of the animation, so the test decides the exact frame of each hop.
  f.AnimJump();  // the take-off frame
  EXPECT_EQ(sounds->Count("jump"), 1);
  // Landed means standing on something with no vertical speed left. The limit of 200 steps is a
  // little over 3 seconds.
  ASSERT_TRUE(world.StepUntil([&] { return f.controller->collisions.below && f.velocity.y == 0.0f; }, 200));
  EXPECT_LT(X(f), 3.5f);
  EXPECT_GT(X(f), 2.5f) << "hopped right, then stopped at the wall";
  world.Step();
  // The first hop ended against the wall, and the direction is turned at this take-off, not on
  // landing. That is why direction and facing are checked straight after the call.
  f.AnimJump();
  EXPECT_LT(f.direction.x, 0.0f) << "against the wall it jumps back";
  EXPECT_FALSE(f.isFacingRight());
  world.Step(10);
  EXPECT_LT(X(f), 3.0f);
}

TEST_F(Frogs, ADeadFrogTouchesNothingAndIsRemovedOnceEvenHitTwice) {
  Floor();
  HeroAt({-20.0f, 0.0f});
  game::EnemyJumping& f = Frog({2.0f, 0.0f});
  f.health = 10;
  Ref<game::EnemyJumping> frog(&f);
  world.Step();
  f.TakeDamage(50, vec2(0.0f), nullptr, vec3(0.0f));
  // Health was 10, so the first hit of 50 already killed it. This one arrives in the same frame
  // and must not give a second drop.
  f.TakeDamage(50, vec2(0.0f), nullptr, vec3(0.0f));
  EXPECT_TRUE(f.isDead());
  EXPECT_FALSE(f.object().Get<BoxCollider>()->enabled());
  EXPECT_EQ(drops->drops, 1);
  f.AnimJump();
  EXPECT_EQ(sounds->Count("jump"), 0) << "a dead frog does not jump";
  world.StepSeconds(game::EnemyJumping::kRemoveDelay + 0.1f);
  EXPECT_FALSE(frog);
}

// ---- the sweeping flyer ----

class Flyers : public PatrolKinds {
 protected:
  // Unlike the walkers, the flyer has no ground mover: it has a kinematic body, and its box is
  // centred on the given point instead of standing on it.
  game::SimpleFlyingEnemy& Flyer(vec2 at) {
    SceneObject& o = world.Create("Flyer");
    o.SetLayer(L("Enemy"));
    o.transform().SetPosition(vec3(at, 0.0f));
    auto& box = o.Add<BoxCollider>();
    box.SetSize({0.8f, 0.8f});
    box.SetIsTrigger(true);
    o.Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
    drops = &o.Add<DropCounter>();
    auto& f = o.Add<game::SimpleFlyingEnemy>();
    f.soundHit = Sound("hit");
    f.soundDead = Sound("dead");
    return f;
  }
};

TEST_F(Flyers, ItSweepsBetweenItsTargetsFacingTheWayItFlies) {
  HeroAt({-20.0f, -20.0f});
  game::SimpleFlyingEnemy& f = Flyer({0.0f, 5.0f});
  // Both limits are positive distances from the start: 2 to the left and 3 to the right, so from x
  // = 0 the sweep covers -2 to 3.
  f.minX = 2.0f;
  f.maxX = 3.0f;
  world.Step();
  // The extremes begin far outside the flight path, on the wrong sides, so the first step replaces
  // them with real positions.
  float lo = 100.0f, hi = -100.0f, ylo = 100.0f, yhi = -100.0f;
  bool facedRight = false, facedLeft = false;
  // Six seconds at 60 steps each. The facing is compared with the direction on every step, so even
  // one frame of looking the wrong way fails.
  for (int i = 0; i < 60 * 6; ++i) {
    world.Step();
    lo = std::min(lo, X(f));
    hi = std::max(hi, X(f));
    ylo = std::min(ylo, Y(f));
    yhi = std::max(yhi, Y(f));
    const bool lookRight = f.transform().localScale().x > 0.0f;
    EXPECT_EQ(lookRight, f.isMovingRight);
    (lookRight ? facedRight : facedLeft) = true;
  }
  EXPECT_NEAR(lo, -2.0f, 0.15f);
  EXPECT_NEAR(hi, 3.0f, 0.15f);
  EXPECT_GT(yhi, 7.5f);
  EXPECT_LT(ylo, 2.5f);
  EXPECT_TRUE(facedRight && facedLeft);
}

TEST_F(Flyers, ItHurtsAHeroInsideItAtMostFiveTimesASecondAndNeverOnceDead) {
  Floor();
  game::Player& hero = HeroAt({0.0f, 0.0f});
  game::SimpleFlyingEnemy& f = Flyer({0.0f, 0.6f});
  // With no speed it hovers in place, its box from 0.2 to 1.0 above the hero's feet, so contact is
  // never broken by movement.
  f.speedX = f.speedY = 0.0f;
  f.makeDamage = 1;
  f.rateDamage = 0.2f;
  f.health = 30;
  world.Step();
  int stamps = 0;
  float last = f.nextDamage;
  for (int i = 0; i < 60; ++i) {
    world.Step();
    // A new value of nextDamage marks one application of damage, so the changes are counted rather
    // than the hero's health.
    if (f.nextDamage != last) ++stamps;
    last = f.nextDamage;
  }
  // Five intervals of 0.2 s fit in one second, but each ends on a whole step. If that takes 13
  // steps instead of 12, only four fit into 60.
  EXPECT_GE(stamps, 4);
  EXPECT_LE(stamps, 5) << "at most once every 0.2 s";
  // Health goes from 30 to 10 here; the next hit kills, and the third reaches a dead flyer and
  // adds no sound or drop.
  f.TakeDamage(20, vec2(0.0f), nullptr, vec3(0.0f));
  EXPECT_EQ(sounds->Count("hit"), 1);
  f.TakeDamage(20, vec2(0.0f), nullptr, vec3(0.0f));
  f.TakeDamage(20, vec2(0.0f), nullptr, vec3(0.0f));
  EXPECT_TRUE(f.isDead);
  EXPECT_EQ(sounds->Count("dead"), 1);
  EXPECT_EQ(drops->drops, 1);
  const float atDeath = f.nextDamage;
  // Four damage intervals with the hero still inside it, enough for a living flyer to have set a
  // new time.
  world.StepSeconds(0.8f);
  EXPECT_EQ(f.nextDamage, atDeath) << "a dead flyer hurts no one";
  (void)hero;
}

// ---- the spider ----

class Spiders : public PatrolKinds {
 protected:
  // The spider hangs from the given point: its box is centred there, and the line renderer draws
  // the thread.
  game::EnemySpider& Spider(vec2 at) {
    SceneObject& o = world.Create("Spider");
    o.SetLayer(L("Enemy"));
    o.transform().SetPosition(vec3(at, 0.0f));
    auto& box = o.Add<BoxCollider>();
    box.SetSize({0.6f, 0.6f});
    box.SetIsTrigger(true);
    o.Add<LineRenderer>();
    drops = &o.Add<DropCounter>();
    auto& s = o.Add<game::EnemySpider>();
    s.soundAttack = Sound("drop");
    s.soundHit = Sound("hit");
    s.soundDie = Sound("die");
    return s;
  }
};

TEST_F(Spiders, ItDropsThreeUnitsInAFifthOfASecondAndClimbsBackInHalfOne) {
  HeroAt({-20.0f, 0.0f});
  game::EnemySpider& s = Spider({0.0f, 5.0f});
  world.Step();
  EXPECT_TRUE(s.isMoving);
  EXPECT_EQ(sounds->Count("drop"), 1);
  // Starts at 1 because the step above has already begun the drop.
  int down = 1;
  world.StepUntil(
      [&] {
        ++down;
        return Y(s) <= 2.0f;
      },
      60);
  // Twelve steps make 0.2 s. The tolerance is about one step either way.
  EXPECT_NEAR(down / 60.0f, 0.2f, 0.02f);
  EXPECT_FLOAT_EQ(Y(s), 2.0f);
  // Stops 0.05 s short of the full second, so the spider has to be exactly where it landed.
  world.StepSeconds(0.95f);
  EXPECT_FLOAT_EQ(Y(s), 2.0f) << "waits a second at the bottom";
  int up = 0;
  world.StepUntil(
      [&] {
        ++up;
        return Y(s) >= 5.0f;
      },
      120);
  // The count starts with 0.05 s of waiting left, so 0.05 + 0.5 gives the expected 0.55 s.
  EXPECT_NEAR(up / 60.0f, 0.55f, 0.06f) << "after the rest of its wait, half a second up";
  auto* line = s.object().Get<LineRenderer>();
  ASSERT_EQ(line->positions.size(), 2u);
  EXPECT_NEAR(line->positions[0].y, 5.0f, 1e-4f) << "the thread hangs from the top";
  world.StepSeconds(0.6f);
  EXPECT_EQ(sounds->Count("drop"), 2) << "and again after its wait at the top";
}

TEST_F(Spiders, AWatchingSpiderWaitsForTheHero) {
  game::Player& hero = HeroAt({-20.0f, 0.0f});
  Floor();
  game::EnemySpider& s = Spider({0.0f, 5.0f});
  // Chosen before the first step; otherwise the spider would drop at once, as it does in the test
  // above.
  s.attackType = game::EnemySpider::AttackType::DetectPlayer;
  auto& probe = s.object().Add<game::CheckTargetHelper>();
  probe.checkTargetType = game::CheckTargetType::Box;
  probe.targetLayer = LayerMask::Of(L("Player"));
  probe.size = {2.0f, 8.0f};
  // From the spider at y = 5 the box is centred at y = 1 and 8 high, so it covers y from -3 to 5
  // and 1 unit to either side, reaching down past the floor where the hero will stand.
  probe.boxOffset = {0.0f, -4.0f};
  world.StepSeconds(1.0f);
  EXPECT_FALSE(s.isMoving);
  EXPECT_FLOAT_EQ(Y(s), 5.0f);
  hero.transform().SetPosition(vec3(0.0f, 0.0f, 0.0f));
  // A few steps allow for the probe to find the hero and the drop to begin.
  world.Step(3);
  EXPECT_TRUE(s.isMoving);
  EXPECT_LT(Y(s), 5.0f);
}

TEST_F(Spiders, ADeadSpiderFallsOffItsThreadAndIsGone) {
  HeroAt({-20.0f, 0.0f});
  game::EnemySpider& s = Spider({0.0f, 5.0f});
  s.health = 20;
  Ref<game::EnemySpider> spider(&s);
  world.Step();
  s.TakeDamage(10, vec2(0.0f), nullptr, vec3(0.0f));
  EXPECT_EQ(sounds->Count("hit"), 1);
  // The first hit left 10 of 20 health, so this one kills. The third must not repeat the sound or
  // the drop.
  s.TakeDamage(10, vec2(0.0f), nullptr, vec3(0.0f));
  s.TakeDamage(10, vec2(0.0f), nullptr, vec3(0.0f));
  EXPECT_TRUE(s.isDead);
  EXPECT_EQ(sounds->Count("die"), 1);
  EXPECT_EQ(drops->drops, 1);
  EXPECT_FALSE(s.object().Get<BoxCollider>()->enabled());
  EXPECT_FALSE(s.object().Get<LineRenderer>()->enabled()) << "no thread";
  const float y = Y(s);
  // Still present and falling after 1 s, then removed by 1.6 s. The Ref is what makes the last
  // check possible once the spider is destroyed.
  world.StepSeconds(1.0f);
  EXPECT_LT(Y(s), y - 1.0f);
  world.StepSeconds(0.6f);
  EXPECT_FALSE(spider);
}

}  // namespace
}  // namespace patrolkinds
