// The enemy base: health from the tuning multiplier and the floating bar, the three status
// effects and what ends them, each way to die, a corpse that stays dead, detection with its "!"
// and the rush, and missing templates that are reported once.
#include <cmath>
#include <limits>

#include "EnemyScene.h"
#include "core/RemoteConfigManager.h"
#include "engine/anim/Animator.h"
#include "engine/data/AssetFiles.h"

namespace enemybase {
namespace {

using namespace engine;
using enemytest::FxCounter;
using game::BulletFeature;
using game::DIEBEHAVIOR;
using game::ENEMYEFFECT;
using game::ENEMYSTATE;
using game::Player;
using herotest::L;

// Fixture for the setup that the tests share: an enemy that has lived through one frame, and a
// health multiplier in the remote config. Tests that need a field or component in place for that
// first frame skip Ready and call Floor, MakeEnemy and Step themselves. Time moves through
// world.Step and world.StepSeconds, so calls with no step between them happen in the same frame.
class EnemyBase : public enemytest::EnemyScene {
 protected:
  // An enemy on the floor after its first frame.
  game::Enemy& Ready(vec2 feet = {5.0f, 0.0f}) {
    Floor();
    game::Enemy& e = MakeEnemy(feet);
    world.Step();
    return e;
  }
  // Creates the config manager on the first call and reuses it afterwards. Adding the component
  // has to set Instance at once, since the next statement goes through it. Call this before Ready,
  // because the enemy has its scaled health once its first frame is over.
  void Multiplier(float m) {
    if (!game::RemoteConfigManager::Instance) world.Create("Remote").Add<game::RemoteConfigManager>();
    game::RemoteConfigManager::Instance->jsnData.EnemiesHealth_Multiplier = m;
  }
};

// A multiplier that is not finite leaves the base health as it is. Fractions are cut off, so 3 x
// 0.5 = 1.5 gives 1. The lowest result is 1, even for a base of 0, and a product beyond the int
// range stops at the maximum instead of wrapping.
TEST(EnemyHealth, MultiplierTable) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    int base;
    float multiplier;
    int expected;
  } cases[] = {
      {100, 1.0f, 100},
      {100, 1.5f, 150},
      {100, 0.75f, 75},
      {3, 0.5f, 1},
      {100, nan, 100},
      {100, inf, 100},
      {100, -inf, 100},
      {100, 0.0f, 1},
      {100, -2.0f, 1},
      {0, 1.0f, 1},
      {std::numeric_limits<int>::max(), 4.0f, std::numeric_limits<int>::max()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::Enemy::ScaledHealth(c.base, c.multiplier), c.expected) << c.base << " x " << c.multiplier;
  // Damage is cut to whole points before it is subtracted: 2.9 takes 2, so 10 becomes 8, whereas
  // cutting the difference of 7.1 would give 7. A hit of 0.9 therefore takes nothing.
  EXPECT_EQ(game::Enemy::HealthAfter(10, 2.9), 8);
  EXPECT_EQ(game::Enemy::HealthAfter(10, 0.9), 10);
  // Huge or infinite damage stops at the lowest int. Wrapping round instead would turn a lethal
  // hit into a large positive health.
  EXPECT_EQ(game::Enemy::HealthAfter(std::numeric_limits<int>::min() + 1, 1e12),
            std::numeric_limits<int>::min());
  EXPECT_EQ(game::Enemy::HealthAfter(5, std::numeric_limits<double>::infinity()),
            std::numeric_limits<int>::min());
}

// The unscaled health is 100, so a multiplier of 2 gives 200; 50 damage leaves 150 and a fill of
// 150 / 200 = 0.75. A bar that divided by the unscaled 100 would fail the second and third cases.
TEST_F(EnemyBase, HealthComesFromTheMultiplierAndTheBarShowsTheShareOfIt) {
  struct Case {
    float multiplier;
    int damage;
    int left;
    float fill;
  } cases[] = {{1.0f, 35, 65, 0.65f}, {2.0f, 50, 150, 0.75f}, {0.5f, 10, 40, 0.8f}};
  for (const Case& c : cases) {
    Multiplier(c.multiplier);
    game::Enemy& e = Ready();
    ASSERT_NE(e.healthBar.get(), nullptr) << "the shipped HealthBar template makes a bar";
    e.TakeDamage(c.damage, vec2(0.0f), nullptr, vec3(0.0f));
    EXPECT_EQ(e.currentHealth, c.left) << c.multiplier;
    EXPECT_NEAR(e.healthBar->Fill(), c.fill, 1e-4f) << c.multiplier;
    // The bar is an object of its own, so it is destroyed along with the enemy. The step lets both
    // go before the next pass makes a new pair.
    world.runtime().Destroy(e.object());
    world.runtime().Destroy(e.healthBar->object());
    world.Step();
  }
}

TEST_F(EnemyBase, TheBarShowsAfterAHitThenFadesAndAKillingHitRemovesIt) {
  game::Enemy& e = Ready();
  game::HealthBarEnemyNew& bar = *e.healthBar;
  world.Step();
  EXPECT_FLOAT_EQ(bar.barImage->color.a, 0.0f) << "the bar starts hidden";
  EXPECT_NEAR(bar.transform().position().y, 1.5f, 1e-4f) << "it floats over the enemy";
  e.TakeDamage(35, vec2(0.0f), nullptr, vec3(0.0f));
  EXPECT_FLOAT_EQ(bar.barImage->color.a, 1.0f);
  // Two waits of 0.9 s put the next alpha check 1.8 s after the first hit. Had the second hit not
  // restarted the time, the bar would have faded out by 1.5 s.
  world.StepSeconds(0.9f);
  e.TakeDamage(5, vec2(0.0f), nullptr, vec3(0.0f));  // a second hit restarts the visible time
  world.StepSeconds(0.9f);
  EXPECT_FLOAT_EQ(bar.barImage->color.a, 1.0f);
  // This makes 1.65 s since the second hit, past the whole 1.5 s of showing and fading.
  world.StepSeconds(0.2f + 0.55f);
  EXPECT_LT(bar.barImage->color.a, 0.01f) << "faded out 1 s after the hit plus 0.5 s of fade";
  // The plain reference dangles once the bar is destroyed, so the last check goes through a Ref,
  // which tests false when its object is gone. It has to be taken before the killing hit.
  Ref<SceneObject> barObject(&bar.object());
  e.TakeDamage(1000, vec2(0.0f), nullptr, vec3(0.0f));
  world.Step();
  EXPECT_FALSE(barObject) << "the killing hit removes the bar";
}

// The burn's damage is cut to whole points each frame and the remainder is not carried over, so
// 0.9 a frame takes nothing at all, while 1.0 takes about 60 in a second of 60 frames.
TEST_F(EnemyBase, BurnDealsWholePointsPerFrameUntilItsTimerEnds) {
  struct Case {
    float perFrame;
    bool hurts;
  } cases[] = {{0.9f, false}, {1.0f, true}};
  for (const Case& c : cases) {
    game::Enemy& e = Ready();
    // Both health values are raised so that a loss of about 60 stays far from a kill and can be
    // read off as 1000 minus what is left.
    e.health = 1000;
    e.currentHealth = 1000;
    e.Burning(c.perFrame, nullptr);
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::BURNING);
    e.Burning(50.0f, nullptr);  // a burn is not refreshed
    EXPECT_FLOAT_EQ(e.damageBurningPerFrame, c.perFrame);
    world.StepSeconds(0.5f);
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::BURNING);
    world.StepSeconds(0.6f);
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::NONE) << "timeBurn - 1 = 1 s";
    const int taken = 1000 - e.currentHealth;
    if (c.hurts) {
      EXPECT_NEAR(taken, 60, 2) << "one point a frame for a second";
    } else {
      EXPECT_EQ(taken, 0);
    }
    world.runtime().Destroy(e.object());
    world.Step();
  }
}

TEST_F(EnemyBase, FreezeHoldsTheAnimationForFourSecondsAndIsNotLengthened) {
  Floor();
  game::Enemy& e = MakeEnemy({5.0f, 0.0f});
  // The animator must be there before the first step, because the enemy picks it up in that frame.
  // Ready would step too early.
  auto& a = e.object().Add<Animator>();
  world.Step();
  ASSERT_EQ(e.anim.get(), &a);
  e.Freeze(nullptr);
  EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::FREEZE);
  EXPECT_FALSE(a.enabled());
  world.StepSeconds(2.0f);
  // This second freeze comes at 2 s. If it restarted the timer the enemy would stay frozen until 6
  // s, so the check at 4.1 s tells the two apart.
  e.Freeze(nullptr);
  world.StepSeconds(2.1f);
  EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::NONE) << "thawed 4 s after the first freeze";
  EXPECT_TRUE(a.enabled());

  // A burn replaces a freeze and the enemy animates again; a stubborn enemy is not frozen.
  e.Freeze(nullptr);
  // Zero damage lets the effects change over without touching the health.
  e.Burning(0.0f, nullptr);
  EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::BURNING);
  EXPECT_TRUE(a.enabled());
  // The 1 s burn has to run out first, so that NONE below means the freeze was refused.
  world.StepSeconds(1.1f);
  e.canBeFreeze = false;
  e.Freeze(nullptr);
  EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::NONE);
}

TEST_F(EnemyBase, AShockShakesTheEnemyAndPutsItBackExactlyWhenItEnds) {
  game::Enemy& e = Ready({5.0f, 0.0f});
  // Turning first gives the enemy a rotation other than its starting one, so putting back a
  // default pose instead of the one before the shock would fail the comparisons below.
  e.TurnAround();
  const vec3 pos = e.transform().position();
  const quat rot = e.transform().rotation();
  ASSERT_FALSE(e.shakingHelper->enabled()) << "the shaker waits switched off";
  e.Shoking(0.0f, nullptr);
  EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::SHOKING);
  EXPECT_TRUE(e.shakingHelper->enabled());
  world.Step(3);
  EXPECT_NE(e.transform().position(), pos) << "shaking";
  EXPECT_FALSE(e.isFacingRight()) << "a shaken enemy still faces the way it turned";
  // With the three steps above this makes about 2.05 s, just past the shock. The pose is then
  // compared for equality, so one that merely settles near the old place fails.
  world.StepSeconds(2.0f);
  EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::NONE) << "timeShocking = 2 s";
  EXPECT_EQ(e.transform().position(), pos);
  EXPECT_EQ(e.transform().rotation(), rot);
  EXPECT_FALSE(e.shakingHelper->enabled());

  // A burn on a shocked enemy ends the shock and its shaking at once.
  e.Shoking(0.0f, nullptr);
  world.Step(2);
  e.Burning(0.0f, nullptr);
  EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::BURNING);
  // No step lies between the burn and this check, so the pose has to be restored inside the call
  // to Burning itself.
  EXPECT_EQ(e.transform().position(), pos);
  EXPECT_FALSE(e.shakingHelper->Shaking);
}

// The dart's 60 points times a frame of 1/60 s give 1 point a frame. The hit also stays below the
// starting health of 100, so the enemy lives to be shocked.
TEST_F(EnemyBase, AShockingDartShocksForItsDamageTimesTheFrame) {
  game::Enemy& e = Ready();
  e.TakeDamage(60.0f, vec2(0.0f), nullptr, vec2(5.0f, 0.5f), BulletFeature::Shocking);
  EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::SHOKING);
  EXPECT_NEAR(e.damageShockingPerFrame, 1.0f, 1e-3f);
}

TEST_F(EnemyBase, ANormalDeathLeavesItsEffectDropsOnceAndSoundsItsDeath) {
  SceneObject& dieFx = PlainTemplate("DieFx");
  SceneObject& hitFx = PooledFx("HitFx");
  game::Enemy& e = Ready();
  e.dieFX = &dieFx;
  e.hitFX = &hitFx;
  world.Step();
  // The given point is far from the enemy at (5, 0), so the search below can tell which of the two
  // places the hit effect used.
  e.TakeDamage(150, vec2(0.0f), nullptr, vec3(100.0f));
  EXPECT_TRUE(e.isDead());
  EXPECT_EQ(e.enemyState, ENEMYSTATE::DEATH);
  EXPECT_FALSE(e.isPlaying());
  EXPECT_EQ(drops->drops, 1);
  EXPECT_EQ(sounds->Count("enemy_die"), 1);
  EXPECT_EQ(sounds->Count("enemy_hit"), 0) << "a killing hit is no hit reaction";
  EXPECT_EQ(FxCounter::made, 2) << "one hit effect from the pool, one death effect copied";
  // The hit effect gathers round the enemy, not where the attacker said.
  bool near = false;
  for (auto* fx : FindAll<FxCounter>())
    if (fx->object().name().find("HitFx") != std::string::npos)
      near = glm::distance(vec2(fx->transform().position()), vec2(5.0f, 0.0f)) < 0.5f;
  EXPECT_TRUE(near);
  e.TakeDamage(150, vec2(0.0f), nullptr, vec3(0.0f));
  EXPECT_EQ(drops->drops, 1) << "a corpse cannot die twice";
}

// Three separate things lead to an explosion: the feature of the killing bullet, the enemy's die
// behaviour and its attack type. Each case sets one of them and leaves the other two plain, so
// each is shown to be enough alone.
TEST_F(EnemyBase, ExplosiveDeathsRemoveTheEnemyAtOnceWithoutDropOrDeathSound) {
  struct Case {
    const char* what;
    DIEBEHAVIOR die;
    game::ATTACKTYPE attack;
    BulletFeature bullet;
  } cases[] = {
      {"explosive dart", DIEBEHAVIOR::NORMAL, game::ATTACKTYPE::RANGE, BulletFeature::Explosion},
      {"BLOWUP", DIEBEHAVIOR::BLOWUP, game::ATTACKTYPE::RANGE, BulletFeature::Normal},
      {"bomber", DIEBEHAVIOR::NORMAL, game::ATTACKTYPE::BOMBER, BulletFeature::Normal},
  };
  SceneObject& boom = PlainTemplate("Boom");
  for (const Case& c : cases) {
    // The count is static and would carry over from the case before. The sound count needs no
    // reset, as it must stay at zero throughout.
    FxCounter::made = 0;
    game::Enemy& e = Ready();
    e.dieBehavior = c.die;
    e.attackType = c.attack;
    e.explosionFX = {Ref<SceneObject>(&boom)};
    Ref<SceneObject> body(&e.object());
    enemytest::DropCounter* d = drops;
    e.TakeDamage(500.0f, vec2(0.0f), nullptr, vec2(5.0f, 0.0f), c.bullet);
    // The enemy is removed during the next step, so the reference is still valid here, and this
    // hit must find it already dead.
    e.TakeDamage(500.0f, vec2(0.0f), nullptr, vec2(5.0f, 0.0f), c.bullet);  // the same frame
    EXPECT_EQ(d->drops, 0) << c.what;
    EXPECT_EQ(FxCounter::made, 1) << c.what << ": one explosion, however many lethal hits";
    EXPECT_EQ(sounds->Count("enemy_die"), 0) << c.what;
    world.Step();
    EXPECT_FALSE(body) << c.what;
  }
}

TEST_F(EnemyBase, TwoLethalHitsInOneFrameDropAndSoundOnce) {
  game::Enemy& e = Ready();
  // The first 200 points kill an enemy with 100 health, and the other four hits reach the corpse
  // before a frame passes. Without a check for death they would bring five drops and five sounds.
  for (int i = 0; i < 5; ++i) e.TakeDamage(200, vec2(0.0f), nullptr, vec3(0.0f));  // a fan of power darts
  EXPECT_EQ(drops->drops, 1);
  EXPECT_EQ(sounds->Count("enemy_die"), 1);
}

TEST_F(EnemyBase, AFalloutDeathLaunchesTheBodyUpAndStopsItsCollisions) {
  game::Enemy& e = Ready();
  e.dieBehavior = DIEBEHAVIOR::FALLOUT;
  e.TakeDamage(500, vec2(0.0f), nullptr, vec3(0.0f));
  // Checked before any step, so the velocity is exactly what the death set, with no gravity taken
  // off yet.
  EXPECT_EQ(e.velocity, vec3(0.0f, 8.0f, 0.0f));
  EXPECT_FALSE(e.controller->HandlePhysic);
  EXPECT_EQ(drops->drops, 1);
}

TEST_F(EnemyBase, ADeadEnemyStaysDeadThroughRespawnGameOverAndItsChasePause) {
  HeroAt({0.0f, 0.0f});
  game::Enemy& e = Ready();
  // The kill below falls inside this 0.5 s pause, and the 0.6 s wait then runs past its end, when
  // a living enemy would start to walk.
  e.DetectPlayer(0.5f);
  EXPECT_EQ(e.enemyState, ENEMYSTATE::IDLE);
  e.TakeDamage(500, vec2(0.0f), nullptr, vec3(0.0f));
  world.StepSeconds(0.6f);
  EXPECT_EQ(e.enemyState, ENEMYSTATE::DEATH) << "the pause ending after death does not set it walking";
  e.IOnRespawn();
  e.IGameOver();
  EXPECT_EQ(e.enemyState, ENEMYSTATE::DEATH);
  EXPECT_FALSE(e.isPlaying());
  e.Burning(5.0f, nullptr);
  e.Shoking(5.0f, nullptr);
  EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::NONE);
}

TEST_F(EnemyBase, DetectionShowsTheWarningOncePausesThenWalks) {
  HeroAt({0.0f, 0.0f});
  game::Enemy& e = Ready();
  SceneObject& icon = world.Create("!", &e.object());
  e.warningIconDetectPlayer = &icon;
  e.DetectPlayer(0.5f);
  e.DetectPlayer(0.5f);
  EXPECT_TRUE(icon.activeSelf());
  EXPECT_EQ(sounds->Count("enemy_alert"), 1) << "no second warning while detected";
  // Just longer than the 0.5 s pause passed to DetectPlayer, whose end hides the icon and starts
  // the walk.
  world.StepSeconds(0.55f);
  EXPECT_FALSE(icon.activeSelf());
  EXPECT_EQ(e.enemyState, ENEMYSTATE::WALK);
  e.DismissDetectPlayer();
  EXPECT_FALSE(e.isPlayerDetected());
}

// The enemy stands at x 5 and the hero at x 0, so the rush direction is a unit vector with a
// negative x. A delay of 0 leaves no pause to wait for, and two steps are enough for the rush to
// begin.
TEST_F(EnemyBase, ARushTurnsTowardTheHeroAndIsGoneTwoSecondsLater) {
  HeroAt({0.0f, 0.0f});
  game::Enemy& e = Ready({5.0f, 0.0f});
  e.detectPlayerAct = game::DETECTPLAYER::RushIntoPlayer;
  Ref<SceneObject> body(&e.object());
  e.DetectPlayer(0.0f);
  world.Step(2);
  EXPECT_EQ(e.enemyState, ENEMYSTATE::RUSHINTOPLAYER);
  EXPECT_FALSE(e.isFacingRight());
  EXPECT_LT(e.rushIntoPlayerDirection.x, 0.0f);
  EXPECT_NEAR(glm::length(e.rushIntoPlayerDirection), 1.0f, 1e-4f);
  world.StepSeconds(2.1f);
  EXPECT_FALSE(body);
}

// The start options are set between MakeEnemy and the first step because the first frame acts on
// them. Set later, they would miss the moment when the jump gets its speed of 10 and the aiming
// enemy has its moveSpeed set to 0.
TEST_F(EnemyBase, StartBehaviours) {
  Floor();
  game::Enemy& burrow = MakeEnemy({2.0f, 0.0f});
  burrow.startBehavior = game::STARTBEHAVIOR::BURROWUP;
  game::Enemy& jump = MakeEnemy({6.0f, 0.0f});
  jump.startBehavior = game::STARTBEHAVIOR::JUMPUP;
  game::Enemy& aim = MakeEnemy({9.0f, 0.0f});
  aim.startAction = game::STARTACTION::AIMPLAYER;
  game::Enemy& eat = MakeEnemy({12.0f, 0.0f});
  eat.startBehavior = game::STARTBEHAVIOR::EATING;
  world.Step();
  EXPECT_EQ(burrow.enemyState, ENEMYSTATE::SPAWNING);
  EXPECT_FLOAT_EQ(jump.velocity.y, 10.0f);
  EXPECT_EQ(jump.enemyState, ENEMYSTATE::WALK);
  EXPECT_FLOAT_EQ(aim.moveSpeed, 0.0f);
  EXPECT_TRUE(aim.allowLookAtPlayer());
  EXPECT_EQ(eat.enemyState, ENEMYSTATE::EATING);
  world.StepSeconds(1.05f);
  EXPECT_EQ(burrow.enemyState, ENEMYSTATE::WALK) << "spawning ends after spawnDelay";

  // An eating enemy keeps eating while the level is not playing.
  gm->State = game::GameState::Dead;
  // The request is dropped because State is not Playing. The same call with the same argument
  // succeeds further down, once State is back.
  eat.SetEnemyState(ENEMYSTATE::WALK);
  EXPECT_EQ(eat.enemyState, ENEMYSTATE::EATING);
  eat.IGameOver();
  EXPECT_EQ(eat.enemyState, ENEMYSTATE::EATING);
  gm->State = game::GameState::Playing;
  eat.SetEnemyState(ENEMYSTATE::WALK);
  EXPECT_EQ(eat.enemyState, ENEMYSTATE::WALK);
}

// An enemy with the default playerDieBehavior stops in IDLE at game over, while one set to EATING
// goes on walking. Respawning sets the stopped enemy walking again and makes it forget the hero.
TEST_F(EnemyBase, GameOverAndRespawn) {
  HeroAt({0.0f, 0.0f});
  game::Enemy& idle = Ready({3.0f, 0.0f});
  game::Enemy& walk = MakeEnemy({6.0f, 0.0f});
  walk.playerDieBehavior = game::PLAYERDIEBEHAVIOR::EATING;
  // Ready has stepped for the first enemy alone, so the second still needs its own first frame.
  world.Step();
  idle.DetectPlayer(0.0f);
  idle.IGameOver();
  walk.IGameOver();
  EXPECT_EQ(idle.enemyState, ENEMYSTATE::IDLE);
  EXPECT_EQ(walk.enemyState, ENEMYSTATE::WALK);
  EXPECT_FALSE(idle.isPlaying());
  idle.IOnRespawn();
  EXPECT_TRUE(idle.isPlaying());
  EXPECT_EQ(idle.enemyState, ENEMYSTATE::WALK);
  EXPECT_FALSE(idle.isPlayerDetected());
}

TEST_F(EnemyBase, AWaterEnemyFindsTheTopOfItsZoneOrSaysItIsOutsideOne) {
  Floor();
  // The zone reaches from y 0 to y 4, and the limit expected for the fish lies 1 below that top.
  // It spans x 0 to 10, so the second fish at x 20 is outside, is reported by name and keeps a
  // limit of 0.
  BoxCollider& water = Solid({5.0f, 2.0f}, {10.0f, 4.0f}, "Water");
  water.SetIsTrigger(true);
  game::Enemy& fish = MakeEnemy({5.0f, 1.0f}, "Fish");
  fish.enemyType = game::ENEMYTYPE::INWATER;
  fish.waterLayer = LayerMask::Of(L("Water"));
  game::Enemy& lost = MakeEnemy({20.0f, 1.0f}, "Lost Fish");
  lost.enemyType = game::ENEMYTYPE::INWATER;
  lost.waterLayer = LayerMask::Of(L("Water"));
  world.Step();
  EXPECT_NEAR(fish.waterLimitUp, 3.0f, 1e-4f);
  EXPECT_TRUE(world.logs().Contains("YOU NEED PLACE THIS: Lost Fish TO A WATER ZONE"));
  EXPECT_FLOAT_EQ(lost.waterLimitUp, 0.0f);
}

TEST_F(EnemyBase, MissingTemplatesAreReportedOnceAndTheEnemiesGoOn) {
  // No health-bar resource at all, and a hit effect the pool does not hold.
  AssetFiles::SetRoot(SB_TEST_DATA_DIR "/no-such-folder");
  // Emptied as well, since templates loaded earlier could otherwise still be found after the root
  // has changed.
  Resources::Clear();
  SceneObject& stray = PlainTemplate("StrayFx");
  // Fills the pool with a different effect, so that looking up StrayFx fails although the pool has
  // something in it.
  PooledFx("OtherFx");
  Floor();
  game::Enemy& a = MakeEnemy({2.0f, 0.0f});
  game::Enemy& b = MakeEnemy({6.0f, 0.0f});
  a.hitFX = &stray;
  b.hitFX = &stray;
  world.Step();
  EXPECT_EQ(a.healthBar.get(), nullptr);
  // Two enemies ask for the same missing effect ten times in all. A single log entry shows that
  // the report is remembered across enemies and not by each one for itself.
  for (int i = 0; i < 5; ++i) {
    a.TakeDamage(1, vec2(0.0f), nullptr, vec3(0.0f));
    b.TakeDamage(1, vec2(0.0f), nullptr, vec3(0.0f));
    world.Step();
  }
  EXPECT_EQ(a.currentHealth, 95);
  EXPECT_EQ(world.logs().Count("health bar"), 1);
  EXPECT_EQ(world.logs().Count("StrayFx"), 1);
  // The asset root and loaded resources outlive this test, so both are put back for the ones that
  // follow. The checks above are EXPECT, which carries on after a failure, so this is still
  // reached.
  AssetFiles::ResetRoot();
  Resources::Clear();
}

}  // namespace
}  // namespace enemybase
