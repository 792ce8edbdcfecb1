// Kill volumes: the hero dies through the level's death path; god mode may let it through;
// enemies and other bodies are switched off when the volume says so.
#include "LevelScene.h"
#include "level/KillPlayerOnTouch.h"
#include "level/TriggerObstacles.h"

namespace leveltest {
namespace {

// Places kill volumes over a hero, an enemy or a loose body and checks who is affected and how.
// The hero's death is read from the game manager's life count, while other bodies are judged by
// whether their object is still active. The closing test covers a trigger that keeps its targets
// inactive until the hero's contact, which it simulates by calling the contact method directly.
class Kill : public LevelScene {
 protected:
  game::KillPlayerOnTouch& Volume(vec2 center) {
    BoxCollider& b = Trigger(center, {1.0f, 1.0f}, "Trap");
    return b.object().Add<game::KillPlayerOnTouch>();
  }
};

struct KillCase {
  bool god;
  game::GodObstacles obstacles;
  bool killAnything;
  bool dies;
};

class KillHero : public Kill, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillHero, TheHeroDiesThroughTheLevelFlowUnlessGodModeLetsItThrough) {
  const KillCase& c = GetParam();
  Floor();
  Player& p = Playing({0.0f, 0.0f});
  auto& gm = Flow(3);
  world.Step();
  gm.State = game::GameState::Playing;
  // Read once play has begun and before the volume exists, so a difference can only come from the
  // touch.
  const int lives = gm.gameLifes;
  p.GodMode = c.god;
  p.godObstacles = c.obstacles;
  Volume({0.0f, 0.5f}).killAnything = c.killAnything;
  world.Step(3);
  EXPECT_TRUE(p.object().activeSelf());
  // Three frames inside the volume cost exactly one life, and the hero's object stays active even
  // when killAnything is set.
  EXPECT_EQ(gm.gameLifes, c.dies ? lives - 1 : lives);
}

// GodObstacles matters only with god mode on: Through spares the hero and GetKill does not.
INSTANTIATE_TEST_SUITE_P(Table, KillHero,
                         ::testing::Values(KillCase{false, game::GodObstacles::Through, false, true},
                                           KillCase{true, game::GodObstacles::Through, false, false},
                                           KillCase{true, game::GodObstacles::GetKill, false, true},
                                           KillCase{false, game::GodObstacles::Through, true, true}));

TEST_F(Kill, AHeroOutOfPlayIsLeftAlone) {
  Floor();
  Player& p = Hero({0.0f, 0.0f});
  auto& gm = Flow(3);
  world.Step(2);
  const int lives = gm.gameLifes;
  // Guards the premise: without it the test could pass or fail for a hero already in play.
  ASSERT_FALSE(p.isPlaying());
  Volume({0.0f, 0.5f});
  world.Step(3);
  EXPECT_EQ(gm.gameLifes, lives);
}

TEST_F(Kill, EnemiesAreSwitchedOffOnlyWhenTheVolumeKillsThem) {
  for (bool killEnemies : {false, true}) {
    SCOPED_TRACE(killEnemies);
    // The bool counts as 0 or 1, so the passes work at x = 20 and x = 25 and their volumes never
    // overlap.
    herotest::Target& enemy = Enemy({20.0f + killEnemies * 5.0f, 0.5f});
    enemy.object().Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
    world.Step();
    Volume({20.0f + killEnemies * 5.0f, 0.5f}).killEnemies = killEnemies;
    world.Step(3);
    EXPECT_EQ(enemy.object().activeSelf(), !killEnemies);
  }
}

TEST_F(Kill, AVolumeThatKillsAnythingSwitchesOffAnyBody) {
  // Body() takes the position of the feet, so this box spans y = 0 to 0.5 and the volume is
  // centred on its middle.
  SceneObject& rock = Body({30.0f, 0.0f}, {0.5f, 0.5f}, "Default").object();
  world.Step();
  Volume({30.0f, 0.25f}).killAnything = true;
  world.Step(3);
  EXPECT_FALSE(rock.activeSelf());
}

class Obstacles : public LevelScene {};

// A moving part of an obstacle: counts its frames.
class Ticker : public Component {
 public:
  int frames = 0;
  void OnFrame() override { ++frames; }
};

TEST_F(Obstacles, TheTriggerHoldsItsTargetsUntilTheHeroEntersAndFiresOnce) {
  SceneObject& stone = world.Create("[SOBSTACLE] Stone Rolling");
  Ticker& t = stone.Add<Ticker>();
  // No field of the trigger is given this sign, so the trigger has to find it by itself.
  SceneObject& warn = world.Create("WarnSign");
  warn.SetActive(false);
  SceneObject& o = world.Create("Trigger");
  auto& trig = o.Add<game::TriggerObstacles>();
  trig.targets.push_back(&stone);
  // The call made on creation saw an empty list; this second one lets the trigger switch the stone
  // off.
  trig.OnCreate();  // the targets were set after creation
  world.Step(5);
  EXPECT_FALSE(stone.activeSelf());
  EXPECT_EQ(t.frames, 0);
  trig.OnContactPlayer();
  EXPECT_TRUE(warn.activeSelf());
  world.Step(5);
  EXPECT_TRUE(stone.activeSelf());
  // Exactly five frames for five steps: the stone wakes in time for the very first step after the
  // contact.
  EXPECT_EQ(t.frames, 5);
  // Switched off by hand so that a second firing would be visible as the sign coming back on.
  warn.SetActive(false);
  trig.OnContactPlayer();
  EXPECT_FALSE(warn.activeSelf());
  EXPECT_TRUE(trig.isWorked);
}

}  // namespace
}  // namespace leveltest
