// The configurable walker: patrol legs and turns, noticing and dismissing the hero, facing and
// following him, the flyer's chase, stuns, the ways its body goes after death, and its swing and
// gun driven by the animation events.
#include <cmath>

#include "EnemyScene.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/SimpleProjectile.h"
#include "enemies/SmartEnemyGrounded.h"

namespace smartwalker {
namespace {

using namespace engine;
using game::ENEMYEFFECT;
using game::ENEMYSTATE;
using game::Player;
using game::SmartEnemyGrounded;
using herotest::L;

// Stands in for a minion caller: it always may call, and counts the calls.
class FakeCaller : public Component, public game::IEnemyCallMinion {
 public:
  int calls = 0;
  // The flyer test clears this before the summoning's wait runs out, so that the walker cannot
  // begin another one and close allowCheckAttack again before it is read.
  bool can = true;
  bool CanCallMinion() override { return can; }
  void CallMinion(bool) override { ++calls; }
};

// Fixture for one or more walkers in the world that EnemyScene provides. Nothing moves until a
// test steps that world, so each test builds its ground, hero and walkers first and then runs
// frames.
class SmartWalker : public enemytest::EnemyScene {
 protected:
  // The attack type is set after the component exists but before a frame has run. Tests rely on
  // the same gap to change limits, speeds and attack parts, so call this before the Step that
  // should see those settings.
  SmartEnemyGrounded& Walker(vec2 feet, game::ATTACKTYPE attack = game::ATTACKTYPE::NONE) {
    SmartEnemyGrounded& e = MakeEnemy<SmartEnemyGrounded>(feet, "Walker");
    e.attackType = attack;
    return e;
  }
  // The hero far away on the left, playing, so that the walker goes about its patrol.
  Player& FarHero() { return HeroAt({-25.0f, 0.0f}); }
  float X(const Component& c) const { return c.transform().position().x; }
};

TEST_F(SmartWalker, PatrolsItsRangeWaitingAtEachEndBeforeTurning) {
  Floor();
  FarHero();
  SmartEnemyGrounded& e = Walker({10.0f, 0.0f});
  world.Step();
  // The extremes are sampled inside the condition, because the walker may have moved back by the
  // time the wait returns. Starting at 0 here and at 100 for the left leg lets the first sample
  // replace either value.
  float maxX = 0.0f;
  ASSERT_TRUE(world.StepUntil(
      [&] {
        maxX = std::max(maxX, X(e));
        return !e.isFacingRight();
      },
      600));
  EXPECT_GT(maxX, 13.0f);
  EXPECT_LT(maxX, 13.3f) << "it stops just past the right limit";
  float minX = 100.0f;
  ASSERT_TRUE(world.StepUntil(
      [&] {
        minX = std::min(minX, X(e));
        return e.isFacingRight();
      },
      900));
  // With the start at x = 10, the two pairs of bounds put the right end about 3 units away and the
  // left end about 2, each overshot by less than 0.3.
  EXPECT_LE(minX, 8.0f);
  EXPECT_GT(minX, 7.7f);
}

TEST_F(SmartWalker, AWaitAtTheEndLastsWaitingTurn) {
  Floor();
  FarHero();
  SmartEnemyGrounded& e = Walker({10.0f, 0.0f});
  world.Step();
  ASSERT_TRUE(world.StepUntil([&] { return e.isWaiting; }, 600));
  // Counts calls of the condition, one per frame, so 0.5 s at 60 frames a second gives about 30;
  // the tolerance of 2 covers the frames at either edge. If the wait did not end, the count would
  // run to about 120 and fail the check below.
  int frames = 0;
  world.StepUntil(
      [&] {
        ++frames;
        return !e.isWaiting;
      },
      120);
  EXPECT_NEAR(frames, 30, 2) << "0.5 s";
  EXPECT_FALSE(e.isFacingRight());
}

TEST_F(SmartWalker, ALedgeOrAWallEndsALegEarlyUnlessItMayFall) {
  Solid({0.0f, -1.0f}, {24.0f, 2.0f});  // floor from -12 to 12
  Solid({-6.0f, 1.0f}, {1.0f, 2.0f});   // a wall on the left
  FarHero().transform().SetPosition({-25.0f, 0.0f, 0.0f});
  Solid({-25.0f, -1.0f}, {4.0f, 2.0f});  // the hero's own ground
  SmartEnemyGrounded& e = Walker({10.0f, 0.0f});
  // Both limits reach past the obstacles: from x = 10 they allow 20 on the right, beyond the
  // floor's edge at 12, and -20 on the left, beyond the wall's face at -5.5. A turn inside those
  // obstacles therefore cannot come from the patrol range.
  e.patrolLimitRight = 10.0f;
  e.patrolLimitLeft = 30.0f;
  world.Step();
  ASSERT_TRUE(world.StepUntil([&] { return !e.isFacingRight(); }, 600));
  EXPECT_LT(X(e), 12.0f) << "turned at the ledge";
  // Turning alone would not prove that it stayed up, so the height is checked as well.
  EXPECT_GT(e.transform().position().y, -0.1f);
  ASSERT_TRUE(world.StepUntil([&] { return e.isFacingRight(); }, 900));
  EXPECT_GT(X(e), -5.6f) << "turned at the wall";

  SmartEnemyGrounded& faller = Walker({8.0f, 0.0f});
  // The same ledge with falling allowed: from x = 8 the edge is 4 units away and the limit lies at
  // 18, so the walker reaches the edge before its range ends.
  faller.canBeFallDown = true;
  faller.patrolLimitRight = 10.0f;
  world.StepSeconds(3.0f);
  EXPECT_LT(faller.transform().position().y, -0.5f) << "walked off the ledge";
}

TEST_F(SmartWalker, NoticesTheHeroPausesThenFollowsAndFacesHim) {
  Floor();
  Player& hero = HeroAt({8.0f, 0.0f});
  SmartEnemyGrounded& e = Walker({5.0f, 0.0f});
  SceneObject& icon = world.Create("!", &e.object());
  e.warningIconDetectPlayer = &icon;
  world.Step(3);
  EXPECT_TRUE(e.isPlayerDetected());
  EXPECT_EQ(e.enemyState, ENEMYSTATE::IDLE);
  EXPECT_TRUE(icon.activeSelf());
  EXPECT_EQ(sounds->Count("enemy_alert"), 1);
  // Together with the three frames above this makes 0.6 s, enough for the pause to end, the icon
  // to go out and the walk to begin.
  world.StepSeconds(0.55f);
  EXPECT_EQ(e.enemyState, ENEMYSTATE::WALK);
  EXPECT_FALSE(icon.activeSelf());
  const float before = X(e);
  world.StepSeconds(0.3f);
  EXPECT_GT(X(e), before) << "goes after the hero";
  // The hero jumps over to its other side: it turns within a frame.
  hero.transform().SetPosition({X(e) - 1.5f, 0.0f, 0.0f});
  world.Step(2);
  EXPECT_FALSE(e.isFacingRight());
  EXPECT_LT(e._direction.x, 0.0f);
}

TEST_F(SmartWalker, DismissesAHeroTooFarOrAfterStandingIdleTooLong) {
  Floor();
  Player& hero = HeroAt({8.0f, 0.0f});
  SmartEnemyGrounded& e = Walker({5.0f, 0.0f});
  e.dismissDetectPlayerAct = game::DISMISSDETECTPLAYER::Stand;
  world.Step(3);
  ASSERT_TRUE(e.isPlayerDetected());
  // About 15 units from the walker near x = 5, well past the 10 at which it gives up. The Stand
  // choice then shows as a move speed of 0 instead of a return to patrol.
  hero.transform().SetPosition({20.0f, 0.0f, 0.0f});
  world.Step(2);
  EXPECT_FALSE(e.isPlayerDetected()) << "more than 10 units away";
  EXPECT_FLOAT_EQ(e.moveSpeed, 0.0f);

  // Standing idle in the detection pause for 5 s dismisses too.
  SmartEnemyGrounded& stander = Walker({16.0f, 0.0f});
  stander.TurnAround();  // its back to the hero, so that only this detection counts
  world.Step();
  // The pause is made far longer than the test so that it cannot end in a walk; only the idle
  // limit can end the detection. The two waits, 4.9 s and then 5.1 s in total, bracket that limit
  // of 5 s.
  stander.delayAttackWhenDetectPlayer = 100.0f;
  stander.DetectPlayer(100.0f);
  world.StepSeconds(4.9f);
  EXPECT_TRUE(stander.isPlayerDetected());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(stander.isPlayerDetected());
}

TEST_F(SmartWalker, AFlyerSettlesBesideAndAboveTheHeroAndAttacksFromThere) {
  Floor();
  Player& hero = HeroAt({0.0f, 0.0f});
  auto& caller = world.Create("Caller");
  (void)caller;
  SmartEnemyGrounded& bird = Walker({4.0f, 3.0f});
  bird.enemyType = game::ENEMYTYPE::FLY;
  bird.attackType = game::ATTACKTYPE::CALLMINION;
  // Added before the first frame, so the caller is already on the object when the walker starts.
  FakeCaller& fake = bird.object().Add<FakeCaller>();
  world.Step();
  EXPECT_FALSE(bird.controller->HandlePhysic);
  EXPECT_FLOAT_EQ(bird.gravity, 0.0f);
  // A delay of 0 skips the pause after noticing, leaving the 3 s below for the flight from (4, 3)
  // to its mark at (1.2, 1).
  bird.DetectPlayer(0.0f);
  world.StepSeconds(3.0f);
  const vec2 mark = vec2(hero.transform().position()) + vec2(1.2f, 1.0f);  // it is on the right
  EXPECT_LT(glm::distance(vec2(bird.transform().position()), mark), 0.35f);
  EXPECT_TRUE(std::isfinite(bird.velocity.x) && std::isfinite(bird.velocity.y));
  EXPECT_EQ(bird.enemyState, ENEMYSTATE::ATTACK) << "called its minions from its mark";

  // Exactly on the mark it hovers, without a NaN speed.
  bird.SetEnemyState(ENEMYSTATE::WALK);
  bird.transform().SetPosition(vec3(mark, 0.0f));
  // On the mark the offset to the target has no length, and normalizing a zero vector would give
  // NaN. A NaN speed would spread to the position, so both are checked.
  world.Step();
  EXPECT_TRUE(std::isfinite(bird.velocity.x) && std::isfinite(bird.velocity.y));
  EXPECT_TRUE(std::isfinite(bird.transform().position().x));

  // A summoning cut short by a hit still lets it attack again: the animation never called.
  EXPECT_EQ(fake.calls, 0);
  EXPECT_FALSE(bird.allowCheckAttack);
  fake.can = false;
  // No animation event arrives in this test, so only the fallback time can reopen the attack
  // check; the extra 0.1 s steps past it.
  world.StepSeconds(game::SmartEnemyGrounded::kSummonFallback + 0.1f);
  EXPECT_TRUE(bird.allowCheckAttack);
  // The count rises although can is false by now: the event makes the call without depending on
  // that answer.
  bird.AnimCallMinion();
  EXPECT_EQ(fake.calls, 1);
}

TEST_F(SmartWalker, OverlappingStunsEndWithTheFirst) {
  Floor();
  FarHero();
  SmartEnemyGrounded& e = Walker({5.0f, 0.0f});
  e.hitBehavior = game::HITBEHAVIOR::NONE;
  world.Step();
  e.TakeDamage(1, vec2(0.0f), nullptr, vec3(0.0f));
  EXPECT_TRUE(e.isSocking());
  world.StepSeconds(0.2f);
  e.TakeDamage(1, vec2(0.0f), nullptr, vec3(0.0f));
  // Now 0.52 s after the first hit but only 0.32 s after the second. If the second hit restarted
  // the stun, the walker would still be stunned here.
  world.StepSeconds(0.32f);
  EXPECT_FALSE(e.isSocking()) << "the first stun's end clears it";
  EXPECT_EQ(sounds->Count("enemy_hit"), 2);
}

TEST_F(SmartWalker, TheBodyGoesAtOnceFrozenAfterTheBurnBurningOrTwoSecondsLater) {
  Floor();
  FarHero();
  SmartEnemyGrounded& frozen = Walker({2.0f, 0.0f});
  SmartEnemyGrounded& burning = Walker({6.0f, 0.0f});
  SmartEnemyGrounded& plain = Walker({10.0f, 0.0f});
  world.Step();
  // These references turn false once their object is destroyed. The plain C++ references above
  // must not be used after that, which is why the later removal checks go through these.
  Ref<SceneObject> f(&frozen.object()), b(&burning.object()), p(&plain.object());
  frozen.Freeze(nullptr);
  frozen.TakeDamage(500, vec2(0.0f), nullptr, vec3(0.0f));
  // Checked with no frame in between, so the frozen body must vanish inside the TakeDamage call
  // itself.
  EXPECT_FALSE(frozen.object().activeSelf()) << "shattered at once";
  burning.Burning(0.0f, nullptr);
  world.StepSeconds(0.5f);
  burning.TakeDamage(500, vec2(0.0f), nullptr, vec3(0.0f));
  plain.TakeDamage(500, vec2(0.0f), nullptr, vec3(0.0f));
  EXPECT_FALSE(plain.object().Get<BoxCollider>()->enabled());
  // The burn began 1.1 s ago and the deaths were 0.6 s ago, so the burning body is gone while the
  // plain one remains. The further 1.5 s brings the plain one to 2.1 s, just past its 2 s.
  world.StepSeconds(0.6f);
  EXPECT_FALSE(b) << "the burn's end removes it";
  EXPECT_TRUE(p);
  EXPECT_EQ(plain.enemyState, ENEMYSTATE::DEATH);
  world.StepSeconds(1.5f);
  EXPECT_FALSE(p) << "2 s after death";
}

TEST_F(SmartWalker, AStunEndingAfterDeathLeavesTheBodyStill) {
  Floor();
  FarHero();
  SmartEnemyGrounded& e = Walker({5.0f, 0.0f});
  e.hitBehavior = game::HITBEHAVIOR::NONE;
  world.Step();
  e.Burning(0.0f, nullptr);  // so the death keeps its routines running
  e.TakeDamage(10, vec2(0.0f), nullptr, vec3(0.0f));
  e.TakeDamage(500, vec2(0.0f), nullptr, vec3(0.0f));
  // Long enough for the stun of the first, survivable hit to run out after the killing one. Its
  // end must not set the dead walker playing again or change its state.
  world.StepSeconds(0.6f);
  EXPECT_FALSE(e.isPlaying());
  EXPECT_EQ(e.enemyState, ENEMYSTATE::DEATH);
}

TEST_F(SmartWalker, AMeleeWalkerSwingsAtMostOnceASecondForTwenty) {
  Floor();
  Health(1000);
  Player& hero = HeroAt({6.0f, 0.0f});
  hero.rateGetDmg = 0.0f;
  SmartEnemyGrounded& e = Walker({5.0f, 0.0f}, game::ATTACKTYPE::MELEE);
  e.walkSpeed = 0.0f;
  auto& melee = e.object().Add<game::EnemyMeleeAttack>();
  melee.targetPlayer = LayerMask::Of(L("Player"));
  SceneObject& point = world.Create("MeleePoint", &e.object());
  // Puts the reach point at x = 5.6 for a walker facing right, close to the hero at 6; with a walk
  // speed of 0 that gap stays the same.
  point.transform().SetLocalPosition({0.6f, 0.5f, 0.0f});
  melee.checkPoint = &point;
  melee.meleePoint = &point;
  SceneObject& weapon = world.Create("Club", &e.object());
  melee.MeleeObj = &weapon;
  world.Step();
  EXPECT_TRUE(weapon.activeSelf());
  int swings = 0;
  float lastStamp = melee.lastShoot;
  const int before = hero.Health();
  for (int i = 0; i < 150; ++i) {
    world.Step();
    hero.transform().SetPosition({6.0f, 0.0f, 0.0f});  // held in reach against the knock-back
    // A changed stamp marks a new swing. No animation runs the hit, so the test sends the event
    // itself, once per swing; two swings of 20 then make the 40 checked below.
    if (melee.lastShoot != lastStamp) {
      ++swings;
      lastStamp = melee.lastShoot;
      e.AnimMeleeAttackStart();  // the swing's animation event
    }
  }
  EXPECT_EQ(swings, 2) << "2.5 s: swings at 1 s and 2 s at the earliest";
  EXPECT_EQ(e.enemyState, ENEMYSTATE::ATTACK);
  EXPECT_EQ(before - hero.Health(), 40);
}

TEST_F(SmartWalker, AShooterFiresBurstsFromThePoolAlongItsFacing) {
  Floor();
  HeroAt({-4.0f, 0.0f});
  SceneObject& bullet = world.runtime().CreateTemplate("Bullet");
  auto& proj = bullet.Add<game::SimpleProjectile>();
  proj.LayerCollision = LayerMask::Of(L("Ground"));
  // Longer than the 3 s run, so the bullets do not expire before their direction is checked at the
  // end.
  proj.timeToLive = 10.0f;
  pool = &world.Create("Pool").Add<game::SpawnSystemHelper>();
  pool->spawns.push_back({&bullet, 6});
  SmartEnemyGrounded& e = Walker({0.0f, 0.0f}, game::ATTACKTYPE::RANGE);
  e.walkSpeed = 0.0f;
  e.TurnAround();
  auto& gun = e.object().Add<game::EnemyRangeAttack>();
  gun.bullet = &bullet;
  // With aiming off the direction has to come from the facing, which TurnAround has just set to
  // the left.
  gun.allowAimPlayer = false;
  gun.multiShoot = 3;
  gun.multiShootRate = 0.2f;
  gun.soundAttack = Sound("shoot");
  world.Step();
  int shots = 0;
  float stamp = gun.lastShoot;
  for (int i = 0; i < 180; ++i) {  // 3 s
    world.Step();
    // A stamp that changes to 0 is not counted as a shot, yet it is still remembered below, so the
    // next nonzero stamp counts as a new one.
    if (gun.lastShoot != stamp && gun.lastShoot != 0.0f) {
      ++shots;
      e.AnimShoot();  // the shooting animation's event
    }
    stamp = gun.lastShoot;
  }
  EXPECT_EQ(e.enemyState, ENEMYSTATE::ATTACK);
  EXPECT_EQ(shots, 3) << "one burst of three, 0.2 s apart, after the first rate";
  EXPECT_EQ(sounds->Count("shoot"), 3);
  for (auto* s : FindAll<game::SimpleProjectile>()) {
    EXPECT_LT(s->transform().right().x, -0.99f) << "flies left, the way the shooter faces";
    EXPECT_LT(s->transform().position().x, 0.0f);
  }
}

TEST_F(SmartWalker, AMissingAttackIsReportedOnceAndTheEnemyStillWalks) {
  Floor();
  FarHero();
  SmartEnemyGrounded& a = Walker({5.0f, 0.0f}, game::ATTACKTYPE::RANGE);
  SmartEnemyGrounded& b = Walker({8.0f, 0.0f}, game::ATTACKTYPE::RANGE);
  a.object().SetName("Gunner");
  b.object().SetName("Gunner");
  world.Step();
  a.DetectPlayer(0.0f);
  world.StepSeconds(1.0f);
  // Both walkers lack the part and share one name, so this count covers the two together: a report
  // from each, or one every frame, would push it above 1.
  EXPECT_EQ(world.logs().Count("Gunner attacks without its EnemyRangeAttack"), 1);
  EXPECT_NE(X(b), 8.0f);
}

}  // namespace
}  // namespace smartwalker
