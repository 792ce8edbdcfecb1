// The small enemy kinds with a damage contract of their own: the hider's rounds out of cover and
// its aimed throw, the one-hit kinds leaving once however often they are hit, the leaping fish's
// direction and removal, the hanging monster's drop, the fireball that only darts put out, the
// fire spirit's drift, the fire jet's one hit per burst, the chaser's turn at (or past) its end,
// and the trap room.
#include "EnemyScene.h"
#include "enemies/EnemyHitAndHide.h"
#include "enemies/FireBallAI.h"
#include "enemies/FireEvil.h"
#include "enemies/FishAI.h"
#include "enemies/FlameFire.h"
#include "enemies/MonsterFish.h"
#include "enemies/MonsterIV.h"
#include "enemies/MonsterTriggerHelper.h"
#include "enemies/MonsterUpDown.h"
#include "enemies/SimpleChasePlayer.h"
#include "enemies/SimpleProjectile.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/LineRenderer.h"

namespace smallkinds {
namespace {

using namespace engine;
using enemytest::DropCounter;
using enemytest::FxCounter;
using game::Player;
using herotest::L;
using herotest::Target;

// Gives each test a bare enemy body and a stone template to build one enemy kind from. Body points
// drops at the newest body's counter, so a test that loops over kinds or cases reads a fresh count
// each time.
class SmallKinds : public enemytest::EnemyScene {
 protected:
  // A body on the enemy layer with a trigger box and a drop counter, its first frame not run yet.
  SceneObject& Body(const char* name, vec2 at, vec2 size = {0.6f, 0.6f}) {
    SceneObject& o = world.Create(name);
    o.SetLayer(L("Enemy"));
    o.transform().SetPosition(vec3(at, 0.0f));
    auto& b = o.Add<BoxCollider>();
    b.SetSize(size);
    b.SetIsTrigger(true);
    drops = &o.Add<DropCounter>();
    return o;
  }
  // The stones collide with Ground alone, so one thrown at the hero is not ended by it and can
  // still be examined. A pool that is already there is reused and gets count more copies.
  SceneObject& ShotTemplate(int count = 4) {
    SceneObject& t = world.runtime().CreateTemplate("Stone");
    auto& p = t.Add<game::SimpleProjectile>();
    p.LayerCollision = LayerMask::Of(L("Ground"));
    p.timeToLive = 10.0f;
    p.Speed = 1.0f;
    if (!pool) pool = &world.Create("Pool").Add<game::SpawnSystemHelper>();
    pool->spawns.push_back({&t, count});
    return t;
  }
  // Inactive children count too. An object without colliders also passes, so the answer means
  // something here because Body adds a box.
  static bool CollidersOff(const SceneObject& o) {
    for (auto* b : o.GetAllInChildren<BoxCollider>(true))
      if (b->enabled()) return false;
    for (auto* c : o.GetAllInChildren<CircleCollider>(true))
      if (c->enabled()) return false;
    return true;
  }
};

// ---------------------------------------------------------------- the hider

class Hider : public SmallKinds {
 protected:
  // The circle of radius 5 decides what the hider sees: a hero at x = -8 is out of sight of a
  // hider at 0, one at -3 is in sight. The throw point is a child, so it turns with the hider.
  game::EnemyHitAndHide& Make(vec2 at) {
    SceneObject& o = Body("Hider", at, {0.7f, 0.9f});
    auto& probe = o.Add<game::CheckTargetHelper>();
    probe.checkTargetType = game::CheckTargetType::Circle;
    probe.targetLayer = LayerMask::Of(L("Player"));
    probe.radius = 5.0f;
    SceneObject& hand = world.Create("ThrowPoint", &o);
    hand.transform().SetLocalPosition({0.3f, 0.8f, 0.0f});
    auto& h = o.Add<game::EnemyHitAndHide>();
    h.throwPoint = &hand;
    h.soundHit = Sound("hider_hit");
    h.soundDead = Sound("hider_dead");
    h.soundThrow = Sound("hider_throw");
    return h;
  }
};

TEST_F(Hider, HidesUntilItSeesTheHeroThenShowsTurnsThrowsAndHidesAgain) {
  Floor();
  Player& p = HeroAt({-8.0f, 0.0f});
  SceneObject& stone = ShotTemplate();
  game::EnemyHitAndHide& h = Make({0.0f, 0.0f});
  h.projectile = &stone;
  // Equal bounds pin the random wait to exactly 1 s, which lets the steps below be timed.
  h.showRandomMin = h.showRandomMax = 1.0f;
  world.Step();
  auto* box = h.object().Get<BoxCollider>();
  EXPECT_FALSE(box->enabled()) << "hidden in its cover";
  world.StepSeconds(1.0f);
  EXPECT_FALSE(h.isAttacking) << "the hero is out of sight";

  p.transform().SetPosition({-3.0f, 0.0f, 0.0f});
  world.Step();
  EXPECT_TRUE(h.isAttacking);
  EXPECT_TRUE(box->enabled()) << "shown: it can be hit";
  world.StepSeconds(0.5f);
  EXPECT_LT(h.transform().right().x, 0.0f) << "turned to the hero on its left";
  // The throw's release frame: the stone leaves the hand for the middle of the hero.
  h.AnimThrow();
  EXPECT_EQ(sounds->Count("hider_throw"), 1);
  auto* shot = FindFirst<game::SimpleProjectile>();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Owner(), &h.object());
  const vec3 from = h.throwPoint->transform().position();
  const vec3 aim = p.BodyCenter() - from;
  // atan2 gives -180 to 180 degrees while eulerAngles is compared in 0 to 360, so the angle is
  // wrapped: -170 + 360 = 190 stays as it is, while 10 + 360 = 370 comes back to 10.
  const float want = std::fmod(std::atan2(aim.y, aim.x) * 180.0f / 3.14159265f + 360.0f, 360.0f);
  EXPECT_NEAR(shot->transform().eulerAngles().z, want, 0.5f) << "aimed at the hero's middle";

  // 1.55 s is just past the 1.5 s until it hides. The next 1.05 s run through the pinned wait of 1
  // s, so at 2.6 s after the throw the second round, due at 2.5 s, has begun.
  world.StepSeconds(1.55f);
  EXPECT_FALSE(box->enabled()) << "hidden again 1.5 s after the throw";
  EXPECT_TRUE(h.isAttacking) << "and waits a while before the next round";
  world.StepSeconds(1.05f);
  EXPECT_TRUE(h.isAttacking) << "the hero is still there: the next round has begun";
  EXPECT_TRUE(box->enabled());
}

TEST_F(Hider, AStoneThatIsNotInThePoolIsNoThrowAndOneLineOnce) {
  Floor();
  HeroAt({-3.0f, 0.0f});
  // This template has a projectile but no pool entry, so no copy can be handed out. The search for
  // a SimpleProjectile below must find nothing, which also means that the template itself does not
  // count as an object in the scene.
  SceneObject& unpooled = world.runtime().CreateTemplate("LooseStone");
  unpooled.Add<game::SimpleProjectile>();
  game::EnemyHitAndHide& h = Make({0.0f, 0.0f});
  h.projectile = &unpooled;
  world.Step();
  h.AnimThrow();
  h.AnimThrow();
  EXPECT_EQ(sounds->Count("hider_throw"), 0) << "no throw, no sound";
  EXPECT_EQ(FindFirst<game::SimpleProjectile>(), nullptr);
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Error), 1);
}

TEST_F(Hider, DiesOnceThrownUpWithItsCollidersOffInEachWayOfDying) {
  struct Case {
    game::DIEBEHAVIOR how;
    bool goneAtOnce;
    float upSpeed;
  } cases[] = {{game::DIEBEHAVIOR::NORMAL, false, 5.0f},
               {game::DIEBEHAVIOR::FALLOUT, false, 8.0f},
               {game::DIEBEHAVIOR::BLOWUP, true, 5.0f}};
  for (const Case& c : cases) {
    SceneObject& fx = PooledFx("Smoke");
    game::EnemyHitAndHide& h = Make({0.0f, 0.0f});
    h.dieBehavior = c.how;
    // Of the 50 health, 20 damage leaves 30, then the first 40 kills. TakeDamage is called
    // directly, so the hits land whether or not the box is switched off in its cover.
    h.health = 50.0f;
    h.DestroyEffect = &fx;
    world.Step(2);
    h.TakeDamage(20, vec2(0.0f), nullptr, vec3(0.0f));
    EXPECT_EQ(sounds->Count("hider_hit"), 1);
    EXPECT_FALSE(h.isDead);
    h.TakeDamage(40, vec2(0.0f), nullptr, vec3(0.0f));
    h.TakeDamage(40, vec2(0.0f), nullptr, vec3(0.0f));  // the same frame
    EXPECT_TRUE(h.isDead);
    EXPECT_EQ(sounds->Count("hider_dead"), 1);
    EXPECT_EQ(drops->drops, 1) << "one drop for two fatal hits";
    EXPECT_TRUE(CollidersOff(h.object()));
    auto* body = h.object().Get<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType(), RigidBodyType::Dynamic);
    EXPECT_FLOAT_EQ(body->gravityScale(), 2.0f);
    // Read before any step, so gravity has not yet slowed the launch.
    EXPECT_NEAR(body->velocity().y, c.upSpeed, 0.01f);
    EXPECT_EQ(FxCounter::made, c.goneAtOnce ? 1 : 0);
    // BLOWUP removes the object on the next step; the other two ways keep it for about a second.
    // The Ref can still be asked after that, where h no longer could.
    Ref<SceneObject> ref(&h.object());
    world.Step();
    EXPECT_EQ(ref.get() == nullptr, c.goneAtOnce);
    world.StepSeconds(1.0f);
    EXPECT_EQ(ref.get(), nullptr) << "gone a second later";
    // The sound recording and FxCounter::made run on from case to case, so they are cleared by
    // hand. The pool is dropped because each case sets up its own pooled effect.
    sounds->recording().Clear();
    pool = nullptr;
    FxCounter::made = 0;
  }
}

// ---------------------------------------------------------------- one-hit kinds

// Each kind, hit twice in one frame, leaves once: one sound, one effect, one drop, its points once.
TEST_F(SmallKinds, OneHitKindsLeaveOnceWhenHitTwiceInAFrame) {
  // One row for a kind: make adds the component and ties its own fields for effect and sound to
  // the shared fx and kind_dead, so the loop below can check the kinds alike. destroyedSameFrame
  // tells whether the next step removes the object or leaves it in the scene for now.
  struct Kind {
    const char* name;
    std::function<Component*(SceneObject&, SceneObject& fx)> make;
    int points;
    bool destroyedSameFrame;
  };
  const Kind kinds[] = {
      {"FishAI",
       [&](SceneObject& o, SceneObject& fx) {
         auto& k = o.Add<game::FishAI>();
         k.DestroyEffect = &fx;
         k.deadSound = Sound("kind_dead");
         return &k;
       },
       0, true},
      {"MonsterUpDown",
       [&](SceneObject& o, SceneObject& fx) {
         auto& k = o.Add<game::MonsterUpDown>();
         k.destroyFX = &fx;
         k.deadSound = Sound("kind_dead");
         return &k;
       },
       0, true},
      {"MonsterFish",
       [&](SceneObject& o, SceneObject& fx) {
         o.Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
         auto& k = o.Add<game::MonsterFish>();
         k.deadFx = &fx;
         k.soundDead = Sound("kind_dead");
         k.scoreRewarded = 50;
         return &k;
       },
       50, false},
      {"MonsterIV",
       [&](SceneObject& o, SceneObject& fx) {
         o.Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
         auto& k = o.Add<game::MonsterIV>();
         k.deadFx = &fx;
         k.soundDead = Sound("kind_dead");
         k.scoreRewarded = 30;
         return &k;
       },
       30, false},
      {"FireEvil",
       [&](SceneObject& o, SceneObject&) {
         auto& k = o.Add<game::FireEvil>();
         k.deadSound = Sound("kind_dead");
         return &k;
       },
       0, false},
  };
  for (const Kind& k : kinds) {
    SceneObject& fx = PlainTemplate("Remains");
    SceneObject& o = Body(k.name, {0.0f, 1.0f});
    // make returns a plain Component; the dynamic_cast crosses over to the damage contract and
    // gives null if the kind does not carry it.
    auto* contract = dynamic_cast<game::ICanTakeDamage*>(k.make(o, fx));
    ASSERT_NE(contract, nullptr);
    world.Step();
    // Points add up over the kinds, so the score is compared with its value before the hits: two
    // hits on MonsterFish must add 50, not 100.
    const int pointsBefore = gm->Point;
    SceneObject& sword = world.Create("Sword");
    contract->TakeDamage(30, vec2(0.0f), &sword, vec3(0.0f));
    contract->TakeDamage(30, vec2(0.0f), &sword, vec3(0.0f));
    EXPECT_EQ(sounds->Count("kind_dead"), 1) << k.name;
    EXPECT_EQ(drops->drops, 1) << k.name;
    EXPECT_EQ(gm->Point - pointsBefore, k.points) << k.name;
    if (std::string(k.name) != "FireEvil") {
      EXPECT_EQ(FxCounter::made, 1) << k.name;
      EXPECT_TRUE(CollidersOff(o)) << k.name << " can no longer hurt anyone";
    } else {
      EXPECT_FALSE(o.activeSelf()) << "the spirit is put out";
    }
    Ref<SceneObject> ref(&o);
    world.Step();
    EXPECT_EQ(ref.get() == nullptr, k.destroyedSameFrame) << k.name;
    world.StepSeconds(1.05f);
    if (std::string(k.name) != "FireEvil") {
      EXPECT_EQ(ref.get(), nullptr) << k.name << " is removed";
    }
    Destroy(sword);
    sounds->recording().Clear();
    FxCounter::made = 0;
  }
}

// ---------------------------------------------------------------- the leaping fish

TEST_F(SmallKinds, TheFishLeapsAlongItsAttackDirectionAfterItsDelay) {
  // The directions differ in length, (0, 1) being 1 long and (1, 1) about 1.41, so they are
  // normalized before they are compared with the velocity.
  struct Case {
    vec2 direction;
  } cases[] = {{{0.0f, 1.0f}}, {{1.0f, 1.0f}}, {{-1.0f, 1.0f}}, {{-1.0f, 0.2f}}};
  for (const Case& c : cases) {
    SceneObject& o = Body("Fish", {0.0f, 0.0f});
    auto& body = o.Add<RigidBody>();
    body.SetBodyType(RigidBodyType::Kinematic);
    // Without gravity the velocity keeps the direction of the leap; otherwise it would bend down
    // before it is read, about 0.1 s after the leap.
    body.SetGravityScale(0.0f);
    auto& fish = o.Add<game::MonsterFish>();
    fish.Attackdirection = c.direction;
    fish.AttackForce = 500.0f;
    fish.delayAttack = 0.2f;
    fish.soundAttack = Sound("fish_leap");
    world.Step();
    // The delay is 0.2 s: at 0.15 s the fish must still wait, at 0.3 s it must have leapt.
    fish.Attack();
    world.StepSeconds(0.15f);
    EXPECT_EQ(body.bodyType(), RigidBodyType::Kinematic) << "waits its delay";
    EXPECT_EQ(sounds->Count("fish_leap"), 0);
    world.StepSeconds(0.15f);
    EXPECT_EQ(sounds->Count("fish_leap"), 1);
    EXPECT_EQ(body.bodyType(), RigidBodyType::Dynamic);
    const vec2 v = body.velocity();
    const vec2 want = glm::normalize(c.direction);
    // Checked first because normalizing a zero velocity would give no usable direction. A dot
    // product of 1 then means that the two directions agree.
    ASSERT_GT(glm::length(v), 1.0f);
    EXPECT_NEAR(glm::dot(glm::normalize(v), want), 1.0f, 1e-3f) << c.direction.x << "," << c.direction.y;
    fish.Attack();
    world.StepSeconds(0.3f);
    EXPECT_EQ(sounds->Count("fish_leap"), 1) << "a fish leaps once";
    Destroy(o);
    world.Step();
    sounds->recording().Clear();
  }
}

TEST_F(SmallKinds, TheFishDetectorAnswersTheHeroOnly) {
  Floor();
  SceneObject& o = Body("Fish", {0.0f, -3.0f});
  o.Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
  auto& fish = o.Add<game::MonsterFish>();
  SceneObject& zone = world.Create("Detector");
  zone.SetLayer(L("Trigger"));
  zone.transform().SetPosition({4.0f, 1.0f, 0.0f});
  auto& b = zone.Add<BoxCollider>();
  b.SetSize({2.0f, 3.0f});
  b.SetIsTrigger(true);
  zone.Add<game::MonsterFishDetect>().monsterFish = &fish;
  // The enemy stands inside the zone, which covers x 3 to 5 and y -0.5 to 2.5, and the hero starts
  // outside at -3. The enemy has to be checked first, since the fish is attacking once the hero
  // has been in.
  Target& walker = Enemy({4.0f, 0.5f});
  walker.object().Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
  Player& p = HeroAt({-3.0f, 0.0f});
  world.Step(3);
  EXPECT_FALSE(fish.isAttacking()) << "an enemy in the zone is not the hero";
  p.transform().SetPosition({4.0f, 0.0f, 0.0f});
  world.Step(3);
  EXPECT_TRUE(fish.isAttacking());
}

// ---------------------------------------------------------------- the hanging monster

TEST_F(SmallKinds, TheHangingMonsterDropsForTheHeroAndLetsGoOfItsRopeWhenHit) {
  SceneObject& hook = world.Create("Hook");
  hook.transform().SetPosition({0.0f, 6.0f, 0.0f});
  hook.Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
  SceneObject& o = Body("Hanger", {0.0f, 5.0f});
  o.SetActive(false);  // the rope is set up before it hangs
  auto& body = o.Add<RigidBody>();
  body.SetBodyType(RigidBodyType::Kinematic);
  auto& joint = o.Add<SpringJoint>();
  joint.connectedBody = hook.Get<RigidBody>();
  joint.autoConfigureDistance = false;
  // The monster starts 1 unit under the hook at y 6, and the rope is set to 3, which is reached at
  // y 3. That leaves it room to drop well below the 4 that is checked after 0.6 s.
  joint.distance = 3.0f;
  joint.frequency = 1.5f;
  auto& line = o.Add<LineRenderer>();
  auto& m = o.Add<game::MonsterIV>();
  m.linePoint = &hook;
  o.SetActive(true);
  SceneObject& zone = world.Create("Detector");
  zone.SetLayer(L("Trigger"));
  zone.transform().SetPosition({3.0f, 1.0f, 0.0f});
  auto& zb = zone.Add<BoxCollider>();
  zb.SetSize({2.0f, 2.0f});
  zb.SetIsTrigger(true);
  auto& detect = zone.Add<game::DetectMonsterFalling>();
  detect.monsterIV = &body;
  detect.soundShowUp = Sound("hanger_show");
  Floor();
  Player& p = HeroAt({-4.0f, 0.0f});
  world.StepSeconds(0.5f);
  EXPECT_NEAR(o.transform().position().y, 5.0f, 1e-3f) << "held up while the hero is away";
  ASSERT_EQ(line.positionCount(), 2);
  EXPECT_NEAR(line.GetPosition(0).y, 6.0f, 1e-3f);
  EXPECT_NEAR(line.GetPosition(1).y, 5.0f, 1e-3f);

  p.transform().SetPosition({3.0f, 0.0f, 0.0f});
  world.Step(2);
  EXPECT_EQ(body.bodyType(), RigidBodyType::Dynamic) << "let go";
  EXPECT_EQ(sounds->Count("hanger_show"), 1);
  world.StepSeconds(0.6f);
  EXPECT_LT(o.transform().position().y, 4.0f) << "it drops on its rope";
  EXPECT_NEAR(line.GetPosition(1).y, o.transform().position().y, 0.05f) << "the rope follows it";

  m.TakeDamage(10, vec2(0.0f), nullptr, vec3(0.0f));
  // The rope has to be off, or the joint would go on pulling at the body while it is thrown up.
  EXPECT_FALSE(joint.enabled());
  EXPECT_FALSE(line.enabled());
  world.Step(2);
  EXPECT_GT(body.velocity().y, 3.0f) << "thrown up once";
  Ref<SceneObject> ref(&o);
  world.StepSeconds(1.0f);
  EXPECT_EQ(ref.get(), nullptr);
}

// ---------------------------------------------------------------- the fireball

TEST_F(SmallKinds, OnlyADartPutsTheFireballOut) {
  SceneObject& dart = world.Create("Dart");
  dart.Add<game::SimpleProjectile>();
  SceneObject& sword = world.Create("Sword");
  // Two things must both hold for the fireball to go out: the hit comes from the object with a
  // SimpleProjectile, and isKillByProjectile is set. The cases break one of them at a time, and a
  // hit with no source must leave it burning as well.
  struct Case {
    const char* what;
    SceneObject* by;
    bool killable;
    bool gone;
  } cases[] = {{"a dart", &dart, true, true},
               {"a sword", &sword, true, false},
               {"nothing", nullptr, true, false},
               {"a dart at a fireball darts cannot kill", &dart, false, false}};
  for (const Case& c : cases) {
    SceneObject& o = Body("Fireball", {0.0f, 0.0f});
    auto& f = o.Add<game::FireBallAI>();
    f.isKillByProjectile = c.killable;
    world.Step();
    f.TakeDamage(10, vec2(0.0f), c.by, vec3(0.0f));
    Ref<SceneObject> ref(&o);
    world.Step();
    EXPECT_EQ(ref.get() == nullptr, c.gone) << c.what;
    if (ref) Destroy(o);
    world.Step();
  }
}

TEST_F(SmallKinds, TheFireballPointsDownWhileItFallsAndUpWhileItRises) {
  SceneObject& o = Body("Fireball", {0.0f, 0.0f});
  o.Add<game::FireBallAI>();
  world.Step();
  const float path[] = {0.5f, 1.0f, 0.8f, 0.8f, 0.2f, 0.6f};
  // Each value answers the move to that height: 0.5 and 1.0 are rises, 0.8 a fall. The second 0.8
  // is no move at all and keeps -1 from the step before; 0.2 falls again and 0.6 rises.
  const float want[] = {1.0f, 1.0f, -1.0f, -1.0f, -1.0f, 1.0f};
  for (size_t i = 0; i < std::size(path); ++i) {
    o.transform().SetPosition({0.0f, path[i], 0.0f});
    world.Step();
    EXPECT_EQ(o.transform().localScale().y, want[i]) << "step " << i;
  }
}

// ---------------------------------------------------------------- the fire spirit

TEST_F(SmallKinds, TheFireSpiritDriftsAlongItsFacingAndBurnsOut) {
  struct Case {
    float turn;
    float dir;
  } cases[] = {{0.0f, 1.0f}, {180.0f, -1.0f}};
  for (const Case& c : cases) {
    SceneObject& o = Body("Spirit", {0.0f, 1.0f});
    // Switched off while it is set up, since switching it on is what plays its sound.
    o.SetActive(false);
    o.transform().SetRotation(math::Euler(0.0f, c.turn, 0.0f));
    auto& s = o.Add<game::FireEvil>();
    s.speed = 3.0f;
    s.timeLive = 2.0f;
    s.showUpSound = Sound("spirit_show");
    o.SetActive(true);
    world.Step();
    EXPECT_EQ(sounds->Count("spirit_show"), 1) << "shown during play";
    world.StepSeconds(1.0f);
    // One frame and 1 s at speed 3 make about 3.05 units, inside the tolerance of 0.1. The turn of
    // 180 degrees changes the sign alone.
    EXPECT_NEAR(o.transform().position().x, c.dir * 3.0f, 0.1f);
    Ref<SceneObject> ref(&o);
    world.StepSeconds(1.05f);
    EXPECT_EQ(ref.get(), nullptr) << "burnt out after its time";
    sounds->recording().Clear();
  }
}

TEST_F(SmallKinds, AHitSpiritGoesBackToItsStartSwitchedOff) {
  SceneObject& o = Body("Spirit", {2.0f, 1.0f});
  o.SetActive(false);
  auto& s = o.Add<game::FireEvil>();
  s.showUpSound = Sound("spirit_show");
  // The state must be Menu before the object is switched on, because the sound is decided at that
  // moment.
  gm->State = game::GameState::Menu;
  o.SetActive(true);
  world.Step();
  EXPECT_EQ(sounds->Count("spirit_show"), 0) << "no sound out of play";
  gm->State = game::GameState::Playing;
  world.StepSeconds(0.5f);
  s.TakeDamage(10, vec2(0.0f), nullptr, vec3(0.0f));
  EXPECT_FALSE(o.activeSelf());
  EXPECT_NEAR(o.transform().position().x, 2.0f, 1e-4f);
  o.SetActive(true);
  EXPECT_EQ(sounds->Count("spirit_show"), 1) << "lit again in play";
  EXPECT_FALSE(s.isDead());
}

// ---------------------------------------------------------------- the fire jet

TEST_F(SmallKinds, TheFireJetHurtsAHeroInItOncePerBurstAndOnlyWhileBurning) {
  Floor();
  Player& p = HeroAt({0.0f, 0.0f});
  p.SetHealth(1000);
  p.rateGetDmg = 0.0f;
  p.knockbackForce = 0.0f;  // it stays in the flame
  SceneObject& o = world.Create("Jet");
  o.SetLayer(L("Hazard"));
  o.transform().SetPosition({0.0f, 0.0f, 0.0f});
  auto& b = o.Add<BoxCollider>();
  b.SetSize({0.5f, 2.0f});
  b.SetOffset({0.0f, 1.0f});
  b.SetIsTrigger(true);
  auto& jet = o.Add<game::FlameFire>();
  jet.fireRate = 3.0f;
  jet.damageToPlayer = 50;
  world.StepSeconds(2.9f);
  EXPECT_EQ(p.Health(), 1000) << "no flame yet";
  world.StepSeconds(0.2f);
  EXPECT_TRUE(jet.isFiring);
  EXPECT_EQ(p.Health(), 950);
  world.StepSeconds(0.5f);
  EXPECT_EQ(p.Health(), 950) << "once per burst";
  jet.Stopped();
  // The flame is stopped at 3.6 s. At 5.8 s the jet is still out and at 6.2 s it has burnt again,
  // so the 3 s run from the start of the first burst; counted from the stop, the next would come
  // at 6.6 s.
  world.StepSeconds(2.2f);
  EXPECT_FALSE(jet.isFiring);
  EXPECT_EQ(p.Health(), 950);
  world.StepSeconds(0.4f);
  EXPECT_EQ(p.Health(), 900) << "the next burst";
}

// ---------------------------------------------------------------- the chaser

class Chaser : public SmallKinds {
 protected:
  // Returned switched off, so that a test decides when it shows up; its sound, fade and engine
  // follow from that.
  game::SimpleChasePlayer& Make(float startX, float endX) {
    SceneObject& end = world.Create("End");
    end.transform().SetPosition({endX, 0.0f, 0.0f});
    SceneObject& o = world.Create("Chaser");
    o.SetActive(false);
    o.transform().SetPosition({startX, 0.0f, 0.0f});
    o.Add<SpriteRenderer>();
    auto& c = o.Add<game::SimpleChasePlayer>();
    c.endPoint = &end;
    c.speed = 10.0f;
    c.soundShowUp = Sound("chaser_show");
    c.sound = Sound("engine");
    return c;
  }
};

TEST_F(Chaser, TurnsBackAtOrPastItsEndEvenInALongFrame) {
  struct Case {
    const char* what;
    // At speed 10 a frame of 0.7 s moves 7 units: 7, then 14, past the end at 10 without touching
    // it. To the left 0.45 s moves 4.5: -4.5, -9, -13.5. The turn has to come from being at or
    // beyond the end, since an exact match would be missed.
    float start, end, frame;
  } cases[] = {{"short frames", 0.0f, 10.0f, 1.0f / 60.0f},
               {"one long frame past the end", 0.0f, 10.0f, 0.7f},
               {"to the left, long frames", 0.0f, -10.0f, 0.45f}};
  for (const Case& c : cases) {
    game::SimpleChasePlayer& ch = Make(c.start, c.end);
    ch.object().SetActive(true);
    EXPECT_EQ(sounds->Count("chaser_show"), 1) << c.what;
    // The limit of 2000 frames makes a chaser that does not turn fail the test instead of looping
    // forever.
    for (int i = 0; i < 2000 && !ch.isMovingBack; ++i) world.Step(1, c.frame);
    ASSERT_TRUE(ch.isMovingBack) << c.what;
    const float x = ch.transform().position().x;
    EXPECT_LE(std::abs(x - c.start), std::abs(c.end - c.start) + 10.0f * c.frame) << c.what;
    for (int i = 0; i < 2000 && ch.object().activeSelf(); ++i) world.Step(1, c.frame);
    EXPECT_FALSE(ch.object().activeSelf()) << c.what << ": home again, it switches itself off";
    Destroy(ch.object());
    Destroy(*FindByName("End"));
    world.Step();
    sounds->recording().Clear();
  }
}

TEST_F(Chaser, FadesInWithItsEngineAndComesBackOnTheHerosRespawn) {
  game::SimpleChasePlayer& ch = Make(0.0f, 20.0f);
  ch.object().SetActive(true);
  auto* image = ch.image.get();
  ASSERT_NE(image, nullptr);
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
  world.StepSeconds(0.25f);
  EXPECT_FLOAT_EQ(image->color.a, 1.0f) << "faded in over 0.2 s";
  AudioSource* engineAudio = ch.EngineAudio.get();
  ASSERT_NE(engineAudio, nullptr);
  EXPECT_TRUE(engineAudio->isPlaying());
  EXPECT_TRUE(engineAudio->loop);
  EXPECT_FLOAT_EQ(engineAudio->volume, 0.8f);
  gm->State = game::GameState::Menu;
  world.Step();
  const float x = ch.transform().position().x;
  EXPECT_FLOAT_EQ(engineAudio->volume, 0.0f);
  world.Step(10);
  EXPECT_FLOAT_EQ(ch.transform().position().x, x) << "it waits out of play";
  gm->State = game::GameState::Playing;
  // The end is 20 / 10 = 2 s away. With the 0.25 s already played this is enough even if it stood
  // still for the 0.2 s of the fade.
  world.StepSeconds(2.0f);
  EXPECT_TRUE(ch.isMovingBack);
  EXPECT_FALSE(engineAudio->isPlaying()) << "the engine stops at the end";
  // Called on the way back, it must undo that in the same frame: direction, position and engine
  // are checked without a step between.
  ch.IOnRespawn();
  EXPECT_FALSE(ch.isMovingBack);
  EXPECT_FLOAT_EQ(ch.transform().position().x, 0.0f);
  EXPECT_TRUE(engineAudio->isPlaying());
}

// ---------------------------------------------------------------- the trap room

TEST_F(SmallKinds, TheTrapRoomHoldsItsMonstersAndLetsThemOutForTheHero) {
  Floor();
  SceneObject& monster = world.Create("Monster");
  SceneObject& rock1 = world.Create("Rock1");
  rock1.transform().SetPosition({6.0f, 5.0f, 0.0f});
  // No body type is set on the rocks here; the trap is expected to make them kinematic, so that
  // they hang at y 5 until they are let go.
  auto& r1 = rock1.Add<RigidBody>();
  SceneObject& rock2 = world.Create("Rock2");
  rock2.transform().SetPosition({7.0f, 5.0f, 0.0f});
  auto& r2 = rock2.Add<RigidBody>();
  SceneObject& room = world.Create("Room");
  room.SetLayer(L("Trigger"));
  room.transform().SetPosition({6.0f, 1.0f, 0.0f});
  auto& b = room.Add<BoxCollider>();
  b.SetSize({3.0f, 2.0f});
  b.SetIsTrigger(true);
  auto& trap = room.Add<game::MonsterTriggerHelper>();
  trap.Monsters = {&monster};
  trap.rigidbodyObjs = {&r1, &r2};
  trap.delayActiveRigidbody = 0.5f;
  Player& p = HeroAt({-4.0f, 0.0f});
  world.StepSeconds(0.2f);
  EXPECT_FALSE(monster.activeSelf());
  EXPECT_EQ(r1.bodyType(), RigidBodyType::Kinematic);
  EXPECT_EQ(r2.bodyType(), RigidBodyType::Kinematic);
  const float held = rock1.transform().position().y;
  world.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(rock1.transform().position().y, held) << "held still";

  p.transform().SetPosition({6.0f, 0.0f, 0.0f});
  // The room covers x 4.5 to 7.5. The rocks are let go in list order, 0.5 s apart: two frames
  // after the hero is moved in the first is loose, and at about 0.53 s the second is too.
  world.Step(2);
  EXPECT_TRUE(trap.isWorked);
  EXPECT_TRUE(monster.activeSelf());
  EXPECT_EQ(r1.bodyType(), RigidBodyType::Dynamic);
  EXPECT_EQ(r2.bodyType(), RigidBodyType::Kinematic) << "the next one waits its turn";
  world.StepSeconds(0.5f);
  EXPECT_EQ(r2.bodyType(), RigidBodyType::Dynamic);
  // With the monster switched off by hand, a second release would show. The hero has to leave and
  // come in again for that, since standing inside is no new entry.
  monster.SetActive(false);
  p.transform().SetPosition({-4.0f, 0.0f, 0.0f});
  world.Step(2);
  p.transform().SetPosition({6.0f, 0.0f, 0.0f});
  world.Step(2);
  EXPECT_FALSE(monster.activeSelf()) << "it works the first time only";
}

}  // namespace
}  // namespace smallkinds
