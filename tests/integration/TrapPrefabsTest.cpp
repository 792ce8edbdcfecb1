// The shipped trap prefabs wired as the gallery and the levels use them.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/GameStart.h"
#include "enemies/GroupEnemySystemUI.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/TiledMap.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/testing/World.h"
#include "level/LaserObstacle.h"
#include "level/RotateObjController.h"
#include "level/SmartDamageObject.h"
#include "level/StandFallingSpikedObject.h"

using namespace engine;

namespace {

// Places trap and sign prefabs in a test world and checks that their parts work together as
// shipped. The fixture registers the game types, applies the project settings and clears the
// prefab store before each test, so that Place starts from the same state. Place clones a template
// at a position, and a test then steps the world, looks up the component it needs and drives it by
// direct calls. Where a hit destroys the object, a Ref taken earlier is what tells whether it
// still exists.
class TrapPrefabs : public ::testing::Test {
 protected:
  void SetUp() override {
    game::RegisterAllTypes();
    ProjectSettings::Get().Apply();
    Prefabs::Clear();
  }
  SceneObject& Place(const char* name, vec3 at, float angle = 0.0f) {
    SceneObject* tpl = Prefabs::Get(name);
    EXPECT_NE(tpl, nullptr) << name;
    return Clone(*tpl, at, glm::angleAxis(glm::radians(angle), vec3(0, 0, 1)));
  }
  engine::testing::World world;
};

TEST_F(TrapPrefabs, ALaserTurnedOnItsSideShinesSideways) {
  // Turning by -90 degrees about z takes up (0, 1) to right (1, 0). The beam must therefore run
  // along x from 0.4 to 6.0 while y stays at the laser's own height of 5.
  SceneObject& l = Place("traps/Laser", {0, 5, 0}, -90.0f);
  world.Step(2);
  auto* line = l.Get<LineRenderer>();
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_NEAR(line->GetPosition(0).x, 0.4f, 1e-3f);
  EXPECT_NEAR(line->GetPosition(1).x, 6.0f, 1e-3f);
  EXPECT_NEAR(line->GetPosition(1).y, 5.0f, 1e-3f);
}

TEST_F(TrapPrefabs, TheGalleryHoldsEveryTrapAndLoadsCleanly) {
  SceneObject* map = TiledMap::Load("levels/test_traps.tmj");
  ASSERT_NE(map, nullptr);
  // Each line logged so far becomes a failure of its own, so a warning during the load fails the
  // test with its text even though the map came back non-null.
  for (auto& l : world.logs().Lines()) ADD_FAILURE() << l.text;
  std::set<std::string> used;
  // Held in a std::function because the lambda calls itself: it collects the registered type names
  // of an object's components, then descends into the children.
  std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
    for (auto& c : o.components()) used.insert(Types::Of(*c).name);
    for (Transform* t : o.transform().children()) walk(t->object());
  };
  walk(*map);
  for (const char* t :
       {"StandFallingSpikedObject", "LaserObstacle", "SpearTrap", "SmartFallingStone", "FallingObj",
        "GiveDamageToTarget", "SmartDamageObject", "RotateObjController", "SmartRotationObject",
        "WheelRotation", "DarkRoomTrigger", "RespawnObjGuard", "TriggerObstacles"})
    EXPECT_TRUE(used.contains(t)) << t;
}

TEST_F(TrapPrefabs, ABarrelTakesItsHitsAndBreaksIntoDebris) {
  SceneObject& b = Place("traps/Barrel", {0, 0, 0});
  Ref<SceneObject> r(&b);
  world.Step();
  auto* prop = b.Get<game::SmartDamageObject>();
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(b.layer(), Layers::Index("Enemy"));  // where the hero's sword reaches
  // The two hits bracket the barrel's strength: 30 damage must leave it standing, and a second 30
  // must break it. After the second, b and prop may no longer be used, so only the Ref is read.
  prop->TakeDamage(30, vec2(0), nullptr, vec3(0));
  world.Step();
  EXPECT_TRUE(r);
  prop->TakeDamage(30, vec2(0), nullptr, vec3(0));
  world.Step();
  EXPECT_FALSE(r);
  EXPECT_NE(FindByName("BarrelDebris"), nullptr);
}

TEST_F(TrapPrefabs, AHitTurnsTheGateOutOfTheWay) {
  SceneObject& g = Place("traps/TurnGate", {0, 5, 0});
  world.Step();
  // Probes a fixed point two units below the gate's origin on the Ground layer. The same probe
  // runs before and after the hit, so the change can only come from the gate having moved.
  auto blocked = [] {
    return Physics::OverlapPoint({0.0f, 3.0f}, LayerMask::Of(Layers::Index("Ground"))) != nullptr;
  };
  EXPECT_TRUE(blocked());
  SceneObject* hitbox = g.Find("Hitbox");
  ASSERT_NE(hitbox, nullptr);
  auto* turn = hitbox->Get<game::RotateObjController>();
  ASSERT_NE(turn, nullptr);
  turn->TakeDamage(30, vec2(0), nullptr, vec3(0));
  // Half a second must be enough for the whole turn: isRotating has to be false again before the
  // way is probed.
  world.StepSeconds(0.5f);
  EXPECT_FALSE(turn->isRotating);
  EXPECT_FALSE(blocked());
}

TEST_F(TrapPrefabs, ASpikedPlatformSmashesOnTheGroundAndComesBackOnRespawn) {
  SceneObject& ground = Create("Ground");
  ground.SetLayer(Layers::Index("Ground"));
  ground.transform().SetPosition({0, -1, 0});
  // Centred at y -1 and 2 high, so the ground's top lies at y 0, four units below the platform's
  // origin.
  ground.Add<BoxCollider>().SetSize({20, 2});
  SceneObject& t = Place("traps/SpikedPlatform", {0, 4, 0});
  world.Step();
  auto* trap = t.Get<game::StandFallingSpikedObject>();
  ASSERT_NE(trap, nullptr);
  trap->Work();
  ASSERT_TRUE(world.StepUntil([&] { return !t.activeSelf(); }, 240));
  EXPECT_NE(FindByName("StoneDebris"), nullptr);
  // The smash deactivates the platform instead of destroying it, so t and trap stay valid and the
  // respawn can be called on the inactive object.
  trap->IOnRespawn();
  EXPECT_TRUE(t.activeSelf());
  EXPECT_EQ(t.transform().position(), vec3(0, 4, 0));
}

TEST_F(TrapPrefabs, TheAmbushSignsStartHidden) {
  SceneObject& s = Place("ui/WaveSigns", {0, 0, 0});
  world.Step();
  auto* ui = s.Get<game::GroupEnemySystemUI>();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(game::GroupEnemySystemUI::Instance.get(), ui);
  ASSERT_TRUE(ui->warning && ui->clean);
  EXPECT_FALSE(ui->warning->activeSelf());
  ui->ShowWarning(true);
  EXPECT_TRUE(ui->warning->activeSelf());
}

}  // namespace
