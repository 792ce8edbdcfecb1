// The simple walker and the turret: its weapons and their rate, its own health and stun, blocks
// that crush it, its spawns, its grenades thrown along its facing and the ways it dies.
#include "EnemyScene.h"
#include "enemies/ArrowProjectile.h"
#include "enemies/EnemyGrounded.h"
#include "enemies/SimpleProjectile.h"
#include "enemies/SmartProjectileAttack.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"

namespace simplewalker {
namespace {

using namespace engine;
using enemytest::FxCounter;
using game::EnemyGrounded;
using game::Player;
using game::WeaponsType;
using herotest::L;

// A level block as far as the walker can tell: a component registered under that name.
class FakeBlock : public Component {};

// Builds walkers and bullet templates for the tests below. Both helpers return objects that have
// not run a frame yet, so a test can still set weapons, effects and rates before its first
// world.Step().
class SimpleWalker : public enemytest::EnemyScene {
 protected:
  // Feet is the bottom middle of the walker: the box is 1.0 high and shifted up by 0.5, so it
  // spans from feet.y to feet.y + 1.0. A speed of 0 makes a turret. The probe reaches 5 units, so
  // a hero at x = -3 is within reach of a walker at 0 and one at -20 is not.
  EnemyGrounded& Grounded(vec2 feet, WeaponsType weapon = WeaponsType::None, float speed = 3.0f) {
    SceneObject& o = world.Create("Grounded");
    o.SetLayer(L("Enemy"));
    o.transform().SetPosition(vec3(feet, 0.0f));
    auto& box = o.Add<BoxCollider>();
    box.SetSize({0.8f, 1.0f});
    box.SetOffset({0.0f, 0.5f});
    box.SetIsTrigger(true);
    o.Add<game::Controller2D>().collisionMask = LayerMask::Of(L("Ground"));
    auto& probe = o.Add<game::CheckTargetHelper>();
    probe.targetLayer = LayerMask::Of(L("Player"));
    probe.detectDistance = 5.0f;
    probe.width = 1.0f;
    probe.numberLineCheck = 2;
    // One child serves as all four points. Because it hangs on the walker at local x 0.5, turning
    // the walker 180 degrees about y moves it to x -0.5, so shots and throws start on the side it
    // faces.
    SceneObject& muzzle = world.Create("Muzzle", &o);
    muzzle.transform().SetLocalPosition({0.5f, 0.5f, 0.0f});
    // Each call points drops at the new walker's counter, so a test that builds several walkers
    // reads the last one's drops.
    drops = &o.Add<enemytest::DropCounter>();
    auto& e = o.Add<EnemyGrounded>();
    e.attackType = weapon;
    e.moveSpeed = speed;
    e.rangePoint = &muzzle;
    e.throwPosition = &muzzle;
    e.spawnPoint = &muzzle;
    e.meleePoint = &muzzle;
    e.hurtSound = Sound("grounded_hurt");
    e.deadSound = Sound("grounded_dead");
    return e;
  }
  // The shots collide with Ground alone, so the hero in their way does not end them, and a life of
  // 10 s outlasts the 5.5 s turret test. The pool is made once, and each call adds 8 copies to it.
  SceneObject& BulletTemplate() {
    SceneObject& t = world.runtime().CreateTemplate("Shot");
    auto& p = t.Add<game::SimpleProjectile>();
    p.LayerCollision = LayerMask::Of(L("Ground"));
    p.timeToLive = 10.0f;
    if (!pool) pool = &world.Create("Pool").Add<game::SpawnSystemHelper>();
    pool->spawns.push_back({&t, 8});
    return t;
  }
};

TEST_F(SimpleWalker, ATurretStandsAndFiresEveryTwoSecondsWhileItSeesTheHero) {
  Floor();
  HeroAt({-3.0f, 0.0f});
  SceneObject& shot = BulletTemplate();
  EnemyGrounded& turret = Grounded({0.0f, 0.0f}, WeaponsType::Fire, 0.0f);
  turret.rangeprojectile = &shot;
  turret.soundRangAttack = Sound("turret_shot");
  turret.transform().SetRotation(math::Euler(0.0f, 180.0f, 0.0f));  // facing the hero
  world.Step();
  int fired = 0;
  float firstAt = -1.0f;
  // The counter rises when an attack resets it, so a rise between two frames counts as one attack.
  // With an attack every 2 s, 5.5 s cover the ones at 2 s and 4 s, and the third, at 6 s, falls
  // outside.
  for (int i = 0; i < 330; ++i) {  // 5.5 s
    const float before = turret.attackRateCounter;
    world.Step();
    if (turret.attackRateCounter > before) {
      ++fired;
      if (firstAt < 0.0f) firstAt = static_cast<float>(i) / 60.0f;
      turret.AnimFire();  // the shooting animation's event
    }
  }
  EXPECT_EQ(fired, 2) << "at 2 s and 4 s";
  EXPECT_GE(firstAt, 1.95f) << "no attack in the first attackRate seconds";
  EXPECT_EQ(sounds->Count("turret_shot"), 2);
  EXPECT_NEAR(turret.transform().position().x, 0.0f, 1e-4f) << "a turret never moves";
  for (auto* s : FindAll<game::SimpleProjectile>())
    EXPECT_LT(s->transform().right().x, -0.99f) << "shots fly its way";
}

TEST_F(SimpleWalker, HealthStunAndTheBlockThatCrushesIt) {
  // The walker starts with 50 health: 50 damage kills it, 20 leaves 30, which fills the bar to 30
  // / 50 = 0.6.
  struct Case {
    int damage;
    bool dies;
    float left;
  } cases[] = {{50, true, 0.0f}, {20, false, 30.0f}};
  Floor();
  HeroAt({-20.0f, 0.0f});
  for (const Case& c : cases) {
    EnemyGrounded& e = Grounded({5.0f, 0.0f});
    world.Step();
    e.TakeDamage(c.damage, vec2(0.0f), nullptr, vec3(0.0f));
    EXPECT_EQ(e.isDead(), c.dies) << c.damage;
    if (!c.dies) {
      EXPECT_FLOAT_EQ(e.currentHealth, c.left);
      EXPECT_TRUE(e.isSocking());
      EXPECT_NEAR(e.healthBar->Fill(), 0.6f, 1e-4f);
      world.StepSeconds(0.52f);
      EXPECT_FALSE(e.isSocking());
      // A block landing on it kills it whatever its health.
      Types::Register<FakeBlock>("Block");
      SceneObject& block = world.Create("Block");
      block.Add<FakeBlock>();
      // One point of damage would leave 29 of the 30 health, so the death can come from the block
      // alone.
      e.TakeDamage(1, vec2(0.0f), &block, vec3(0.0f));
      EXPECT_TRUE(e.isDead());
    }
    EXPECT_EQ(drops->drops, 1);
    // The sound recording runs on through both cases, so the second death makes the count 2, while
    // drops starts again at 0 with each new walker.
    EXPECT_EQ(sounds->Count("grounded_dead"), c.dies ? 1 : 2);
    e.TakeDamage(100, vec2(0.0f), nullptr, vec3(0.0f));
    EXPECT_EQ(drops->drops, 1) << "dead once";
  }
}

TEST_F(SimpleWalker, TheDeathsGoTheirWays) {
  Floor();
  HeroAt({-20.0f, 0.0f});
  SceneObject& blast = PooledFx("Blast");
  EnemyGrounded& blown = Grounded({0.0f, 0.0f});
  blown.dieBehavior = game::DIEBEHAVIOR::BLOWUP;
  blown.DestroyEffect = &blast;
  EnemyGrounded& faller = Grounded({5.0f, 0.0f});
  faller.dieBehavior = game::DIEBEHAVIOR::FALLOUT;
  EnemyGrounded& plain = Grounded({10.0f, 0.0f});
  world.Step();
  Ref<SceneObject> b(&blown.object()), f(&faller.object()), p(&plain.object());
  blown.TakeDamage(100, vec2(0.0f), nullptr, vec3(0.0f));
  faller.TakeDamage(100, vec2(0.0f), nullptr, vec3(0.0f));
  plain.TakeDamage(100, vec2(0.0f), nullptr, vec3(0.0f));
  EXPECT_FLOAT_EQ(faller.velocity.y, 8.0f);
  world.Step();
  EXPECT_FALSE(b) << "blown up at once";
  EXPECT_EQ(FxCounter::made, 1);
  world.StepSeconds(0.2f);
  EXPECT_GT(faller.transform().position().y, 0.5f) << "launched up";
  // One frame, 0.2 s and 0.85 s add up to about 1.07 s, just past the 1 s after which the other
  // two are removed.
  world.StepSeconds(0.85f);
  EXPECT_FALSE(f);
  EXPECT_FALSE(p) << "removed after 1 s";
}

TEST_F(SimpleWalker, AShotWhoseOwnerIsGoneShowsItsHurtEffectAtTheEnemy) {
  Floor();
  HeroAt({-20.0f, 0.0f});
  SceneObject& hurt = PooledFx("Hurt");
  EnemyGrounded& e = Grounded({5.0f, 0.0f});
  e.health = 100.0f;
  e.HurtEffect = &hurt;
  world.Step();
  // The hit comes in the same frame as Destroy, before the next step. The owner stood at x = -40
  // and the enemy at 5, so an effect placed by the owner would miss by 45 units.
  SceneObject& gone = world.Create("Gone");
  gone.transform().SetPosition({-40.0f, 0.0f, 0.0f});
  world.runtime().Destroy(gone);
  e.TakeDamage(10, vec2(0.0f), &gone, vec3(0.0f));
  for (auto* fx : FindAll<FxCounter>())
    EXPECT_NEAR(fx->transform().position().x, 5.0f, 1e-3f) << "at the enemy, not where the owner was";
  EXPECT_EQ(FxCounter::made, 2);
  world.Step();
}

TEST_F(SimpleWalker, ASpawnerKeepsAtMostThreeAndAGoneSpawnFreesASlot) {
  Floor();
  HeroAt({-3.0f, 0.0f});
  SceneObject& minion = PlainTemplate("Minion");
  EnemyGrounded& e = Grounded({0.0f, 0.0f}, WeaponsType::Spawn, 0.0f);
  e.spawnObj = &minion;
  e.attackRate = 0.1f;
  e.attackOnStart = true;
  world.Step();
  // 120 frames are 2 s, time for far more than three attacks at a rate of 0.1 s, so the list stops
  // at 3 because of the limit and not for lack of tries.
  for (int i = 0; i < 120; ++i) {
    const float before = e.attackRateCounter;
    world.Step();
    if (e.attackRateCounter > before) e.AnimSpawn();  // the spawning animation's event
  }
  EXPECT_EQ(e.activeSpawnedObj.size(), 3u);
  // The middle entry goes, so the slot is freed from inside the list and not just from its end.
  world.runtime().Destroy(*e.activeSpawnedObj[1]);
  world.Step(2);
  EXPECT_EQ(e.SpawnObject(), true) << "the gone spawn's slot was freed on the last evaluation";
}

TEST_F(SimpleWalker, GrenadesFollowTheFacingAndATurretLooksForItsLedgeWhereItFaces) {
  Floor();
  HeroAt({-3.0f, 0.0f});
  SceneObject& grenade = world.runtime().CreateTemplate("Grenade");
  grenade.Add<RigidBody>();
  grenade.Add<CircleCollider>().SetRadius(0.1f);
  EnemyGrounded& e = Grounded({0.0f, 0.0f}, WeaponsType::Throw, 0.0f);
  e._Grenade = &grenade;
  e.transform().SetRotation(math::Euler(0.0f, 180.0f, 0.0f));
  world.Step();
  e.ThrowGrenade();
  world.Step();
  int thrown = 0;
  for (auto* body : FindAll<RigidBody>())
    if (body->object().name().find("Grenade") != std::string::npos) {
      ++thrown;
      EXPECT_LT(body->velocity().x, 0.0f) << "lobbed toward the side it faces";
      EXPECT_GT(body->velocity().y, 0.0f);
    }
  EXPECT_EQ(thrown, 1);

  // A turret at a ledge on its facing side turns; with ground ahead it stays.
  Solid({40.0f, -1.0f}, {4.0f, 2.0f});  // ground from 38 to 42, past the floor's end
  // Both turrets face right and stand 0.2 from an edge of this ground. For edge the drop at 42 is
  // ahead, for safe the drop at 38 is behind, so the facing decides.
  EnemyGrounded& edge = Grounded({41.8f, 0.0f}, WeaponsType::None, 0.0f);
  EnemyGrounded& safe = Grounded({38.2f, 0.0f}, WeaponsType::None, 0.0f);
  world.StepSeconds(1.0f);
  EXPECT_FALSE(edge.isFacingRight()) << "turned from the drop in front of it";
  EXPECT_TRUE(safe.isFacingRight()) << "ground ahead; the drop behind it does not count";
}

TEST_F(SimpleWalker, AMissingProjectileOrGrenadeIsSaidOnce) {
  Floor();
  HeroAt({-3.0f, 0.0f});
  EnemyGrounded& e = Grounded({0.0f, 0.0f}, WeaponsType::Fire, 0.0f);
  e.object().SetName("Gunner");
  world.Step();
  for (int i = 0; i < 4; ++i) {
    e.AnimFire();
    e.ThrowGrenade();
  }
  EXPECT_EQ(world.logs().Count("Gunner shoots without a projectile template"), 1);
  EXPECT_EQ(world.logs().Count("Gunner throws without a grenade template"), 1);
}

}  // namespace
}  // namespace simplewalker

namespace simplewalker {
namespace {

TEST_F(SimpleWalker, ArtilleryWalkerFiresItsCannonAtTheHeroItSeesAtTheCannonsRate) {
  Floor();
  HeroAt({-4.0f, 0.0f});
  SceneObject& ball = world.runtime().CreateTemplate("Cannonball");
  ball.Add<RigidBody>();
  ball.Add<game::ArrowProjectile>();
  EnemyGrounded& e = Grounded({0.0f, 0.0f}, WeaponsType::FireProjectileObj, 0.0f);
  e.transform().SetRotation(math::Euler(0.0f, 180.0f, 0.0f));  // facing the hero
  e.attackRate = 0.2f;  // the walker's own first wait; the cannon keeps its rate
  auto& cannon = e.object().Add<game::SmartProjectileAttack>();
  cannon.arrow = &ball;
  cannon.shootingTarget = game::ShootingTarget::DetectedTarget;
  cannon.shootRate = 1.5f;
  auto balls = [&] {
    int n = 0;
    for (auto* a : FindAll<game::ArrowProjectile>())
      if (!a->object().IsDestroyed()) ++n;
    return n;
  };
  world.Step();
  // The first wait of 0.2 s is 12 frames, well within the limit of 30. No animation event is
  // called here: the walker sets off the cannon by itself.
  ASSERT_TRUE(world.StepUntil([&] { return balls() > 0; }, 30)) << "it shoots once its first wait is over";
  game::ArrowProjectile* first = FindAll<game::ArrowProjectile>()[0];
  EXPECT_FALSE(cannon.isTargetRight);
  const float x0 = first->transform().position().x;
  world.StepSeconds(0.3f);
  EXPECT_LT(first->transform().position().x, x0) << "towards the hero on its left";
  // 0.3 + 0.9 = 1.2 s after the first ball the cannon's 1.5 s are not over, though the walker's
  // own 0.2 s have passed several times. Another 0.6 s makes 1.8 s: past the second shot, short of
  // a third at 3 s.
  world.StepSeconds(0.9f);
  EXPECT_EQ(balls(), 1) << "reloading";
  world.StepSeconds(0.6f);
  EXPECT_EQ(balls(), 2);
}

TEST_F(SimpleWalker, ArtilleryWalkerWithoutItsCannonSaysSoOnce) {
  Floor();
  HeroAt({-4.0f, 0.0f});
  EnemyGrounded& e = Grounded({0.0f, 0.0f}, WeaponsType::FireProjectileObj, 0.0f);
  e.transform().SetRotation(math::Euler(0.0f, 180.0f, 0.0f));
  e.attackRate = 0.2f;
  world.StepSeconds(2.0f);
  EXPECT_EQ(world.logs().Count("Grounded fires artillery without its SmartProjectileAttack"), 1);
  EXPECT_TRUE(FindAll<game::ArrowProjectile>().empty());
}

}  // namespace
}  // namespace simplewalker
