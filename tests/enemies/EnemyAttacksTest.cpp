// The walkers' other attacks: aimed and straight shots and their bursts, lobbed grenades with their
// angles and spins, the minion call with its limit and its give-up where there is no ground, the
// bomber's priming and its one mine, and the missing templates.
#include <cmath>

#include "EnemyScene.h"
#include "enemies/AimHelperEnemy.h"
#include "enemies/EnemyBomberAttack.h"
#include "enemies/EnemyCallMinion.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/EnemyThrowAttack.h"
#include "enemies/Grenade.h"
#include "enemies/Miner.h"
#include "enemies/SimpleProjectile.h"
#include "enemies/SmartEnemyGrounded.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CircleCollider.h"

namespace enemyattacks {
namespace {

using namespace engine;
using enemytest::FxCounter;
using game::ENEMYSTATE;
using herotest::L;
using herotest::Target;

constexpr float kPi = 3.14159265f;

class EnemyAttacks : public enemytest::EnemyScene {
 protected:
  // Reacts to the ground only, so the hero it is aimed at does not end its flight, and it lives 10
  // seconds, far longer than the few steps over which a flight is measured.
  SceneObject& BulletTemplate() {
    SceneObject& t = world.runtime().CreateTemplate("Bullet");
    auto& p = t.Add<game::SimpleProjectile>();
    p.LayerCollision = LayerMask::Of(L("Ground"));
    p.timeToLive = 10.0f;
    return t;
  }
  // A gun on a bare object at `at`.
  game::EnemyRangeAttack& Gun(vec2 at, SceneObject* bullet) {
    SceneObject& o = world.Create("Gunner");
    o.transform().SetPosition(vec3(at, 0.0f));
    auto& g = o.Add<game::EnemyRangeAttack>();
    g.bullet = bullet;
    g.soundAttack = Sound("shoot");
    return g;
  }
  // A grenade template without gravity, so its launch can be read off its flight.
  SceneObject& GrenadeTemplate(float gravityScale = 0.0f) {
    SceneObject& t = world.runtime().CreateTemplate("Grenade");
    t.SetLayer(L("EnemyProjectile"));
    t.Add<RigidBody>().SetGravityScale(gravityScale);
    t.Add<CircleCollider>().SetRadius(0.15f);
    t.Add<game::Grenade>().collisionLayer = LayerMask::Of(L("Player"));
    return t;
  }
  // Tests call Throw directly, so no walker or animation is needed. The grenade may be null, which
  // the missing-template test uses.
  game::EnemyThrowAttack& Thrower(vec2 at, SceneObject* grenade) {
    SceneObject& o = world.Create("Thrower");
    o.transform().SetPosition(vec3(at, 0.0f));
    auto& t = o.Add<game::EnemyThrowAttack>();
    t._Grenade = grenade;
    t.targetPlayer = LayerMask::Of(L("Player"));
    return t;
  }
  // A mine template hurting the enemy layer, with a counter of its copies and a blast sound.
  SceneObject& MineTemplate(float radius = 5.0f) {
    SceneObject& t = world.runtime().CreateTemplate("Mine");
    t.SetLayer(L("Enemy"));
    t.Add<CircleCollider>().SetRadius(0.3f);
    t.Add<FxCounter>();
    auto& m = t.Add<game::Miner>();
    m.targetLayer = LayerMask::Of(L("Enemy"));
    m.radius = radius;
    m.playEarthQuake = false;
    m.soundDestroy = Sound("boom");
    return t;
  }
};

// ---- shots ----

TEST_F(EnemyAttacks, AimedShotsFlyAtTheHeroWhicheverWayTheShooterFaces) {
  // The hero's position doubles as the expected direction because the gunner stands at the origin:
  // (4, 3) gives (0.8, 0.6), about 37 degrees. In the last case (-3, 4) gives (-0.6, 0.8), about
  // 127 degrees, although the shooter faces right.
  struct Case {
    const char* name;
    bool facingRight;
    vec2 hero;
  } cases[] = {
      {"facing right, hero up right", true, {4.0f, 3.0f}},
      {"facing left, hero up left", false, {-4.0f, 3.0f}},
      {"facing left, hero down left", false, {-5.0f, -2.0f}},
      {"facing right, hero behind it on the left", true, {-3.0f, 4.0f}},
  };
  SceneObject& bullet = BulletTemplate();
  PooledFx("Unused");
  pool->spawns.push_back({&bullet, 8});
  HeroAt({0.0f, 40.0f});
  for (const Case& c : cases) {
    // A static shared by all shooters, so it is cleared to make the aim go to the hero's own
    // position with no vertical shift.
    game::AimHelperEnemy::offsetTargetY = 0.0f;
    gm->PlayerObject()->transform().SetPosition(vec3(c.hero, 0.0f));
    game::EnemyRangeAttack& gun = Gun({0.0f, 0.0f}, &bullet);
    world.Step();
    gun.Shoot(c.facingRight);
    game::SimpleProjectile* shot = nullptr;
    // Bullets from earlier cases live for 10 seconds and may still be flying, so the shot is
    // picked by its owner.
    for (auto* s : FindAll<game::SimpleProjectile>())
      if (s->Owner() == &gun.object()) shot = s;
    ASSERT_NE(shot, nullptr) << c.name;
    const vec2 start(shot->transform().position());
    world.Step(6);
    const vec2 moved = vec2(shot->transform().position()) - start;
    const vec2 toHero = glm::normalize(c.hero);
    const float a = game::AimHelperEnemy::shootAngle * kPi / 180.0f;
    // The aim is compared with a line drawn from the gunner's origin, hence the loose 0.05. The
    // flight below is compared with the aim itself, so 0.001 is enough there.
    EXPECT_NEAR(std::cos(a), toHero.x, 0.05f) << c.name << ": the aim points at the hero";
    EXPECT_NEAR(std::sin(a), toHero.y, 0.05f) << c.name;
    // Stops the test if the shot hardly moved, because normalizing a zero-length vector below
    // would give no usable direction.
    ASSERT_GT(glm::length(moved), 0.5f) << c.name;
    EXPECT_NEAR(glm::normalize(moved).x, std::cos(a), 1e-3f) << c.name << ": the shot flies along its aim";
    EXPECT_NEAR(glm::normalize(moved).y, std::sin(a), 1e-3f) << c.name;
    engine::Destroy(gun.object());
    world.Step();
  }
}

// With three shots per burst, 0.2 between shots and 2.0 between bursts, shots fall at t, t + 0.2,
// t + 0.4 and t + 2.4. The fourth is needed to see the long pause.
TEST_F(EnemyAttacks, ABurstFiresItsShotsMultiShootRateApartThenRestsShootingRate) {
  SceneObject& bullet = BulletTemplate();
  PooledFx("Unused");
  pool->spawns.push_back({&bullet, 8});
  HeroAt({0.0f, 40.0f});
  game::EnemyRangeAttack& gun = Gun({0.0f, 0.0f}, &bullet);
  gun.allowAimPlayer = false;
  gun.multiShoot = 3;
  gun.multiShootRate = 0.2f;
  gun.shootingRate = 2.0f;
  // Longer than the 2-second shooting rate, so a pause counted from the start is over before
  // timing begins.
  world.StepSeconds(2.5f);
  std::vector<double> times;
  // The cap of 300 steps makes a gun that stops firing fail the size check below instead of
  // looping forever. One step follows each attempt, so at most one shot is fired per frame, and
  // times can be off by a frame or so; the 0.035 tolerance is about two frames at 60 a second.
  for (int i = 0; i < 60 * 5 && times.size() < 4; ++i) {
    if (gun.AllowAction()) {
      times.push_back(Time::time());
      gun.Shoot(true);
    }
    world.Step();
  }
  ASSERT_EQ(times.size(), 4u);
  EXPECT_NEAR(times[1] - times[0], 0.2, 0.035);
  EXPECT_NEAR(times[2] - times[1], 0.2, 0.035);
  EXPECT_NEAR(times[3] - times[2], 2.0, 0.035) << "the burst is over: the full rate applies";
  EXPECT_EQ(sounds->Count("shoot"), 4);
}

// The hero stands up and to the right, so a shot that still aimed would climb, and one fired left
// would turn back towards him. Level flight in both directions shows that allowAimPlayer = false
// ignores him.
TEST_F(EnemyAttacks, StraightShotsFlyHorizontallyTheWayTheShooterFaces) {
  SceneObject& bullet = BulletTemplate();
  PooledFx("Unused");
  pool->spawns.push_back({&bullet, 8});
  HeroAt({3.0f, 4.0f});
  for (bool right : {true, false}) {
    game::EnemyRangeAttack& gun = Gun({0.0f, 0.0f}, &bullet);
    gun.allowAimPlayer = false;
    world.Step();
    gun.Shoot(right);
    game::SimpleProjectile* shot = nullptr;
    for (auto* s : FindAll<game::SimpleProjectile>())
      if (s->Owner() == &gun.object()) shot = s;
    ASSERT_NE(shot, nullptr);
    const vec2 start(shot->transform().position());
    world.Step(6);
    const vec2 moved = vec2(shot->transform().position()) - start;
    EXPECT_NEAR(moved.y, 0.0f, 1e-3f);
    // The sign folds both directions into one check: a left shot that moved by -0.8 gives 0.8.
    EXPECT_GT(moved.x * (right ? 1.0f : -1.0f), 0.5f);
    engine::Destroy(gun.object());
    world.Step();
  }
}

// ---- throws ----

TEST_F(EnemyAttacks, ThrowsLeaveAtTheirAngleAndSpinOppositeWaysLeftAndRight) {
  // angleThrow counts only when facing right; facing left, both 60 and 30 come out as 135. The
  // cosine is positive for 30 and 60 and negative for 135, which is also the sign expected of the
  // spin.
  struct Case {
    bool facingRight;
    float angleThrow;
    float expectedAngle;
  } cases[] = {
      {true, 60.0f, 60.0f},
      {false, 60.0f, 135.0f},
      {true, 30.0f, 30.0f},
      {false, 30.0f, 135.0f},  // facing left it is always 135 degrees
  };
  Floor();
  SceneObject& g = GrenadeTemplate();
  for (const Case& c : cases) {
    game::EnemyThrowAttack& t = Thrower({0.0f, 3.0f}, &g);
    t.angleThrow = c.angleThrow;
    world.Step();
    t.Throw(c.facingRight);
    game::Grenade* thrown = nullptr;
    // The thrower stands at height 3 and the grenade rises without gravity, so the one just thrown
    // is above 2.9. The IsDestroyed check skips a grenade from an earlier case that is already
    // marked for removal.
    for (auto* gr : FindAll<game::Grenade>())
      if (gr->transform().position().y > 2.9f && !gr->object().IsDestroyed()) thrown = gr;
    ASSERT_NE(thrown, nullptr);
    auto* body = thrown->object().Get<RigidBody>();
    // The throw need not show in the body's velocity until physics has stepped, so this waits for
    // it, for ten steps at most.
    world.StepUntil([&] { return glm::length(body->velocity()) > 0.0f; }, 10);
    const vec2 v = body->velocity();
    const float angle = std::atan2(v.y, v.x) * 180.0f / kPi;
    EXPECT_NEAR(angle, c.expectedAngle, 0.5f) << "angleThrow " << c.angleThrow;
    const float spin = body->angularVelocity();
    EXPECT_NE(spin, 0.0f);
    EXPECT_EQ(spin > 0.0f, std::cos(c.expectedAngle * kPi / 180.0f) > 0.0f)
        << "torque follows cos of the angle";
    engine::Destroy(thrown->object());
    engine::Destroy(t.object());
    world.Step();
  }
}

// No step runs between Throw and the checks, so the values must be on the grenade by the time
// Throw returns, before it can touch anything.
TEST_F(EnemyAttacks, AThrowHandsItsFuseDamageAndRadiusToTheGrenade) {
  Floor();
  SceneObject& g = GrenadeTemplate();
  game::EnemyThrowAttack& t = Thrower({0.0f, 3.0f}, &g);
  t.delayWhenContactGround = 0.25f;
  t.makeDamage = 70;
  t.radius = 2.0f;
  world.Step();
  t.Throw(true);
  auto all = FindAll<game::Grenade>();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_FLOAT_EQ(all[0]->delayBlowOnGrounded, 0.25f);
  EXPECT_EQ(all[0]->makeDamage, 70);
  EXPECT_FLOAT_EQ(all[0]->radius, 2.0f);
}

// There is no Floor here and gravity is on, so contact with the ground can never end the grenade.
// The two waits look half a second before and half a second after its lifetime.
TEST_F(EnemyAttacks, AGrenadeThatFallsIntoAPitIsRemovedAfterItsLifetime) {
  SceneObject& g = GrenadeTemplate(1.0f);
  game::EnemyThrowAttack& t = Thrower({0.0f, 3.0f}, &g);
  world.Step();
  t.Throw(true);
  auto all = FindAll<game::Grenade>();
  ASSERT_EQ(all.size(), 1u);
  // The grenade is expected to be destroyed during the test. A Ref then reads as false, where the
  // raw pointer in `all` would dangle.
  Ref<game::Grenade> thrown(all[0]);
  world.StepSeconds(game::EnemyThrowAttack::kGrenadeLifetime - 0.5f);
  EXPECT_TRUE(thrown) << "still falling";
  world.StepSeconds(1.0f);
  EXPECT_FALSE(thrown) << "no ground ever: gone all the same";
}

// The hero is 4 units away: radius 3 misses him and radius 5 reaches him. With ThrowAuto the check
// passes even at radius 1, so distance no longer matters. CheckPlayer reads the fields at each
// call, so no step is needed after changing them.
TEST_F(EnemyAttacks, ThrowRangeIsACircleAroundTheCheckPointUnlessItThrowsAlways) {
  Floor();
  HeroAt({4.0f, 0.0f});
  SceneObject& g = GrenadeTemplate();
  game::EnemyThrowAttack& t = Thrower({0.0f, 0.0f}, &g);
  t.radiusDetectPlayer = 3.0f;
  world.Step();
  EXPECT_FALSE(t.CheckPlayer()) << "the hero is 4 away";
  t.radiusDetectPlayer = 5.0f;
  EXPECT_TRUE(t.CheckPlayer());
  t.radiusDetectPlayer = 1.0f;
  t.throwAction = game::ThrowAction::ThrowAuto;
  EXPECT_TRUE(t.CheckPlayer());
}

// ---- missing templates ----

TEST_F(EnemyAttacks, AttacksWithoutTheirTemplateDoNothingAndSaySoOnce) {
  Floor();
  HeroAt({1.0f, 0.0f});
  SceneObject& bullet = BulletTemplate();  // never put in a pool
  PooledFx("Unused");
  game::EnemyRangeAttack& gun = Gun({0.0f, 0.0f}, &bullet);
  game::EnemyRangeAttack& bare = Gun({0.0f, 0.0f}, nullptr);
  // The warnings name the object, so the two guns need different names for their messages to be
  // counted separately.
  bare.object().SetName("Bare");
  game::EnemyThrowAttack& thrower = Thrower({0.0f, 0.0f}, nullptr);
  world.StepSeconds(2.5f);
  // The attacks are asked again on each of 120 frames, yet each warning may appear in the log only
  // once.
  for (int i = 0; i < 120; ++i) {
    EXPECT_FALSE(gun.AllowAction());
    EXPECT_FALSE(bare.AllowAction());
    EXPECT_FALSE(thrower.AllowAction());
    // Called although AllowAction has just refused, because both must cope with a missing grenade
    // on their own.
    thrower.Action();
    thrower.Throw(true);
    world.Step();
  }
  EXPECT_EQ(FindAll<game::Grenade>().size(), 0u);
  EXPECT_EQ(world.logs().Count("Gunner shoots Bullet, which the object pool does not hold"), 1);
  EXPECT_EQ(world.logs().Count("Bare has a gun but no bullet template"), 1);
  EXPECT_EQ(world.logs().Count("Thrower throws without a grenade template"), 1);
  // A refused throw must not be recorded as a shot, so the time of the last one stays at its
  // initial 0.
  EXPECT_EQ(thrower.lastShoot, 0.0f);
}

TEST_F(EnemyAttacks, AThrowerWalkerWithoutAGrenadeNeverStartsItsThrowAnimation) {
  Floor();
  HeroAt({2.0f, 0.0f});
  game::SmartEnemyGrounded& e = MakeEnemy<game::SmartEnemyGrounded>({0.0f, 0.0f}, "Lobber");
  e.attackType = game::ATTACKTYPE::THROW;
  auto& t = e.object().Add<game::EnemyThrowAttack>();
  // ThrowAuto takes the hero's distance out of the decision, which leaves the missing grenade as
  // the reason the walker does not attack.
  t.throwAction = game::ThrowAction::ThrowAuto;
  world.Step();
  world.StepSeconds(2.0f);
  EXPECT_NE(e.enemyState, ENEMYSTATE::ATTACK) << "no grenade, no throw";
  EXPECT_EQ(world.logs().Count("Lobber throws without a grenade template"), 1);
}

// ---- minions ----

class Minions : public EnemyAttacks {
 protected:
  game::EnemyCallMinion& Caller(vec2 at, SceneObject* minion) {
    SceneObject& o = world.Create("Caller");
    o.transform().SetPosition(vec3(at, 0.0f));
    auto& c = o.Add<game::EnemyCallMinion>();
    c.minion = minion;
    c.layerAsGround = LayerMask::Of(L("Ground"));
    // Equal bounds pin the pause between calls to exactly 3 seconds, so the tests can time it.
    c.delayCallMin = c.delayCallMax = 3.0f;
    return c;
  }
};

TEST_F(Minions, AMinionLandsOnTheGroundAheadWithinItsDistances) {
  Floor();
  SceneObject& m = PlainTemplate("Minion");
  for (bool right : {true, false}) {
    game::EnemyCallMinion& c = Caller({0.0f, 0.0f}, &m);
    world.Step();
    c.CallMinion(right);
    // The minion is in the list as soon as CallMinion returns when the first try finds ground, and
    // isSpawning is already false again. Without ground the call stays open and retries over time.
    ASSERT_EQ(c.listEnemy.size(), 1u);
    const vec3 at = c.listEnemy[0]->transform().position();
    // Measures the distance in the direction faced: a minion at x = -2 called to the left is 2
    // ahead, inside the range from 1 to 3.
    const float ahead = right ? at.x : -at.x;
    EXPECT_GE(ahead, 1.0f);
    EXPECT_LE(ahead, 3.0f);
    EXPECT_NEAR(at.y, 0.1f, 1e-4f) << "just above the floor";
    EXPECT_FALSE(c.isSpawning);
    engine::Destroy(c.object());
    world.Step();
  }
}

TEST_F(Minions, NoMoreThanTheMostLiveMinionsAndANewCallAPauseAfterOneDies) {
  Floor();
  SceneObject& m = PlainTemplate("Minion");
  game::EnemyCallMinion& c = Caller({0.0f, 0.0f}, &m);
  world.Step();
  for (int i = 0; i < 3; ++i) {
    // Calls after the first must wait out the 3-second pause, about 180 steps at 60 a second, so
    // 400 leaves ample room.
    ASSERT_TRUE(world.StepUntil([&] { return c.CanCallMinion(); }, 400)) << "call " << i;
    c.CallMinion(true);
  }
  EXPECT_EQ(c.numberEnemyLive(), 3);
  // Four seconds outlast the pause, so only the limit of three can be the reason for the refusal.
  world.StepSeconds(4.0f);
  EXPECT_FALSE(c.CanCallMinion()) << "three live minions";
  engine::Destroy(*c.listEnemy[1]);
  world.Step();
  EXPECT_EQ(c.numberEnemyLive(), 2);
  EXPECT_TRUE(c.CanCallMinion()) << "the pause since the last call is long over";
  c.CallMinion(true);
  world.Step();
  EXPECT_FALSE(c.CanCallMinion());
  world.StepSeconds(2.8f);
  EXPECT_FALSE(c.CanCallMinion()) << "at 3 minions again";
  // Switching one off brings the live count down to 2, so only the pause still refuses. About 2.8
  // seconds have passed since the last call; the next 0.3 takes it past 3.
  c.listEnemy[0]->SetActive(false);
  EXPECT_FALSE(c.CanCallMinion()) << "under the pause";
  world.StepSeconds(0.3f);
  EXPECT_TRUE(c.CanCallMinion()) << "an inactive minion does not count";
}

// Without a Floor each try finds nothing. isSpawning stays true between tries and drops after the
// last one, and the failed call starts the normal pause just as a successful one does.
TEST_F(Minions, ACallWithNoGroundBelowGivesUpAfterItsTries) {
  SceneObject& m = PlainTemplate("Minion");
  game::EnemyCallMinion& c = Caller({0.0f, 0.0f}, &m);
  world.Step();
  c.CallMinion(true);
  EXPECT_TRUE(c.isSpawning);
  world.StepSeconds(game::EnemyCallMinion::kRetryDelay * game::EnemyCallMinion::kMaxTries + 0.2f);
  EXPECT_FALSE(c.isSpawning) << "it stopped trying";
  EXPECT_TRUE(c.listEnemy.empty());
  EXPECT_FALSE(c.CanCallMinion()) << "and waits its pause before the next call";
}

TEST_F(Minions, ACallerWithoutAMinionNeverCalls) {
  game::EnemyCallMinion& c = Caller({0.0f, 0.0f}, nullptr);
  // Seven seconds is more than twice the pause, so the refusals come from the missing template.
  // Asking twice checks that the warning is not repeated.
  world.StepSeconds(7.0f);
  EXPECT_FALSE(c.CanCallMinion());
  EXPECT_FALSE(c.CanCallMinion());
  EXPECT_EQ(world.logs().Count("Caller calls minions without a minion template"), 1);
}

// ---- the bomber and mines ----

class Bombers : public EnemyAttacks {
 protected:
  game::SmartEnemyGrounded& Bomber(vec2 feet, SceneObject* mine) {
    game::SmartEnemyGrounded& e = MakeEnemy<game::SmartEnemyGrounded>(feet, "Bomber");
    e.attackType = game::ATTACKTYPE::BOMBER;
    // Keeps the bomber where it was placed, so its distance to the hero changes only when a test
    // moves him.
    e.walkSpeed = 0.0f;
    bomb = &e.object().Add<game::EnemyBomberAttack>();
    bomb->enemyBomb = mine;
    bomb->targetPlayer = LayerMask::Of(L("Player"));
    bomb->soundActiveBomb = Sound("beep");
    return e;
  }
  // Set by Bomber() and left dangling once the bomber blows up, so tests that go past the blast
  // hold a Ref instead.
  game::EnemyBomberAttack* bomb = nullptr;
};

TEST_F(Bombers, ArmedNextToTheHeroItBlinksASecondThenOneMineGoesOffInItsPlace) {
  Floor();
  HeroAt({1.5f, 0.0f});
  SceneObject& mine = MineTemplate();
  game::SmartEnemyGrounded& e = Bomber({0.0f, 0.0f}, &mine);
  // With a blast radius of 5 around the bomber at x = 0, the box at 4.9 is inside and the one at
  // 5.6 is outside; at 0.2 wide it cannot reach back across the gap.
  Target& near = Enemy({4.9f, 0.5f}, {0.2f, 0.2f});
  Target& far = Enemy({5.6f, 0.5f}, {0.2f, 0.2f});
  Ref<game::SmartEnemyGrounded> bomber(&e);
  world.Step();
  bomb->Attack();
  world.Step();
  EXPECT_TRUE(bomb->isBlowingUp);
  EXPECT_FALSE(bomb->allowCheckTarget) << "disarmed once it primes";
  EXPECT_EQ(e.enemyState, ENEMYSTATE::IDLE);
  auto* beep = e.object().Get<AudioSource>();
  ASSERT_NE(beep, nullptr);
  EXPECT_TRUE(beep->loop);
  EXPECT_TRUE(beep->isPlaying());
  // Priming happened in the step after Attack, so this looks at about 0.9 seconds, before the
  // blast, and the next wait at about 1.1, after it.
  world.StepSeconds(0.9f);
  EXPECT_TRUE(bomber) << "still blinking";
  EXPECT_EQ(FxCounter::made, 0);
  world.StepSeconds(0.2f);
  EXPECT_FALSE(bomber) << "gone in its blast";
  EXPECT_EQ(FxCounter::made, 1) << "one mine";
  EXPECT_EQ(sounds->Count("boom"), 1);
  ASSERT_EQ(near.hits.size(), 1u);
  EXPECT_EQ(near.hits[0], 100) << "the full damage 4.9 units away";
  EXPECT_TRUE(far.hits.empty());
  EXPECT_EQ(enemytest::DropCounter::all, 1);
}

TEST_F(Bombers, UnarmedOrWithoutTheHeroNearItDoesNotPrime) {
  Floor();
  HeroAt({6.0f, 0.0f});
  SceneObject& mine = MineTemplate();
  Bomber({0.0f, 0.0f}, &mine);
  world.Step();
  world.StepSeconds(0.5f);
  EXPECT_FALSE(bomb->isBlowingUp) << "not armed";
  bomb->Attack();
  // Twice as long as the one-second blink, so a bomber that had wrongly primed would have blown up
  // by now.
  world.StepSeconds(2.0f);
  EXPECT_FALSE(bomb->isBlowingUp) << "the hero is 6 away";
  EXPECT_TRUE(bomb->allowCheckTarget);
  // Attack is not called again: the bomber stayed armed while the hero was out of reach, so his
  // coming near is enough to prime it.
  gm->PlayerObject()->transform().SetPosition(vec3(1.0f, 0.0f, 0.0f));
  world.Step(2);
  EXPECT_TRUE(bomb->isBlowingUp);
}

TEST_F(Bombers, KilledBeforeItsBlastItStillGoesOffOnceEvenHitTwiceInAFrame) {
  Floor();
  // Ten units away and with Attack never called, the hero cannot set the bomb off, so the blast
  // can only come from the death.
  HeroAt({10.0f, 0.0f});
  SceneObject& mine = MineTemplate();
  game::SmartEnemyGrounded& e = Bomber({0.0f, 0.0f}, &mine);
  Ref<game::EnemyBomberAttack> attack(bomb);
  world.Step();
  e.TakeDamage(1000, vec2(0.0f), nullptr, vec3(0.0f));
  // The second fatal hit lands before any step, when the bomber is already dying but may not be
  // gone yet. It must add no second mine, sound or drop.
  e.TakeDamage(1000, vec2(0.0f), nullptr, vec3(0.0f));
  world.Step();
  EXPECT_EQ(FxCounter::made, 1);
  EXPECT_EQ(sounds->Count("boom"), 1);
  EXPECT_EQ(enemytest::DropCounter::all, 1);
  EXPECT_FALSE(attack) << "the bomber went with its mine";
}

TEST_F(Bombers, WithoutAMineItSaysSoOnceAndDoesNotExplode) {
  Floor();
  // The hero is well within priming distance and the bomber is armed twice, so only the missing
  // mine holds it back. The second Attack checks that the warning is not logged again.
  HeroAt({1.0f, 0.0f});
  game::SmartEnemyGrounded& e = Bomber({0.0f, 0.0f}, nullptr);
  Ref<game::SmartEnemyGrounded> bomber(&e);
  world.Step();
  bomb->Attack();
  world.StepSeconds(2.0f);
  bomb->Attack();
  world.StepSeconds(2.0f);
  EXPECT_TRUE(bomber);
  EXPECT_FALSE(bomb->isBlowingUp);
  EXPECT_EQ(world.logs().Count("MUST PLACE THE EXPLOSION BOMB"), 1);
}

}  // namespace
}  // namespace enemyattacks
