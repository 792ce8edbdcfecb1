// The first boss: its health and the screen-wide bar, the hits it ignores, its rotation of
// special attacks, its deaths, and each special attack with the objects it throws.
#include <cmath>
#include <limits>
#include <numbers>

#include "EnemyScene.h"
#include "core/IBossHealthbar.h"
#include "core/IScreenFade.h"
#include "core/RemoteConfigManager.h"
#include "enemies/BOSS_1.h"
#include "enemies/Boss1AttackOrder.h"
#include "enemies/Boss_SuperAttackFlame.h"
#include "enemies/ChasingStone.h"
#include "enemies/SimpleProjectile.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/AfterimageTrail.h"
#include "player/TornadoBullet.h"

namespace bosstest {
namespace {

using namespace engine;
using game::Attacks;
using game::BOSS_1;
using game::Player;
using herotest::L;

// Stands in for the HUD's boss bar: keeps what it was told.
class FakeBar : public Component, public game::IBossHealthbar {
 public:
  // The bar makes itself the Current one on creation, so it has to exist before the boss is
  // started. The tests call Bar() before Boss() for that reason.
  void OnCreate() override { Current = this; }
  void Init(std::shared_ptr<Sprite>, int full) override {
    // The full mark is stored first because UpdateHealth divides by it.
    max = full;
    UpdateHealth(full);
  }
  void UpdateHealth(int current) override {
    shown = Fraction(current, static_cast<float>(max));
    visible = shown > 0.0f;
  }
  int max = 0;
  // The starting -1 cannot come from a health fraction between 0 and 1, so a bar that was never
  // told anything stands out in a failed check.
  float shown = -1.0f;
  bool visible = false;
};

// Stands in for the full-screen fade: keeps when and how it was asked.
class FakeFade : public Component, public game::IScreenFade {
 public:
  void Show(float timer, Color c) override {
    showAt = Time::time();
    showFor = timer;
    color = c;
  }
  void Hide(float timer) override {
    hideAt = Time::time();
    hideFor = timer;
  }
  // A time of -1 means the fade was never asked for.
  double showAt = -1, hideAt = -1;
  float showFor = 0, hideFor = 0;
  Color color;
};

class BossScene : public enemytest::EnemyScene {
 protected:
  void SetUp() override {
    EnemyScene::SetUp();
    // A fixed seed makes the boss's random choices the same on each run.
    Random::Seed(7);
  }

  // The config object is made on the first call and reused after that, so a loop over several
  // multipliers changes one value. Set it before building the boss, whose starting health depends
  // on it.
  void Multiplier(float m) {
    if (!remote) remote = &world.Create("Remote").Add<game::RemoteConfigManager>();
    remote->jsnData.EnemiesHealth_Multiplier = m;
  }
  game::RemoteConfigManager* remote = nullptr;

  FakeBar& Bar() { return world.Create("BossBar").Add<FakeBar>(); }

  // A boss with its feet at `feet`, facing right, whose probe covers a wide box round it; its
  // rotation (when given slots) sits on the same object.
  BOSS_1& Boss(vec2 feet, std::vector<game::AttackOrder> slots = {}, const char* name = "Boss") {
    // The boss is put together by hand from the parts it works with. The hitbox is a trigger, and
    // standing on the floor is left to Controller2D, whose mask holds the Ground layer.
    SceneObject& o = world.Create(name);
    o.SetLayer(L("Enemy"));
    o.transform().SetPosition(vec3(feet, 0.0f));
    auto& box = o.Add<BoxCollider>();
    box.SetSize({1.6f, 2.4f});
    box.SetOffset({0.0f, 1.2f});
    box.SetIsTrigger(true);
    auto& c = o.Add<game::Controller2D>();
    c.collisionMask = LayerMask::Of(L("Ground"));
    auto& probe = o.Add<game::CheckTargetHelper>();
    probe.checkTargetType = game::CheckTargetType::Box;
    probe.targetLayer = LayerMask::Of(L("Player"));
    // At 30 units wide the probe sees a hero on either side, which the tests with the hero behind
    // the boss need.
    probe.size = {30.0f, 8.0f};
    body = &o.Add<SpriteRenderer>();
    // The fist, centre and hand are children of the boss, so their world positions follow it as it
    // moves.
    SceneObject& fist = world.Create("MeleePoint", &o);
    fist.transform().SetLocalPosition({1.0f, 1.0f, 0.0f});
    SceneObject& centre = world.Create("Center", &o);
    centre.transform().SetLocalPosition({0.0f, 1.2f, 0.0f});
    SceneObject& hand = world.Create("Hand", &o);
    hand.transform().SetLocalPosition({0.8f, 1.5f, 0.0f});
    o.Add<AfterimageTrail>();
    BOSS_1& b = o.Add<BOSS_1>();
    b.MeleePoint = &fist;
    b.centerPoint = &centre;
    b.BA_startPoint = &hand;
    b.attackPoint = &hand;
    b.characterImage = body;
    // A material of its own lets the blink test recognise the white phase by comparing pointers.
    b.whiteMaterial = std::make_shared<Material>();
    b.whiteMaterial->flash = 1.0f;
    b.showupSound = Sound("boss_showup");
    b.hurtSound = Sound("boss_hurt");
    b.deadSound = Sound("boss_dead");
    b.attackSound = Sound("boss_punch");
    b.throwSound = Sound("boss_throw");
    b.speedAttackSound = Sound("boss_rush");
    b.superAttackSound = Sound("boss_flames");
    b.soundBPrepareFA = Sound("boss_row");
    b.TA_sound = Sound("boss_tornado");
    b.BA_soundBegin = Sound("boss_boomerang");
    b.dieExplosionSound = Sound("boss_boom");
    b.layerGround = LayerMask::Of(L("Ground"));
    // Without slots the boss gets no rotation, so no special attack starts by itself and a test
    // can call the one it wants.
    if (!slots.empty()) {
      auto& order = o.Add<game::Boss1AttackOrder>();
      order.attackOrders = std::move(slots);
    }
    return b;
  }

  // Floor, hero and boss; the boss has had its first frame and is started.
  BOSS_1& Fight(vec2 heroFeet = {-3.0f, 0.0f}, std::vector<game::AttackOrder> slots = {}) {
    // The step between building the boss and Play gives its components their first frame. Fields
    // that are read in that frame must be set before it, so tests that need this call Boss()
    // themselves.
    Floor();
    HeroAt(heroFeet);
    BOSS_1& b = Boss({3.0f, 0.0f}, std::move(slots));
    world.Step();
    b.Play();
    return b;
  }

  static game::AttackOrder Slot(std::vector<Attacks> list, float delay = 0.5f) {
    game::AttackOrder o;
    // Equal bounds turn the random pause into a fixed one, which lets the rotation tests check
    // exact times.
    o.delayMin = o.delayMax = delay;
    o.attackRandomList = std::move(list);
    return o;
  }

  int HeroHealth() const { return hero->Health(); }
  SpriteRenderer* body = nullptr;
};

// ---------------------------------------------------------------- health and the bar

TEST_F(BossScene, StartHealthAndTheBarFollowTheMultiplier) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    // The base health is 500, so 1.5 gives 750 and a hit of 30 leaves 720. At 0.5 a hit of 250
    // takes exactly everything. Zero and negative multipliers are held at 1 health, and NaN or
    // infinity falls back to the plain 500.
    float multiplier;
    int damage;
    int health;      // after the hit
    float fraction;  // shown on the bar
    bool barShown;
  } cases[] = {
      {1.5f, 30, 720, 720.0f / 750.0f, true},  // the full mark is the health the boss really has
      {1.0f, 30, 470, 470.0f / 500.0f, true},
      {0.5f, 250, 0, 0.0f, false},  // dies: the bar goes
      {0.0f, 0, 1, 1.0f, true},     // no multiplier still leaves a boss to fight
      {-2.0f, 0, 1, 1.0f, true},
      {nan, 0, 500, 1.0f, true},
      {inf, 0, 500, 1.0f, true},
  };
  Floor();
  HeroAt({-6.0f, 0.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiplier);
    Multiplier(c.multiplier);
    FakeBar& bar = Bar();
    BOSS_1& b = Boss({3.0f, 0.0f});
    world.Step();
    b.Play();
    EXPECT_EQ(bar.max, b.MaxHealth()) << "the full mark is the health the boss really has";
    EXPECT_TRUE(bar.visible);
    EXPECT_FLOAT_EQ(bar.shown, 1.0f);
    if (c.damage > 0) b.TakeDamage(c.damage, {}, nullptr, {});
    EXPECT_EQ(b.currentHealth, c.health);
    EXPECT_NEAR(bar.shown, c.fraction, 1e-5f);
    EXPECT_EQ(bar.visible, c.barShown);
    // Boss and bar both go before the next case, and the step lets their removal finish. Otherwise
    // the next multiplier would be checked with an old pair still in the scene.
    engine::Destroy(b.object());
    engine::Destroy(bar.object());
    world.Step();
  }
}

TEST_F(BossScene, WithoutABarTheFightStartsAndAWarningIsLogged) {
  BOSS_1& b = Fight();
  EXPECT_TRUE(world.logs().Contains("No BossHealthbar")) << "told once";
  b.TakeDamage(30, {}, nullptr, {});
  EXPECT_EQ(b.currentHealth, 470);
  // 1.2 s is just past the boss's one second show-up, after which it starts to move.
  world.StepSeconds(1.2f);
  EXPECT_TRUE(b.moving);
}

TEST_F(BossScene, HitsAreIgnoredBeforePlayAndWhileTeleportingOrWindingUpADive) {
  Floor();
  HeroAt({-3.0f, 0.0f});
  BOSS_1& b = Boss({3.0f, 0.0f});
  world.Step();
  b.TakeDamage(100, {}, nullptr, {});
  EXPECT_EQ(b.currentHealth, 500) << "before Play";
  b.Play();
  // The two flags are forced by hand through member pointers, without running the attacks that
  // normally set them. Each is cleared again so that the later hits count.
  for (bool BOSS_1::*flag : {&BOSS_1::disapearing, &BOSS_1::isFlyingAttackPrepare}) {
    b.*flag = true;
    b.TakeDamage(100, {}, nullptr, {});
    EXPECT_EQ(b.currentHealth, 500);
    b.*flag = false;
  }
  b.TakeDamage(499, {}, nullptr, {});
  EXPECT_EQ(b.currentHealth, 1);
  EXPECT_FALSE(b.isDead) << "one left lives";
  b.TakeDamage(1, {}, nullptr, {});
  EXPECT_TRUE(b.isDead) << "exactly 0 kills";
  b.TakeDamage(100, {}, nullptr, {});
  EXPECT_EQ(b.currentHealth, 0) << "after death";
}

TEST_F(BossScene, AHitBlinksWhiteThreeTimesAndEndsOnItsOwnMaterial) {
  BOSS_1& b = Fight();
  b.TakeDamage(10, {}, nullptr, {});
  EXPECT_EQ(sounds->Count("boss_hurt"), 1);
  int flashes = 0;
  bool wasWhite = false;
  // The loop covers 180 frames, or 3 s, and counts changes from the normal material to white. A
  // flash that lasts several frames is therefore counted once.
  for (int i = 0; i < 180; ++i) {
    const bool white = body->material == b.whiteMaterial;
    if (white && !wasWhite) ++flashes;
    wasWhite = white;
    world.Step();
  }
  EXPECT_EQ(flashes, 3);
  EXPECT_EQ(body->material, b.objMat);
  EXPECT_FALSE(b.isBlinking);
}

// ---------------------------------------------------------------- seeing and walking

TEST_F(BossScene, SeesAHeroOnEitherSideAndTurnsToHim) {
  BOSS_1& b = Fight({-3.0f, 0.0f});
  ASSERT_TRUE(b.isFacingRight());
  // The boss does not turn during its one second show-up, so the check comes shortly after it.
  world.StepSeconds(1.3f);
  EXPECT_TRUE(b.isPlayerInRange) << "the hero behind it is seen";
  EXPECT_FALSE(b.isFacingRight());
  const float x0 = b.transform().position().x;
  world.StepSeconds(0.5f);
  EXPECT_LT(b.transform().position().x, x0 - 0.2f) << "walks to him";
}

TEST_F(BossScene, AutoPunchHurtsAHeroInTheFistZone) {
  BOSS_1& b = Fight({4.0f, 0.0f});
  // The fist is one unit in front of the boss, at x = 4, which is where the hero stands. That puts
  // him well inside a 0.8 zone.
  b.meleeDamageZone = 0.8f;
  const int before = HeroHealth();
  ASSERT_TRUE(world.StepUntil([&] { return b.isMeleeAttacking; }, 300)) << "once the punch rate allows";
  // No animation plays here, so the test makes the call that the punch animation would make. Being
  // in the punch state does not hurt the hero by itself.
  b.AnimMeleeAttack();  // the punch's hit frame
  EXPECT_EQ(HeroHealth(), before - b.givePlayerDamage);
  EXPECT_EQ(sounds->Count("boss_punch"), 1);
  world.StepSeconds(1.05f);
  EXPECT_FALSE(b.isMeleeAttacking);
}

TEST_F(BossScene, ABossKilledInTheAirFallsToTheGround) {
  Floor();
  HeroAt({-6.0f, 0.0f});
  BOSS_1& b = Boss({3.0f, 4.0f});
  // This avoids the finishing death with its explosions, so what is left to watch is the fall.
  b.deadBehavior = game::DEAD_BEHAIVIOR::None;
  world.Step();
  b.Play();
  // The flag keeps the boss from falling while alive. Death has to clear it, or the body would
  // stay at y = 4.
  b.isFlyingAttack = true;  // hanging in the air
  world.StepSeconds(0.3f);
  b.TakeDamage(1000, {}, nullptr, {});
  ASSERT_TRUE(b.isDead);
  world.StepSeconds(2.0f);
  EXPECT_NEAR(b.transform().position().y, 0.0f, 0.05f);
}

// ---------------------------------------------------------------- deaths

TEST_F(BossScene, AFinishingDeathExplodesSevenTimesUnderAWhiteFlashThenFinishes) {
  SceneObject& fx = PlainTemplate("Boom");
  FakeFade& flash = world.Create("Flash").Add<FakeFade>();
  BOSS_1& b = Fight();
  b.dieExplosionFX = &fx;
  world.StepSeconds(1.2f);
  const double diedAt = Time::time();
  b.TakeDamage(1000, {}, nullptr, {});
  ASSERT_TRUE(b.isDead);
  EXPECT_EQ(gm->MissionStarCollected, 3);
  // Times count from the death. The blasts come at 1.0, 1.5, 2.0, 2.5, 3.0, 3.5 and 4.0 s, so 2.45
  // s sees three, 2.6 s four and 4.45 s all seven.
  struct Mark {
    float at;
    int explosions;
  } marks[] = {{0.95f, 0}, {1.05f, 1}, {2.45f, 3}, {2.6f, 4}, {4.45f, 7}, {4.6f, 7}};
  float t = 0.0f;
  for (const Mark& m : marks) {
    // The marks are absolute times, so only the difference from the previous mark is stepped.
    world.StepSeconds(m.at - t);
    t = m.at;
    EXPECT_EQ(enemytest::FxCounter::made, m.explosions) << m.at;
  }
  // 1 s, three explosions half a second apart, then the white fade over 2 s; four more, then
  // the fade goes over 1 s and the level finishes.
  EXPECT_NEAR(flash.showAt - diedAt, 2.5, 0.03);
  EXPECT_FLOAT_EQ(flash.showFor, 2.0f);
  EXPECT_EQ(flash.color, Color::White());
  EXPECT_NEAR(flash.hideAt - diedAt, 4.5, 0.03);
  EXPECT_FLOAT_EQ(flash.hideFor, 1.0f);
  EXPECT_EQ(sounds->Count("boss_boom"), 7);
  // This is read 4.6 s after the death, 0.1 s after the fade began to go, so the level finishes
  // without waiting out that last second.
  EXPECT_EQ(gm->State, game::GameState::Finish);
  EXPECT_FALSE(b.object().activeSelf());
}

TEST_F(BossScene, AnOrdinaryDeathDropsItsItemAndLeavesItsEffectTwoSecondsLater) {
  SceneObject& fx = PlainTemplate("Smoke");
  BOSS_1& b = Fight();
  b.deadBehavior = game::DEAD_BEHAIVIOR::None;
  b.deadFX = &fx;
  b.TakeDamage(1000, {}, nullptr, {});
  EXPECT_EQ(sounds->Count("boss_dead"), 1);
  // The checks at 1.9 s and 2.1 s bracket the two second delay of the effect.
  world.StepSeconds(1.9f);
  EXPECT_EQ(enemytest::FxCounter::made, 0);
  world.StepSeconds(0.2f);
  EXPECT_EQ(enemytest::FxCounter::made, 1);
  EXPECT_TRUE(b.object().activeSelf());
  EXPECT_NE(gm->State, game::GameState::Finish);
  // The body stays in the scene, so its colliders have to be off or it could still be touched.
  for (auto* c : b.object().GetAll<BoxCollider>()) EXPECT_FALSE(c->enabled());
}

TEST_F(BossScene, DeathMidAttackClearsEveryBusyFlag) {
  SceneObject& plain = PlainTemplate("Thing");
  SceneObject& groupA = world.Create("Fly");
  world.Create("P", &groupA).transform().SetPosition({0.0f, 4.0f, 0.0f});
  for (Attacks a :
       {Attacks::SpeedAttack, Attacks::SuperAttack, Attacks::FallingObjAttack, Attacks::FlyingThrow,
        Attacks::FlyingSpreadBullet, Attacks::TornadoAttack, Attacks::Boomerang}) {
    SCOPED_TRACE(static_cast<int>(a));
    BOSS_1& b = Fight();
    b.flyPointGroup = &groupA;
    // Fight() has already run the boss's first frame when the group is assigned, so the list of
    // points is filled by hand as well. The dive test assigns its group before that frame and
    // leaves the list to the boss.
    b.flyPoints = {vec3(3.0f, 4.0f, 0.0f)};
    b.BA_bullet = &plain;
    world.StepSeconds(1.2f);
    auto run = game::Boss1AttackOrder::Run(b, a);
    // The attack runs as a routine on the boss itself, the object whose death has to stop it.
    b.StartRoutine(std::move(run));
    // The boomerang and the tornado wait for a call from their animation, which the test makes
    // here. Without it they would be killed before anything was thrown.
    if (a == Attacks::Boomerang) b.AnimBoomerang();
    if (a == Attacks::TornadoAttack) b.AnimTornatoAttack();
    world.StepSeconds(0.2f);
    // Without a running attack the checks after the death would pass and prove nothing.
    ASSERT_TRUE(b.AnyAttackBusy());
    b.TakeDamage(1000, {}, nullptr, {});
    EXPECT_FALSE(b.AnyAttackBusy());
    EXPECT_FALSE(b.isMeleeAttacking);
    EXPECT_FLOAT_EQ(b.mulSpeed, 1.0f);
    EXPECT_FALSE(b._BA_bullet);
    world.StepSeconds(1.0f);
    EXPECT_FALSE(b.AnyAttackBusy()) << "nothing picks up again";
    engine::Destroy(b.object());
    engine::Destroy(hero->object());
    // Fight() lays a new floor on each pass, so everything with a box collider is removed here,
    // the old floor included.
    for (auto* c : FindAll<BoxCollider>()) engine::Destroy(c->object());
    world.Step();
  }
}

// ---------------------------------------------------------------- the rotation

TEST_F(BossScene, TheRotationStepsThroughItsSlotsAndStopsForGoodAtDeath) {
  BOSS_1& b = Fight({-3.0f, 0.0f},
                    {Slot({Attacks::SpeedAttack}), Slot({Attacks::None}), Slot({Attacks::ThrowStone})});
  b.speedAttackTime = 1.0f;
  b.punchType = game::PUNCHTYPE::None;  // no punch holds the rotation up
  auto& order = *b.object().Get<game::Boss1AttackOrder>();
  EXPECT_EQ(order.BossTarget.get(), &b);
  // Show-up 1 s, pause 0.5 s, the rush 1 s; the empty slot's pause; its pause and the throw.
  world.StepSeconds(1.45f);
  // On the clock since Play the rush runs from 1.5 to 2.5 s, so 1.45, 1.6 and 2.6 s see it off, on
  // and off. The empty slot ends at 3.0 s, before the check at 3.2 s, and the throw follows at 3.5
  // s, before the one at 3.7 s.
  EXPECT_FALSE(b.isAttackSpeed);
  world.StepSeconds(0.15f);
  EXPECT_TRUE(b.isAttackSpeed);
  EXPECT_EQ(sounds->Count("boss_rush"), 1);
  world.StepSeconds(1.0f);
  EXPECT_FALSE(b.isAttackSpeed);
  EXPECT_EQ(order.current, 1);
  world.StepSeconds(0.6f);
  EXPECT_EQ(order.current, 2) << "the empty slot spends its pause";
  world.StepSeconds(0.5f);
  EXPECT_EQ(sounds->Count("boss_throw"), 1);
  b.TakeDamage(1000, {}, nullptr, {});
  // The counts are taken right after the death. The 8 s that follow leave room for several more
  // pauses and attacks if the rotation were still alive.
  const int rushes = sounds->Count("boss_rush"), throws = sounds->Count("boss_throw");
  world.StepSeconds(8.0f);
  EXPECT_EQ(sounds->Count("boss_rush"), rushes) << "nothing starts after death";
  EXPECT_EQ(sounds->Count("boss_throw"), throws);
}

TEST_F(BossScene, ASlotDrawsOnlyFromItsListAndReachesEveryEntry) {
  Random::Seed(3);
  game::AttackOrder slot = Slot({Attacks::ThrowStone, Attacks::Boomerang, Attacks::Disappear});
  std::map<Attacks, int> seen;
  for (int i = 0; i < 300; ++i) ++seen[game::Boss1AttackOrder::Draw(slot)];
  EXPECT_EQ(seen.size(), 3u);
  // An even draw gives about 100 of each in 300, so 60 leaves a wide margin. The seed above keeps
  // the result the same on each run.
  for (auto& [a, n] : seen) EXPECT_GT(n, 60) << static_cast<int>(a);
  EXPECT_EQ(game::Boss1AttackOrder::Draw(Slot({})), Attacks::None);
}

TEST_F(BossScene, TwoBossesEachFollowTheirOwnRotation) {
  Floor();
  HeroAt({0.0f, 0.0f});
  BOSS_1& a = Boss({-4.0f, 0.0f}, {Slot({Attacks::SpeedAttack})}, "BossA");
  BOSS_1& b = Boss({4.0f, 0.0f}, {}, "BossB");
  auto& aimed = world.Create("Order").Add<game::Boss1AttackOrder>();
  // This rotation sits on an object of its own and has to be told its boss, while the one on BossA
  // finds the boss beside it. Both are set up before the first frame, in which the links are made.
  aimed.BossTarget = &b;
  aimed.attackOrders = {Slot({Attacks::SpeedAttack})};
  world.Step();
  EXPECT_EQ(a.boss1AttackOrder.get(), a.object().Get<game::Boss1AttackOrder>());
  EXPECT_EQ(b.boss1AttackOrder.get(), &aimed);
  a.Play();
  b.Play();
  world.StepSeconds(1.6f);
  EXPECT_TRUE(a.isAttackSpeed);
  EXPECT_TRUE(b.isAttackSpeed);
}

TEST_F(BossScene, EmptyListsAreToldOnceAndEndTheAttack) {
  BOSS_1& b = Fight();
  world.StepSeconds(1.2f);
  // Each attack is tried twice and must clear its busy flag within the call, as no frame is
  // stepped. The message for each empty list still appears once.
  for (int i = 0; i < 2; ++i) {
    b.FlyingAttackCoAction(false, false);
    EXPECT_FALSE(b.isFlyingAttack);
    b.DisappearShowAction();
    EXPECT_FALSE(b.disapearing);
  }
  EXPECT_EQ(world.logs().Count("has no fly points"), 1);
  EXPECT_EQ(world.logs().Count("has no teleport points"), 1);
}

// ---------------------------------------------------------------- special attacks

TEST_F(BossScene, StonesSpreadFromAboveToBelowTheHero) {
  struct Case {
    int count;
    bool stacked;
    // Heights relative to the hero, in throwing order. The first is the count halved and rounded
    // down, and each later stone aims one lower: 5 starts at 2, 4 also starts at 2 but ends at -1,
    // and 1 aims straight at him.
    std::vector<int> aims;
  } cases[] = {{5, false, {2, 1, 0, -1, -2}},
               {4, false, {2, 1, 0, -1}},
               {1, false, {0}},
               {0, false, {}},
               {5, true, {2, 1, 0, -1, -2}}};
  SceneObject& stone = world.runtime().CreateTemplate("Stone");
  stone.Add<game::ChasingStone>();
  BOSS_1& b = Fight({-6.0f, 0.0f});
  b.Stone = &stone;
  // Taken once for all the cases: they step one frame each, still within the boss's show-up
  // second, so it has not started to walk.
  const vec3 hand = b.attackPoint->transform().position();
  const vec2 heroAt(hero->transform().position());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    b.speadBullet = c.count;
    b.useTrack = c.stacked;
    b.AnimThrowAttack();
    std::vector<game::ChasingStone*> stones;
    for (auto* s : FindAll<game::ChasingStone>())
      if (!s->object().IsDestroyed()) stones.push_back(s);
    ASSERT_EQ(stones.size(), c.aims.size());
    // Stone i is compared with aims[i], so this relies on FindAll returning the stones in the
    // order they were thrown. Stacked stones also start 0.5 higher each time, and their direction
    // is worked out from that raised start.
    for (size_t i = 0; i < stones.size(); ++i) {
      const vec3 from = stones[i]->transform().position();
      EXPECT_NEAR(from.y, hand.y + (c.stacked ? 0.5f * static_cast<float>(i) : 0.0f), 1e-4f);
      const vec2 want = glm::normalize(heroAt + vec2(0.0f, static_cast<float>(c.aims[i])) - vec2(from));
      EXPECT_NEAR(stones[i]->direction.x, want.x, 1e-4f) << i;
      EXPECT_NEAR(stones[i]->direction.y, want.y, 1e-4f) << i;
      EXPECT_EQ(stones[i]->isUseRadar, c.stacked);
      engine::Destroy(stones[i]->object());
    }
    world.Step();
  }
}

TEST_F(BossScene, AStoneFliesStraightOrHomesAndAnyHitSmashesIt) {
  Floor();
  HeroAt({0.0f, 0.0f});
  SceneObject& s = world.Create("Stone");
  s.transform().SetPosition({6.0f, 0.0f, 0.0f});
  auto& stone = s.Add<game::ChasingStone>();
  // Equal bounds fix the random speed at 3, so one second takes the stone from x = 6 to x = 3.
  stone.speedMin = stone.speedMax = 3.0f;
  stone.Init(0.0f, 0.0f, false);
  world.StepSeconds(1.0f);
  EXPECT_NEAR(s.transform().position().x, 3.0f, 0.1f);
  stone.TakeDamage(1, {}, nullptr, {});
  EXPECT_FALSE(s.activeSelf());
}

TEST_F(BossScene, TheFallingRowHangsUnderALowCeilingOrFiveAboveTheHero) {
  struct Case {
    float ceiling;  // above the hero's feet; 0: none
    float height;
  } cases[] = {{3.0f, 2.4f}, {0.0f, 5.0f}, {7.0f, 5.0f}, {4.9f, 4.3f}};
  // The expected heights keep 0.6 below the ceiling and never exceed the 5 asked for: 3 gives 2.4,
  // 4.9 gives 4.3, and 7 would give 6.4 but is cut to 5. A negative ceiling stands for none.
  for (const Case& c : cases)
    EXPECT_NEAR(BOSS_1::FallingRowHeight(5.0f, c.ceiling > 0 ? c.ceiling : -1.0f), c.height, 1e-5f);
  SceneObject& row = world.runtime().CreateTemplate("Row");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ceiling);
    BOSS_1& b = Fight({-3.0f, 0.0f});
    b.fallingAttackBullet = &row;
    // The slab is one unit thick, so a centre half a unit above the wanted ceiling puts its
    // underside exactly there.
    BoxCollider* roof = c.ceiling > 0 ? &Solid({-3.0f, c.ceiling + 0.5f}, {4.0f, 1.0f}) : nullptr;
    world.Step();
    b.FallingObjectAttackCoAction();
    SceneObject* copy = world.runtime().FindByName("Row");
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->transform().position().y - hero->transform().position().y, c.height, 0.02f);
    EXPECT_TRUE(b.isFallingObjectAttack);
    world.StepSeconds(2.0f);
    EXPECT_FALSE(b.isFallingObjectAttack);
    // The copy is looked up by name, so a row left over from this case could be found in place of
    // the next one.
    engine::Destroy(*copy);
    engine::Destroy(b.object());
    engine::Destroy(hero->object());
    if (roof) engine::Destroy(roof->object());
    for (auto* f : FindAll<BoxCollider>()) engine::Destroy(f->object());
    world.Step();
  }
}

TEST_F(BossScene, TheTornadoFiresWithTheBossesSettingsAndLeavesNoCopies) {
  SceneObject& shot = world.runtime().CreateTemplate("Shot");
  shot.SetLayer(L("EnemyProjectile"));
  shot.Add<CircleCollider>().SetIsTrigger(true);
  shot.Add<game::SimpleProjectile>();
  pool = &world.Create("Pool").Add<game::SpawnSystemHelper>();
  // The tornado takes its shots from the pool, which knows them by this template. The same
  // template must therefore be given to the tornado's projectile field.
  pool->spawns.push_back({&shot, 6});
  SceneObject& tornado = world.runtime().CreateTemplate("Tornado");
  auto& t = tornado.Add<game::TornadoBullet>();
  t.projectile = &shot;
  BOSS_1& b = Fight({-6.0f, 0.0f});
  b.TA_Tornado = &tornado;
  // These values are set on the boss and not on the tornado template. Finding them on the shots
  // below shows that the boss hands its own settings on to the copy.
  b.TA_damagePerBullet = 77;
  b.TA_bulletSpeed = 9.0f;
  b.TA_twoDirection = false;
  b.TA_numberOfTornado = 2;
  world.Step();
  b.TORNADOAttackCoAction();
  world.StepSeconds(0.3f);
  // The pool already holds six copies that are switched off, and this search does not count those.
  EXPECT_EQ(FindAll<game::SimpleProjectile>().size(), 0u) << "waits for the release frame";
  b.AnimTornatoAttack();
  EXPECT_TRUE(ScreenShake::Shaking());
  world.StepSeconds(1.2f);
  std::vector<game::SimpleProjectile*> shots = FindAll<game::SimpleProjectile>();
  ASSERT_EQ(shots.size(), 2u);
  for (auto* s : shots) {
    EXPECT_EQ(s->Damage, 77);
    EXPECT_FLOAT_EQ(s->Speed, 9.0f);
    EXPECT_EQ(s->Direction(), vec2(1.0f, 0.0f));
  }
  world.Step();
  // Passing true also counts objects that are switched off, so a spent tornado that was merely
  // hidden would fail here.
  EXPECT_EQ(FindAll<game::TornadoBullet>(true).size(), 0u) << "spent copies are gone";
  world.StepSeconds(2.0f);
  EXPECT_FALSE(b.isTornadoAttacking);
}

TEST_F(BossScene, TheBoomerangGoesOutAndBackInAboutASecond) {
  SceneObject& rang = world.runtime().CreateTemplate("Rang");
  BOSS_1& b = Fight({8.0f, 0.0f});
  b.BA_bullet = &rang;
  world.Step();
  b.BoomerangAttackCoAction();
  EXPECT_FALSE(b.moving);
  world.StepSeconds(0.5f);
  EXPECT_FALSE(b._BA_bullet) << "waits for the release frame";
  b.AnimBoomerang();
  // The release call only lets the waiting routine go on, so the boomerang exists after the next
  // frame.
  world.Step();
  ASSERT_TRUE(b._BA_bullet);
  const float handX = b.BA_startPoint->transform().position().x;
  float farthest = 0.0f;
  int frames = 0;
  // The reach is measured from where the hand was at the release. The pointer is tested on each
  // frame because the boomerang may already be gone in the one that ends the attack.
  world.StepUntil(
      [&] {
        ++frames;
        if (SceneObject* r = b._BA_bullet.get())
          farthest = std::max(farthest, r->transform().position().x - handX);
        return !b.isBoomerangeAttacking;
      },
      600);
  // pi / 3 is about 1.05 s, or 63 frames, and the tolerance is three frames either way.
  EXPECT_NEAR(frames / 60.0f, std::numbers::pi_v<float> / 3.0f, 0.05f);
  EXPECT_NEAR(farthest, b.BA_distance, 0.05f);
  EXPECT_TRUE(b.moving);
  world.Step();
  EXPECT_EQ(world.runtime().FindByName("Rang"), nullptr);
}

TEST_F(BossScene, TheSpeedRushWalksFasterWithItsTrail) {
  BOSS_1& b = Fight({-8.0f, 0.0f});
  world.StepSeconds(1.5f);
  b.SpeedAttackCoAction();
  EXPECT_FLOAT_EQ(b.mulSpeed, b.Speed);
  EXPECT_TRUE(b.ghostSprite->On());
  world.StepSeconds(1.0f);
  // speed is the walking pace and Speed the factor the rush applies to it through mulSpeed. The
  // hero starts 11 units away, which leaves the boss room to run.
  EXPECT_NEAR(std::abs(b.velocity.x), b.speed * b.Speed, 0.3f);
  world.StepSeconds(2.1f);
  EXPECT_FALSE(b.isAttackSpeed);
  EXPECT_FALSE(b.ghostSprite->On());
}

TEST_F(BossScene, TheDiveEndsAtGroundItMeetsShortOfTheHero) {
  SceneObject& group = world.Create("Fly");
  world.Create("P", &group).transform().SetPosition({3.0f, 5.0f, 0.0f});
  Floor();
  HeroAt({-3.0f, 0.0f});
  // A ledge between the hover point and the hero.
  Solid({0.0f, 3.4f}, {2.0f, 0.4f});
  BOSS_1& b = Boss({3.0f, 0.0f});
  // Set before the first frame, so that the boss can collect its fly points from the group's
  // children.
  b.flyPointGroup = &group;
  world.Step();
  b.Play();
  world.StepSeconds(1.2f);
  const int before = HeroHealth();
  b.FlyingAttackCoAction(false, false);
  // The hit has to land during the wind-up, so the test waits for that flag and not for a fixed
  // time.
  world.StepUntil([&] { return b.isFlyingAttackPrepare; }, 600);
  b.TakeDamage(50, {}, nullptr, {});
  EXPECT_EQ(b.currentHealth, 500) << "the wind-up cannot be hurt";
  ASSERT_TRUE(world.StepUntil([&] { return !b.isFlyingAttack; }, 900));
  // The ledge spans x from -1 to 1 with its top at y = 3.6, so the tolerance takes in its whole
  // width. A dive that went on to the hero would end near x = -3.
  EXPECT_NEAR(b.targetFlyingAttack.x, 0.0f, 1.05f) << "the ledge stopped the ray";
  EXPECT_NEAR(b.targetFlyingAttack.y, 3.6f, 0.25f);
  EXPECT_GE(b.transform().position().y, 3.55f) << "it lands on the ledge, not in it";
  EXPECT_EQ(HeroHealth(), before) << "the hero under the ledge is not reached";
}

TEST_F(BossScene, AGroundFlameLightsUnderTheHeroAndHurtsHimOnce) {
  Floor();
  HeroAt({2.0f, 0.0f});
  SceneObject& t = world.runtime().CreateTemplate("Flame");
  t.SetLayer(L("EnemyProjectile"));
  auto& box = t.Add<BoxCollider>();
  box.SetSize({1.0f, 1.0f});
  box.SetOffset({0.0f, 0.5f});
  box.SetIsTrigger(true);
  auto& f = t.Add<game::Boss_SuperAttackFlame>();
  f.layerGround = LayerMask::Of(L("Ground"));
  f.damage = 20;
  // The copy is made at x = 0, high above the floor, so the position checked below can only come
  // from the flame moving itself under the hero.
  game::Boss_SuperAttackFlame& flame =
      *world.runtime().Clone(t, {0.0f, 9.0f, 0.0f}, quat(1, 0, 0, 0)).Get<game::Boss_SuperAttackFlame>();
  const int before = HeroHealth();
  world.Step();
  EXPECT_NEAR(flame.transform().position().x, 2.0f, 0.01f);
  EXPECT_NEAR(flame.transform().position().y, 0.0f, 0.01f);
  // The checks at 0.9 s and 1.1 s bracket the one second of warning before the flame lights and
  // can hurt.
  world.StepSeconds(0.9f);
  EXPECT_FALSE(flame.lit());
  world.StepSeconds(0.2f);
  EXPECT_TRUE(flame.lit());
  EXPECT_EQ(HeroHealth(), before - 20);
  // Out of the flame and back while it burns: still one hit.
  hero->transform().SetPosition({5.0f, 0.0f, 0.0f});
  world.StepSeconds(0.2f);
  hero->transform().SetPosition({2.0f, 0.0f, 0.0f});
  world.StepSeconds(0.5f);
  EXPECT_LE(HeroHealth(), before - 20);
  EXPECT_GE(HeroHealth(), before - 20);
  world.StepSeconds(1.0f);
  EXPECT_FALSE(flame.box2D->enabled());
}

TEST_F(BossScene, AGroundFlameOverAPitNeverLights) {
  // There is no floor in this scene, so a search for ground below the hero finds nothing. The 3 s
  // wait is well past the one second after which the flame in the test above was lit.
  HeroAt({2.0f, 30.0f});
  SceneObject& o = world.Create("Flame");
  o.Add<BoxCollider>().SetIsTrigger(true);
  auto& f = o.Add<game::Boss_SuperAttackFlame>();
  f.layerGround = LayerMask::Of(L("Ground"));
  world.StepSeconds(3.0f);
  EXPECT_FALSE(f.lit());
}

}  // namespace
}  // namespace bosstest
