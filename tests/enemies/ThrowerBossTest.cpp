// The standing thrower boss: it faces the hero keeping its designed size, throws only once its
// fight has started (and only one rhythm however often it is started), dies on the hit that takes
// its health to 0, and a dead thrower never throws again; the level boss finishes the level, the
// ordinary one drops its loot and goes 2 s later; missing parts and a health of 0 are harmless.
#include "EnemyScene.h"
#include "enemies/BOSS_2.h"
#include "engine/data/AssetFiles.h"
#include "engine/physics/RigidBody.h"

namespace throwerboss {
namespace {

using namespace engine;
using enemytest::FxCounter;
using game::BOSS_2;
using game::Player;
using herotest::L;

// Counts the stones thrown.
class StoneCounter : public Component {
 public:
  static inline int made = 0;
  void OnEnable() override { ++made; }
};

class ThrowerBoss : public enemytest::EnemyScene {
 protected:
  void SetUp() override {
    EnemyScene::SetUp();
    StoneCounter::made = 0;
  }
  // The golem standing at x = 8 with its hand 2 units up, built in code; first frame not yet run.
  BOSS_2& Golem(float scaleX = 1.0f) {
    SceneObject& o = world.Create("Golem");
    o.SetLayer(L("Enemy"));
    o.transform().SetPosition({8.0f, 0.0f, 0.0f});
    o.transform().SetLocalScale({scaleX, std::abs(scaleX), 1.0f});
    auto& box = o.Add<BoxCollider>();
    box.SetSize({2.0f, 2.5f});
    box.SetOffset({0.0f, 1.25f});
    box.SetIsTrigger(true);
    o.Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
    drops = &o.Add<enemytest::DropCounter>();
    SceneObject& hand = world.Create("Hand", &o);
    hand.transform().SetLocalPosition({0.5f, 2.0f, 0.0f});
    BOSS_2& b = o.Add<BOSS_2>();
    b.attackPoint = &hand;
    SceneObject& stone = world.runtime().CreateTemplate("Stone");
    stone.Add<StoneCounter>();
    b.Stone = &stone;
    b.deadFX = &PlainTemplate("Dust");
    b.throwSound = Sound("golem_throw");
    b.hurtSound = Sound("golem_hurt");
    b.deadSound = Sound("golem_dead");
    return b;
  }
};

TEST_F(ThrowerBoss, FacesTheHeroKeepingItsDesignedSize) {
  Floor();
  BOSS_2& b = Golem(1.5f);
  Player& p = HeroAt({2.0f, 0.0f});
  struct Case {
    float heroX;
    float scaleX;
  } cases[] = {{2.0f, 1.5f}, {14.0f, -1.5f}, {7.5f, 1.5f}, {8.5f, -1.5f}};
  for (const Case& c : cases) {
    p.transform().SetPosition({c.heroX, 0.0f, 0.0f});
    world.Step();
    EXPECT_FLOAT_EQ(b.transform().localScale().x, c.scaleX) << "hero at " << c.heroX;
    EXPECT_FLOAT_EQ(b.transform().localScale().y, 1.5f);
  }
}

TEST_F(ThrowerBoss, ThrowsOnlyAfterPlayAndStartingTwiceKeepsOneRhythm) {
  Floor();
  BOSS_2& b = Golem();
  HeroAt({2.0f, 0.0f});
  world.Step(3);
  EXPECT_FALSE(b.isThrowing());
  b.Play();
  b.Play();
  b.Play();
  EXPECT_TRUE(b.isThrowing());
  b.ThrowStone();
  EXPECT_EQ(StoneCounter::made, 1);
  EXPECT_EQ(sounds->Count("golem_throw"), 1);
  // The stone appears at the hand, unrotated.
  SceneObject* stone = nullptr;
  world.runtime().ForEachObject([&](SceneObject& o) {
    if (o.Get<StoneCounter>() && !o.isTemplate()) stone = &o;
  });
  ASSERT_NE(stone, nullptr);
  EXPECT_NEAR(stone->transform().position().x, 8.5f, 1e-4f);
  EXPECT_NEAR(stone->transform().position().y, 2.0f, 1e-4f);
  // The rhythm keeps going while the level plays.
  world.StepSeconds(9.0f);
  EXPECT_TRUE(b.isThrowing());
}

TEST_F(ThrowerBoss, DiesOnTheHitThatReachesZeroAndADeadThrowerNeverThrows) {
  Floor();
  BOSS_2& b = Golem();
  HeroAt({2.0f, 0.0f});
  world.Step();
  b.Play();
  ASSERT_NE(b.healthBar.get(), nullptr) << "the shipped HealthBar template makes a bar";
  b.TakeDamage(499, vec2(0.0f), nullptr, vec3(0.0f));
  EXPECT_FALSE(b.isDead);
  EXPECT_EQ(b.currentHealth, 1);
  EXPECT_NEAR(b.healthBar->Fill(), 1.0f / 500.0f, 1e-6f);
  EXPECT_EQ(sounds->Count("golem_hurt"), 1);
  b.TakeDamage(1, vec2(0.0f), nullptr, vec3(0.0f));
  EXPECT_TRUE(b.isDead);
  EXPECT_EQ(sounds->Count("golem_dead"), 1);
  EXPECT_FALSE(b.isThrowing()) << "death ends the rhythm";
  EXPECT_FALSE(b.object().Get<BoxCollider>()->enabled());
  EXPECT_EQ(drops->drops, 1);

  // The throw frame of an animation still running, and any time after: nothing.
  b.ThrowStone();
  world.StepSeconds(1.5f);
  b.ThrowStone();
  EXPECT_EQ(StoneCounter::made, 0);
  EXPECT_EQ(sounds->Count("golem_throw"), 0);
  // Further hits on the corpse count for nothing.
  b.TakeDamage(50, vec2(0.0f), nullptr, vec3(0.0f));
  EXPECT_EQ(sounds->Count("golem_dead"), 1);
  EXPECT_EQ(drops->drops, 1);

  Ref<SceneObject> body = &b.object();
  const int dustBefore = FxCounter::made;
  world.StepSeconds(0.3f);
  EXPECT_FALSE(body.get() == nullptr) << "removed 2 s after death, not sooner";
  world.StepSeconds(0.3f);
  EXPECT_EQ(body.get(), nullptr);
  EXPECT_EQ(FxCounter::made, dustBefore + 1) << "its dust effect is left behind";
  EXPECT_EQ(gm->State, game::GameState::Playing) << "an ordinary thrower does not finish the level";
}

TEST_F(ThrowerBoss, TheLevelBossFinishesTheLevelWithAllStars) {
  Floor();
  BOSS_2& b = Golem();
  b.isBoss = true;
  HeroAt({2.0f, 0.0f});
  world.Step();
  b.Play();
  b.TakeDamage(600, vec2(0.0f), nullptr, vec3(0.0f));
  EXPECT_EQ(gm->State, game::GameState::Finish);
  EXPECT_EQ(gm->MissionStarCollected, 3);
  EXPECT_EQ(drops->drops, 0);
  world.StepSeconds(3.0f);
  EXPECT_FALSE(b.IsDestroyed()) << "the level boss stays to the finish panel";
}

TEST_F(ThrowerBoss, NoBarTemplateNoStoneAndZeroHealthAreHarmless) {
  Floor();
  AssetFiles::SetRoot(SB_TEST_DATA_DIR "/no-such-folder");
  Resources::Clear();
  BOSS_2& b = Golem();
  b.health = 0;
  b.Stone = nullptr;
  HeroAt({2.0f, 0.0f});
  world.Step();
  EXPECT_EQ(b.healthBar.get(), nullptr);
  EXPECT_FLOAT_EQ(b.HealthFraction(), 0.0f);
  b.Play();
  b.ThrowStone();
  EXPECT_EQ(sounds->Count("golem_throw"), 1);
  b.TakeDamage(1, vec2(0.0f), nullptr, vec3(0.0f));
  EXPECT_TRUE(b.isDead);
  EXPECT_FLOAT_EQ(b.HealthFraction(), 0.0f);
  AssetFiles::ResetRoot();
  Resources::Clear();
}

}  // namespace
}  // namespace throwerboss
