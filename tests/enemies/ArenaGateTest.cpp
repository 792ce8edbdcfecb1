// The arena gate: the hero walking into its trigger shuts it behind him at a fixed step per frame;
// other bodies, a manual gate and a second entry change nothing; a hero who comes back outside
// the arena finds the gate open again, one who comes back inside stays shut in with the boss.
#include "../player/MagnetField.h"
#include "EnemyScene.h"
#include "enemies/CloseGateBoss.h"

namespace arenagate {
namespace {

using namespace engine;
using game::CloseGateBoss;
using game::MoveType;
using game::Player;
using herotest::L;

class ArenaGate : public enemytest::EnemyScene {
 protected:
  // A gate body at x = 10 standing open at y = 4, and its trigger 3 units into the arena (x = 13)
  // with its centre at y = 1.
  CloseGateBoss& Gate(MoveType type = MoveType::Up2Down) {
    SceneObject& body = world.Create("Gate body");
    body.transform().SetPosition({10.0f, 4.0f, 0.0f});
    gateBody = &body;
    BoxCollider& t = Trigger({13.0f, 1.0f}, {1.0f, 2.0f}, "Untagged");
    CloseGateBoss& g = t.object().Add<CloseGateBoss>();
    g.TheGate = &body;
    g.moveType = type;
    g.sound = Sound("gate_shut");
    return g;
  }
  float GateY() const { return gateBody->transform().position().y; }
  SceneObject* gateBody = nullptr;
};

TEST_F(ArenaGate, TheHeroEnteringShutsItSixUnitsDownInSixtyFramesAndItStaysShut) {
  Floor();
  CloseGateBoss& g = Gate();
  Player& p = HeroAt({11.5f, 0.0f});
  world.Step();
  EXPECT_FALSE(g.active);
  p.transform().SetPosition({13.0f, 0.0f, 0.0f});
  world.Step();
  ASSERT_TRUE(g.active);
  EXPECT_EQ(sounds->Count("gate_shut"), 1);
  // Closed place: the trigger's y (1) + bottomLocalPos (-3) = -2, six units below the open 4.
  world.Step(58);
  EXPECT_GT(GateY(), -2.0f + 0.05f) << "one frame short of the way";
  world.Step(2);
  EXPECT_NEAR(GateY(), -2.0f, 1e-4f);
  EXPECT_FLOAT_EQ(gateBody->transform().position().x, 10.0f);
  // Leaving and coming back does not sound it again or move it.
  p.transform().SetPosition({16.0f, 0.0f, 0.0f});
  world.Step(3);
  p.transform().SetPosition({13.0f, 0.0f, 0.0f});
  world.Step(30);
  EXPECT_EQ(sounds->Count("gate_shut"), 1);
  EXPECT_NEAR(GateY(), -2.0f, 1e-4f);
}

TEST_F(ArenaGate, TheStepIsPerFrameWhateverTheFrameTime) {
  for (float delta : {1.0f / 30.0f, 1.0f / 120.0f}) {
    SCOPED_TRACE(delta);
    CloseGateBoss& g = Gate(MoveType::Down2Up);
    g.ActiveTheGate();
    // Down2Up shuts at y 1 + 3 = 4 from the open 4: move it down first so there is a way to go.
    gateBody->transform().SetPosition({10.0f, -2.0f, 0.0f});
    world.Step(30, delta);
    EXPECT_NEAR(GateY(), 1.0f, 1e-4f) << "30 steps of 0.1 from -2";
    world.Step(40, delta);
    EXPECT_NEAR(GateY(), 4.0f, 1e-4f);
    Destroy(g.object());
    Destroy(*gateBody);
    world.Step();
  }
}

TEST_F(ArenaGate, OnlyTheHerosBodyShutsIt) {
  Floor();
  CloseGateBoss& g = Gate();
  // An enemy body walking through is not the hero.
  game::Enemy& e = MakeEnemy({13.0f, 0.0f});
  e.object().Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
  world.Step(3);
  EXPECT_FALSE(g.active);

  // The hero's coin magnet reaching into the trigger from outside the doorway is not the hero.
  Player& p = HeroAt({9.0f, 0.0f});
  magnettest::AddMagnetField(world, p.object());
  world.Step(3);
  EXPECT_FALSE(g.active) << "the magnet shut the gate on a hero outside";
  p.transform().SetPosition({13.0f, 0.0f, 0.0f});
  world.Step(3);
  EXPECT_TRUE(g.active);
}

TEST_F(ArenaGate, AManualGateWaitsForItsCall) {
  Floor();
  CloseGateBoss& g = Gate();
  g.SetManual();
  HeroAt({13.0f, 0.0f});
  world.Step(3);
  EXPECT_FALSE(g.active) << "a manual gate ignores its trigger";
  EXPECT_FLOAT_EQ(GateY(), 4.0f);
  g.ActiveTheGate();
  g.ActiveTheGate();
  EXPECT_TRUE(g.active);
  EXPECT_EQ(sounds->Count("gate_shut"), 1) << "a second call does not play the sound again";
}

TEST_F(ArenaGate, ComingBackOutsideOpensItAgainAndInsideKeepsItShut) {
  struct Case {
    float checkpointX;
    bool reopens;
  } cases[] = {{2.0f, true}, {9.9f, true}, {10.5f, false}, {20.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.checkpointX);
    CloseGateBoss& g = Gate();
    g.ActiveTheGate();
    world.Step(80);
    ASSERT_NEAR(GateY(), -2.0f, 1e-4f);
    gm->SaveCheckPoint({c.checkpointX, 0.0f});
    g.IOnRespawn();
    world.Step(80);
    EXPECT_EQ(g.active, !c.reopens);
    EXPECT_NEAR(GateY(), c.reopens ? 4.0f : -2.0f, 1e-4f);
    if (c.reopens) {
      EXPECT_FALSE(g.isReopening());
      // Open again, it shuts again when the hero next walks in.
      g.ActiveTheGate();
      world.Step(80);
      EXPECT_NEAR(GateY(), -2.0f, 1e-4f);
    }
    Destroy(g.object());
    Destroy(*gateBody);
    world.Step();
  }
}

TEST_F(ArenaGate, AGateWithoutABodyIsHarmless) {
  Floor();
  BoxCollider& t = Trigger({13.0f, 1.0f}, {1.0f, 2.0f}, "Untagged");
  CloseGateBoss& g = t.object().Add<CloseGateBoss>();
  HeroAt({13.0f, 0.0f});
  world.Step(5);
  EXPECT_TRUE(g.active);
  g.IOnRespawn();
  world.Step(2);
}

}  // namespace
}  // namespace arenagate
