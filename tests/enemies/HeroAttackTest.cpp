// The hero's sword and darts on the real hero: the combo through the swing animations' events,
// what a swing hits, the dart costs and cooldown, the power fan, triple darts, wall throws, held
// fire, and points for shooting enemy shots down.
#include <algorithm>
#include <limits>

#include "../player/HeroScene.h"
#include "CombatFixture.h"
#include "core/DefaultValue.h"
#include "core/IFloatingTexts.h"
#include "core/SoundManager.h"
#include "core/SpawnSystemHelper.h"
#include "enemies/FireBallAI.h"
#include "enemies/SimpleProjectile.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/CircleCollider.h"
#include "engine/testing/SoundCapture.h"
#include "player/MeleeAttack.h"
#include "player/PlayerAttack.h"
#include "player/RangeAttack.h"

namespace heroattack {
namespace {

using namespace engine;
using game::GameState;
using game::GlobalValue;
using game::Player;
using game::SimpleProjectile;
using herotest::L;

// SetUp() only prepares the level. The pointers below stay null until Armed() fills them, so a
// test calls Armed() first, with the stock it needs.
class HeroAttacks : public herotest::HeroScene {
 protected:
  void SetUp() override {
    HeroScene::SetUp();
    combattest::RegisterProjectiles();
    gm = &Flow();
    gm->enemyLayer = LayerMask::Of(L("Enemy"));
  }

  // The hero on the floor with sword and darts, playing.
  void Armed(bool withAnimator = false, int darts = 10, int powerDarts = 3) {
    GlobalValue::SetBullets(darts);
    GlobalValue::SetpowerBullet(powerDarts);
    // Only the whole part of an upgrade counts: 3.7 adds 3 to the sword's 20, giving 23, and 2.5
    // adds 2 to a dart's 30, giving 32. The damage checks below rest on these sums.
    GlobalValue::UpgradeItemPower(game::UPGRADE_ITEM_TYPE::sword, 3.7f);
    GlobalValue::UpgradeItemPower(game::UPGRADE_ITEM_TYPE::dart, 2.5f);
    Floor();
    dartT = &DartTemplate("Dart");
    powerT = &DartTemplate("PowerDart");
    auto& pool = world.Create("Pool").Add<game::SpawnSystemHelper>();
    // Six copies of each kind are enough for two triple throws; a third has to take back darts
    // that are still flying, which the pool test relies on.
    pool.spawns.push_back({dartT, 6});
    pool.spawns.push_back({powerT, 6});
    Player& p = Hero({0.0f, 0.0f}, withAnimator);
    // Both points are children of the hero, so they move with him and their positions are offsets
    // from his feet.
    SceneObject& mp = world.Create("MeleePoint", &p.object());
    mp.transform().SetLocalPosition({0.6f, 0.5f, 0.0f});
    SceneObject& fp = world.Create("FirePoint", &p.object());
    fp.transform().SetLocalPosition({0.5f, 0.6f, 0.0f});
    melee = &p.object().Add<game::MeleeAttack>();
    melee->MeleePoint = &mp;
    melee->areaSize = 0.5f;
    melee->damageToGive = 20;
    // The EnemyProjectile layer lets a swing reach enemy shots as well as enemies; without it none
    // could be sent back.
    melee->CollisionMask = LayerMask::Of(L("Enemy")) | LayerMask::Of(L("EnemyProjectile"));
    range = &p.object().Add<game::RangeAttack>();
    range->FirePoint = &fp;
    // Tests that need a second throw step 0.3 s, just past this cooldown, or set nextFire to 0.
    range->fireRate = 0.25f;
    range->Projectile = dartT;
    range->ProjectilePower = powerT;
    attack = &p.object().Add<game::PlayerAttack>();
    attack->allowMeleeAttack = true;
    attack->allowRangeAttack = true;
    // The new components get their first frames before StartGame() tells them that play has begun.
    world.Step(2);
    gm->StartGame();  // play begins: IPlay for the hero
  }

  SceneObject& DartTemplate(const char* name) {
    SceneObject& t = world.runtime().CreateTemplate(name);
    auto& s = t.Add<SimpleProjectile>();
    s.LayerCollision = LayerMask::Of(L("Enemy"));
    // The pool test's timing is worked out from these 5 s.
    s.timeToLive = 5.0f;
    return t;
  }

  // The darts in flight, in the order the pool handed them out.
  std::vector<SimpleProjectile*> Flying(const SceneObject* templ) {
    std::vector<SimpleProjectile*> out;
    // Copies in the pool that have not been thrown are not listed, so the size of the result
    // counts darts released. Copies carry their template's name, which is how the two kinds are
    // told apart.
    for (SimpleProjectile* s : FindAll<SimpleProjectile>())
      if (s->object().name() == templ->name()) out.push_back(s);
    return out;
  }

  game::GameManager* gm = nullptr;
  SceneObject* dartT = nullptr;
  SceneObject* powerT = nullptr;
  game::MeleeAttack* melee = nullptr;
  game::RangeAttack* range = nullptr;
  game::PlayerAttack* attack = nullptr;
};

// ---- sword ----

TEST_F(HeroAttacks, TwoPressesPlayBothSwingsThroughTheAnimationEvents) {
  // The animator is needed here because the hits come from events in the swing animations. Most
  // other sword tests go without it and call Check4Hit() themselves.
  Armed(true);
  herotest::Target& enemy = Enemy({0.8f, 0.5f});
  attack->MeleeAttack();
  EXPECT_EQ(melee->currentCombo, 1);
  EXPECT_EQ(hero->anim->GetInteger("combo_"), 1);
  // The press itself deals no damage. The hit lands when the swing reaches its event, so the test
  // waits for it.
  ASSERT_TRUE(world.StepUntil([&] { return !enemy.hits.empty(); }, 30));
  EXPECT_EQ(enemy.hits[0], 23);  // 20 and the upgrade's whole part
  // The instigator is the hero's own object, not the melee point that the swing is measured from.
  EXPECT_EQ(enemy.by[0], &hero->object());
  attack->MeleeAttack();
  EXPECT_EQ(melee->currentCombo, 2);
  attack->MeleeAttack();  // a third press inside the combo changes nothing
  EXPECT_EQ(melee->currentCombo, 2);
  ASSERT_TRUE(world.StepUntil([&] { return enemy.hits.size() == 2; }, 30));
  // The combo returns to 0 when the second swing ends, and the animator's parameter must follow it
  // or the hero would stay in the swing.
  ASSERT_TRUE(world.StepUntil([&] { return melee->currentCombo == 0; }, 60));
  EXPECT_EQ(hero->anim->GetInteger("combo_"), 0);
  // Checked again after the combo has ended, to show that the ignored third press did not bring a
  // late hit.
  EXPECT_EQ(enemy.hits.size(), 2u);
}

TEST_F(HeroAttacks, ControlsReachTheAttacksByName) {
  Armed();
  SendNamed(hero->object(), "MeleeAttack");
  EXPECT_EQ(melee->currentCombo, 1);
  // The value sent along chooses the kind of dart: true spends a power dart, taking the stock from
  // 3 to 2.
  SendNamed(hero->object(), "RangeAttack", Value(true));
  EXPECT_EQ(GlobalValue::powerBullet(), 2);
  // Switched off in data, neither attack starts.
  attack->allowMeleeAttack = false;
  attack->allowRangeAttack = false;
  // Ending the combo and clearing the cooldown rules out the other reasons for a refusal, so the
  // two switches alone must explain why nothing starts.
  melee->ComboEnd();
  range->nextFire = 0.0f;
  SendNamed(hero->object(), "MeleeAttack");
  SendNamed(hero->object(), "RangeAttack", Value(true));
  EXPECT_EQ(melee->currentCombo, 0);
  EXPECT_EQ(GlobalValue::powerBullet(), 2);
}

TEST_F(HeroAttacks, NoSwingWhileSlidingOnAWall) {
  Armed();
  hero->wallSliding = true;
  attack->MeleeAttack();
  EXPECT_EQ(melee->currentCombo, 0);
}

TEST_F(HeroAttacks, OneSwingHitsTheFirstDamageableOrAllOfThem) {
  Armed();
  Solid({0.6f, 0.5f}, {0.2f, 0.2f}, "Enemy");  // in the circle, not damageable
  herotest::Target& a = Enemy({0.7f, 0.5f}, {0.2f, 0.2f});
  herotest::Target& b = Enemy({0.9f, 0.5f}, {0.2f, 0.2f});
  melee->Check4Hit();
  // Which of the two is hit is left open, so the sum is checked. The solid without a damageable
  // part must not use up the single hit.
  EXPECT_EQ(a.hits.size() + b.hits.size(), 1u);
  melee->multiDamage = true;
  melee->Check4Hit();
  // One hit from the first swing and two from this one make three; the checks below make sure that
  // neither enemy was left out.
  EXPECT_EQ(a.hits.size() + b.hits.size(), 3u);
  EXPECT_GE(a.hits.size(), 1u);
  EXPECT_GE(b.hits.size(), 1u);
}

TEST_F(HeroAttacks, SwordDamageSaturates) {
  Armed();
  // Adding the upgrade's 3 to the largest int would overflow, so the damage must stay at that
  // maximum and not turn negative.
  melee->damageToGive = std::numeric_limits<int32_t>::max();
  herotest::Target& a = Enemy({0.7f, 0.5f}, {0.2f, 0.2f});
  melee->Check4Hit();
  EXPECT_EQ(a.hits, std::vector<int>({std::numeric_limits<int32_t>::max()}));
}

TEST_F(HeroAttacks, SwingSendsAnEnemyShotBackAtEnemies) {
  Armed();
  SceneObject& shooter = world.Create("Shooter");
  SceneObject& shotObj = world.Create("EnemyShot");
  shotObj.SetLayer(L("EnemyProjectile"));  // where every enemy shot flies
  shotObj.transform().SetPosition({0.8f, 0.5f, 0.0f});
  shotObj.Add<BoxCollider>().SetSize({0.2f, 0.2f});
  auto& shot = shotObj.Add<SimpleProjectile>();
  shot.LayerCollision = LayerMask::Of(L("Player"));
  // The shot flies left at speed 5 with 30 damage, towards the hero.
  shot.Initialize(&shooter, {-1.0f, 0.0f}, {0, 0}, false, false, 30, 5.0f);
  melee->Check4Hit();
  // The shot is turned by the sign of its speed: direction -1 times speed -5 moves it right. Its
  // target layers must gain the enemies too, or it would pass through them.
  EXPECT_FLOAT_EQ(shot.Speed, -5.0f);
  EXPECT_TRUE(shot.LayerCollision.Contains(L("Enemy")));
  EXPECT_TRUE(shotObj.activeSelf());  // sent back, not destroyed
  // It now flies to the right and hits an enemy there.
  herotest::Target& enemy = Enemy({3.0f, 0.5f}, {0.2f, 1.0f});
  // From the shot's right edge at 0.9 to the enemy's left edge at 2.9 is 2 units, about 0.4 s at
  // speed 5, so one second is ample.
  world.StepSeconds(1.0f);
  EXPECT_EQ(enemy.hits, std::vector<int>({30}));
}

// ---- darts ----

TEST_F(HeroAttacks, DartCostsAndCooldown) {
  Armed();
  auto& defaults = world.Create("Defaults").Add<game::DefaultValue>();
  // The defaults write their first-run values in this frame, so the stocks are set afterwards, in
  // each case.
  world.Step();
  struct Case {
    const char* name;
    bool power;
    int darts, powerDarts;
    bool unlimited, practice, hideGUI;
    bool fires;
    int dartsAfter, powerAfter;
  } cases[] = {
      {"normal", false, 5, 2, false, false, false, true, 4, 2},
      {"normal, none left", false, 0, 2, false, false, false, false, 0, 2},
      {"normal, none left, HUD hidden", false, 0, 2, false, false, true, true, 0, 2},
      {"normal, unlimited", false, 0, 2, true, false, false, true, 0, 2},
      {"normal, unlimited with stock", false, 3, 2, true, false, false, true, 3, 2},
      {"normal, practice scene", false, 3, 2, false, true, false, true, 3, 2},
      {"power", true, 5, 2, false, false, false, true, 5, 1},
      {"power, none left", true, 5, 0, false, false, false, false, 5, 0},
      {"power, unlimited normal darts do not help", true, 5, 0, true, false, false, false, 5, 0},
  };
  Scene& scene = world.runtime().activeScene();
  for (const Case& c : cases) {
    GlobalValue::SetBullets(c.darts);
    GlobalValue::SetpowerBullet(c.powerDarts);
    // Unlimited applies to normal darts only: they fire from a stock of 0 and leave a stock of 3
    // untouched, while power darts still need their own.
    defaults.defaultBulletMax = c.unlimited;
    scene.buildIndex = c.practice ? game::RangeAttack::kPracticeSceneA : 2;
    gm->hideGUI = c.hideGUI;
    // No time passes between cases, so without this a case that follows a throw would be refused
    // by the cooldown and not by its stock.
    range->nextFire = 0.0f;
    EXPECT_EQ(range->Fire(c.power), c.fires) << c.name;
    EXPECT_EQ(GlobalValue::Bullets(), c.dartsAfter) << c.name;
    EXPECT_EQ(GlobalValue::powerBullet(), c.powerAfter) << c.name;
  }
  // The settings of the last case are undone so that the cooldown part below pays the usual price
  // for its throws.
  scene.buildIndex = 2;
  gm->hideGUI = false;
  defaults.defaultBulletMax = false;
  GlobalValue::SetBullets(5);
  GlobalValue::SetpowerBullet(5);
  range->nextFire = 0.0f;
  // One cooldown for both kinds.
  EXPECT_TRUE(range->Fire(false));
  // Refused throws must cost nothing: each stock goes from 5 to 4 for its one successful throw.
  EXPECT_FALSE(range->Fire(false));
  EXPECT_FALSE(range->Fire(true));
  world.StepSeconds(0.3f);
  EXPECT_TRUE(range->Fire(true));
  EXPECT_EQ(GlobalValue::Bullets(), 4);
  EXPECT_EQ(GlobalValue::powerBullet(), 4);
}

TEST_F(HeroAttacks, PowerThrowIsAFanOfFiveForOneDart) {
  Armed();
  attack->RangeAttack(true);
  EXPECT_EQ(GlobalValue::powerBullet(), 2);
  std::vector<SimpleProjectile*> darts = Flying(powerT);
  // The stock falls by one, yet five copies leave the pool.
  ASSERT_EQ(darts.size(), 5u);
  // The order is that of release: the middle dart first, then pairs above and below it, 0.1
  // further out each time.
  const float ys[] = {0.0f, 0.1f, -0.1f, 0.2f, -0.2f};
  for (size_t i = 0; i < darts.size(); ++i) {
    EXPECT_NEAR(darts[i]->Direction().y, ys[i], 1e-5f) << i;
    // The direction is not normalised: x stays 1 while y spreads the fan, so the outer darts move
    // slightly faster than the middle one.
    EXPECT_FLOAT_EQ(darts[i]->Direction().x, 1.0f);
    // 30 base damage, 2 from the dart upgrade and 15 for power make 47; the upgrade counts once
    // per dart.
    EXPECT_EQ(darts[i]->Damage, 30 + 2 + 15) << i;
    EXPECT_TRUE(darts[i]->isPower);
    EXPECT_EQ(darts[i]->Owner(), &hero->object());
    // No frame has run since the throw, so the darts are still at the fire point's x.
    EXPECT_NEAR(darts[i]->transform().position().x, 0.5f, 1e-4f);
  }
}

TEST_F(HeroAttacks, TripleDartsReleaseThreeForOneDart) {
  Armed(false, 4);
  range->normalSpeadBullet = 3;
  attack->RangeAttack(false);
  EXPECT_EQ(GlobalValue::Bullets(), 3);
  std::vector<SimpleProjectile*> darts = Flying(dartT);
  ASSERT_EQ(darts.size(), 3u);
  const float ys[] = {0.0f, 0.1f, -0.1f};
  for (size_t i = 0; i < darts.size(); ++i) {
    EXPECT_NEAR(darts[i]->Direction().y, ys[i], 1e-5f);
    // 30 base and 2 from the upgrade; the 15 for power is not added to normal darts.
    EXPECT_EQ(darts[i]->Damage, 32);
    EXPECT_FALSE(darts[i]->isPower);
  }
}

TEST_F(HeroAttacks, ADartTakenBackFromThePoolFliesItsWholeTime) {
  Armed(false, 10);
  range->normalSpeadBullet = 3;
  attack->RangeAttack(false);
  world.StepSeconds(0.3f);
  attack->RangeAttack(false);
  world.StepSeconds(0.3f);
  // Six copies in the pool: this throw takes back the three of the first one, still flying.
  attack->RangeAttack(false);
  world.Step();
  std::vector<SimpleProjectile*> darts = Flying(dartT);
  // Three throws of three give six darts and not nine, because the last throw reused the copies of
  // the first.
  ASSERT_EQ(darts.size(), 6u);
  for (SimpleProjectile* d : darts) EXPECT_TRUE(d->object().activeSelf());
  // 5 s of flight each, counted from its own throw: the second throw's are gone, the last's fly on.
  world.StepSeconds(4.85f);
  // The throws were at 0, 0.3 and 0.6 s, and it is now about 5.47 s. The second throw ended at 5.3
  // and the third lasts until 5.6. Had the reused darts kept their first timer, they would have
  // gone at 5.0 and none would be left.
  int flying = 0;
  for (SimpleProjectile* d : Flying(dartT)) flying += d->object().activeSelf() ? 1 : 0;
  EXPECT_EQ(flying, 3);
}

TEST_F(HeroAttacks, NoSwingOrThrowUnlessTheLevelIsInPlay) {
  Armed();
  const GameState states[] = {GameState::Menu, GameState::Dead, GameState::Finish, GameState::Waiting};
  for (GameState st : states) {
    SCOPED_TRACE(static_cast<int>(st));
    gm->State = st;
    // With the cooldown cleared, the game state is the one reason left for a throw to be refused.
    range->nextFire = 0.0f;
    attack->RangeAttack(false);
    attack->RangeAttack(true);
    attack->MeleeAttack();
    // Armed() asked for 10 darts, but the stock reads back as the dart limit, so the limit is what
    // an untouched stock is compared with.
    EXPECT_EQ(GlobalValue::Bullets(), GlobalValue::getDartLimited());
    EXPECT_EQ(GlobalValue::powerBullet(), 3);
    EXPECT_EQ(melee->currentCombo, 0);
  }
  // The same throw goes through once play resumes, which shows that the refusals above came from
  // the state.
  gm->State = GameState::Playing;
  range->nextFire = 0.0f;
  attack->RangeAttack(false);
  EXPECT_EQ(GlobalValue::Bullets(), GlobalValue::getDartLimited() - 1);
}

class Texts : public Component, public game::IFloatingTexts {
 public:
  std::vector<std::string> shown;
  SceneObject* ShowText(const game::FloatingTextParameter& para, vec2) override {
    shown.push_back(para.message);
    // No text object is made, so the caller must cope with null.
    return nullptr;
  }
};

TEST_F(HeroAttacks, APowerThrowWithNoneLeftSaysSo) {
  Armed(false, 5, 0);
  engine::testing::SoundCapture sounds;
  auto& sm = world.Create("Sound").Add<game::SoundManager>();
  sm.soundNotEnoughCoin = AudioClip::Silence("not_enough", 0.1f);
  auto& texts = world.Create("Texts").Add<Texts>();
  attack->RangeAttack(true);
  EXPECT_TRUE(Flying(powerT).empty());
  EXPECT_EQ(sounds.Count("not_enough"), 1);
  EXPECT_EQ(texts.shown, std::vector<std::string>({"No power darts"}));
  attack->RangeAttack(true);  // pressed again at once: said once
  EXPECT_EQ(texts.shown.size(), 1u);
  // 1.1 s outlasts the time during which the message is held back.
  world.StepSeconds(1.1f);
  attack->RangeAttack(true);
  EXPECT_EQ(texts.shown.size(), 2u);
  EXPECT_EQ(sounds.Count("not_enough"), 2);
  // With stock the throw is silent about it.
  GlobalValue::SetpowerBullet(1);
  // Waiting again first matters: otherwise the silence could come from the held-back message and
  // not from the throw having stock.
  world.StepSeconds(1.1f);
  attack->RangeAttack(true);
  EXPECT_EQ(texts.shown.size(), 2u);
}

TEST_F(HeroAttacks, ThrowFromAWallGoesAwayFromItFromTheHerosCentreLine) {
  Armed();
  hero->wallSliding = true;
  EXPECT_TRUE(range->Fire(false));
  std::vector<SimpleProjectile*> darts = Flying(dartT);
  ASSERT_EQ(darts.size(), 1u);
  // The hero faces right, towards the wall, so the dart must leave to the left.
  EXPECT_EQ(darts[0]->Direction(), vec2(-1.0f, 0.0f));
  // The usual fire point lies 0.5 ahead of him, on the wall's side, so the dart starts from his
  // own x instead.
  EXPECT_NEAR(darts[0]->transform().position().x, hero->transform().position().x, 1e-4f);
}

TEST_F(HeroAttacks, HeldFireRepeatsOnlyWithHoldShooting) {
  Armed();
  auto& defaults = world.Create("Defaults").Add<game::DefaultValue>();
  world.Step();
  GlobalValue::SetBullets(6);  // a full stock, after the defaults have written the first-run values
  hero->isHoldNormalBullet = true;
  // One second is four cooldowns long, so repeated fire would clearly show in the stock.
  world.StepSeconds(1.0f);
  EXPECT_EQ(GlobalValue::Bullets(), 6);  // single press: holding does nothing more
  defaults.normalBulletType = game::NormalBulletType::HoldShooting;
  world.StepSeconds(1.0f);
  int thrown = 6 - GlobalValue::Bullets();
  // 1 s divided by 0.25 s gives 4 throws; one either way allows for where the frames fall.
  EXPECT_GE(thrown, 3);  // paced by the 0.25 s cooldown
  EXPECT_LE(thrown, 5);
  hero->isHoldNormalBullet = false;
  int left = GlobalValue::Bullets();
  world.StepSeconds(0.5f);
  // Letting go stops the fire: half a second is two cooldowns, and the stock must not move.
  EXPECT_EQ(GlobalValue::Bullets(), left);
}

// ---- shooting enemy shots down ----

TEST_F(HeroAttacks, ShootingAShotDownPaysOnlyForTheHerosHits) {
  Armed();
  SceneObject& enemy = world.Create("Enemy");
  SceneObject& heroDart = world.Create("HeroDart");
  // A projectile as instigator is judged by its owner: this dart belongs to the hero and earns the
  // 5 points, while the enemy's shot below earns none.
  heroDart.Add<SimpleProjectile>().SetOwner(&hero->object());
  SceneObject& enemyShot = world.Create("EnemyShot2");
  enemyShot.Add<SimpleProjectile>().SetOwner(&enemy);
  struct Case {
    const char* name;
    SceneObject* instigator;
    int points;
  } cases[] = {
      {"the hero", &hero->object(), 5},   {"the hero's dart", &heroDart, 5}, {"an enemy", &enemy, 0},
      {"an enemy's shot", &enemyShot, 0}, {"nothing", nullptr, 0},
  };
  for (const Case& c : cases) {
    // Each case gets a new shot because the hit switches it off, whoever made it.
    SceneObject& o = world.Create("Target shot");
    auto& s = o.Add<SimpleProjectile>();
    s.pointToGivePlayer = 5;
    // Points add up over the cases, so the difference is compared and not the total.
    int before = gm->Point;
    s.TakeDamage(10, vec2(0.0f), c.instigator, vec3(0.0f));
    EXPECT_EQ(gm->Point - before, c.points) << c.name;
    EXPECT_FALSE(o.activeSelf()) << c.name;
  }
}

// A lava ball goes out only when a dart meets it, though the dart names the hero as its
// instigator just as the sword and the dodge do.
TEST_F(HeroAttacks, OnlyAThrownDartPutsALavaBallOut) {
  Armed();
  enum class How { Swing, Dart, Dodge };
  struct Case {
    const char* name;
    How how;
    float x;  // where the ball hangs, in the swing's circle or down the dart's and dodge's path
    bool dartsKillIt;
    bool out;
  } cases[] = {
      {"a sword swing", How::Swing, 0.9f, true, false},
      {"a thrown dart", How::Dart, 2.5f, true, true},
      {"a dodge through it", How::Dodge, 2.5f, true, false},
      {"a thrown dart at a ball darts cannot kill", How::Dart, 2.5f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The dodge moves the hero, and the ball positions are measured from x = 0, so he is put back
    // before each case.
    hero->transform().SetPosition({0.0f, 0.0f, 0.0f});
    world.StepSeconds(0.5f);  // the dart's cooldown and the last dodge run out
    SceneObject& ball = world.Create("Lava Ball");
    ball.SetLayer(L("Enemy"));
    ball.transform().SetPosition({c.x, 0.6f, 0.0f});
    auto& circle = ball.Add<CircleCollider>();
    circle.SetRadius(0.3f);
    circle.SetIsTrigger(true);
    ball.Add<game::FireBallAI>().isKillByProjectile = c.dartsKillIt;
    world.Step();
    // The reference turns null when the ball is destroyed, so it can be asked afterwards whether
    // the ball went out; the plain `ball` could not.
    Ref<SceneObject> alive(&ball);
    switch (c.how) {
      case How::Swing:
        melee->Check4Hit();
        break;
      case How::Dart:
        attack->RangeAttack(false);
        break;
      case How::Dodge:
        hero->Dogge(false);
        break;
    }
    world.StepSeconds(0.6f);
    EXPECT_EQ(alive.get() == nullptr, c.out);
    // A ball that survived is removed, or it would hang in the way of the next case. The frame
    // after it lets the removal take effect.
    if (alive) Destroy(ball);
    world.Step();
  }
}

}  // namespace
}  // namespace heroattack
