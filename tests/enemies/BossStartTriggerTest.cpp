// The boss's start zone: the hero's body walking in starts the boss it names once, after its
// delay; the hero's coin magnet reaching in ahead of him, other bodies and a second entry do not.
#include "../player/MagnetField.h"
#include "EnemyScene.h"
#include "enemies/BossStartTrigger.h"

namespace bossstart {
namespace {

using namespace engine;
using game::BossStartTrigger;

// A boss of its own kind: counts the "Play" calls it is sent by name.
class PlayCounter : public Component {
 public:
  int plays = 0;
  void Play() { ++plays; }
  static void DeclareMethods(Methods<PlayCounter>& m) { m("Play", &PlayCounter::Play); }
};

class BossStart : public enemytest::EnemyScene {
 protected:
  void SetUp() override {
    EnemyScene::SetUp();
    Types::Register<PlayCounter>("TestPlayCounter");
  }
  // The zone as the arenas place it: 1 wide and 6 tall at x = 10, naming a boss further in.
  BossStartTrigger& Zone(float delay) {
    BoxCollider& t = Trigger({10.0f, 3.0f}, {1.0f, 6.0f}, "Untagged");
    BossStartTrigger& z = t.object().Add<BossStartTrigger>();
    SceneObject& boss = world.Create("Boss");
    boss.transform().SetPosition({18.0f, 0.0f, 0.0f});
    counter = &boss.Add<PlayCounter>();
    z.boss = &boss;
    z.delay = delay;
    return z;
  }
  PlayCounter* counter = nullptr;
};

TEST_F(BossStart, OnlyTheHerosBodyStartsTheBossAndOnlyOnce) {
  Floor();
  for (float delay : {0.0f, 0.5f}) {
    SCOPED_TRACE(delay);
    BossStartTrigger& z = Zone(delay);
    game::Player& p = HeroAt({0.0f, 0.0f});
    magnettest::AddMagnetField(world, p.object());
    const magnettest::Step steps[] = {
        {4.0f, false, "neither body nor field inside"},
        {7.0f, false, "only the magnet's field reaches in (to 10.5)"},
        {9.8f, true, "the body's edge is in"},
        {14.0f, true, "out again"},
        {10.0f, true, "a second entry"},
    };
    for (const magnettest::Step& s : steps) {
      SCOPED_TRACE(s.what);
      p.transform().SetPosition({s.heroX, 0.0f, 0.0f});
      world.Step(2);
      if (delay > 0.0f && s.fired && counter->plays == 0) {
        EXPECT_TRUE(z.isWorked);
        world.StepSeconds(delay - 0.1f);
        EXPECT_EQ(counter->plays, 0) << "started before its delay";
      }
      world.StepSeconds(delay + 0.1f);
      EXPECT_EQ(counter->plays, s.fired ? 1 : 0);
      EXPECT_EQ(z.isWorked, s.fired);
    }
    Destroy(z.object());
    Destroy(counter->object());
    Destroy(p.object());
    world.Step();
  }
}

TEST_F(BossStart, AnotherBodyDoesNotStartIt) {
  Floor();
  BossStartTrigger& z = Zone(0.0f);
  game::Enemy& e = MakeEnemy({10.0f, 0.0f});
  e.object().Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
  world.StepSeconds(0.5f);
  EXPECT_FALSE(z.isWorked);
  EXPECT_EQ(counter->plays, 0);
}

}  // namespace
}  // namespace bossstart
