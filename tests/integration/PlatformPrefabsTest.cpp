// The shipped level-object prefabs wired up as the levels use them: the pulley's sensors reach
// their controller, a moving platform follows a path object and carries a rider, and the spring
// plays its push.
#include <gtest/gtest.h>

#include "app/GameStart.h"
#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/data/MapPath.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/TiledMap.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/World.h"
#include "level/PlatformControllerNEW.h"
#include "level/Spring.h"
#include "level/TruckleController.h"
#include "level/TruckleTrigger.h"
#include "player/Controller2D.h"

using namespace engine;

namespace {

// Unlike a full game start, this sets up only types, project settings and an empty prefab store,
// which is enough to place single level objects.
class LevelPrefabs : public ::testing::Test {
 protected:
  // The project settings are applied before the tests look up layers such as Player and Platform
  // by name.
  void SetUp() override {
    game::RegisterAllTypes();
    ProjectSettings::Get().Apply();
    Prefabs::Clear();
  }
  SceneObject& Place(const char* name, vec3 at) {
    SceneObject* tpl = Prefabs::Get(name);
    EXPECT_NE(tpl, nullptr) << name;
    return Clone(*tpl, at, quat(1, 0, 0, 0));
  }
  engine::testing::World world;
};

TEST_F(LevelPrefabs, ThePulleysSensorsReachItsController) {
  SceneObject& p = Place("level/Pulley", {0, 0, 0});
  auto* ctrl = p.Get<game::TruckleController>();
  ASSERT_NE(ctrl, nullptr);
  EXPECT_NE(ctrl->firstPlatform.get(), nullptr);
  EXPECT_NE(ctrl->limitRightPoint.get(), nullptr);
  auto sensors = p.GetAllInChildren<game::TruckleTrigger>();
  ASSERT_EQ(sensors.size(), 2u);
  // Both sensors must report to the controller of this clone, not to the template's.
  for (auto* s : sensors) EXPECT_EQ(s->truckleController.get(), ctrl);
}

TEST_F(LevelPrefabs, AMovingPlatformFollowsItsPathAndCarriesItsRider) {
  SceneObject& plat = Place("level/MovingPlatform", {0, 0, 0});
  auto* mover = plat.Get<game::PlatformControllerNEW>();
  ASSERT_NE(mover, nullptr);
  SceneObject& path = world.Create("Path");
  // A straight path of 3 units along x, which gives the end position checked below.
  path.Add<MapPath>().points = {{0, 0, 0}, {3, 0, 0}};
  mover->Paths = &path;
  // With no wait and no loop the platform runs the path once and stays at its end, so the exact
  // moment of the check does not matter once it has arrived.
  mover->waitTime = 0.0f;
  mover->isLoop = false;
  SceneObject& rider = world.Create("Rider");
  rider.SetLayer(Layers::Index("Player"));
  rider.transform().SetPosition({0.0f, 0.25f, 0.0f});
  auto& box = rider.Add<BoxCollider>();
  // The box is 1 unit high and its centre is raised by 0.5, so its bottom lies at the rider's own
  // position. At y 0.25 the feet are therefore at 0.25 and the head at 1.25.
  box.SetSize({0.6f, 1.0f});
  box.SetOffset({0.0f, 0.5f});
  rider.Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
  // The rider collides with the Platform layer alone, so nothing else can hold it up or push it.
  rider.Add<game::Controller2D>().collisionMask = LayerMask::Of(Layers::Index("Platform"));
  // 1.5 seconds must cover the 3 units, so the prefab's platform has to average at least 2 units a
  // second. A slower speed in the prefab needs a longer run here.
  world.StepSeconds(1.5f);
  EXPECT_NEAR(plat.transform().position().x, 3.0f, 1e-3f);
  // Nothing in the test moves the rider itself, so its 3 units along x can only come from the
  // platform, and its unchanged height shows that it neither sank nor was lifted.
  EXPECT_NEAR(rider.transform().position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(rider.transform().position().y, 0.25f, 1e-3f);
}

// A platform placed in the level editor rides the polyline it names.
TEST_F(LevelPrefabs, APlatformInAMapRidesThePolylineItNames) {
  // Property Paths holds the id of the other object, 2, which the loader must turn into a link to
  // the polyline. Both objects start at the same pixel, so the lift begins on the first point of
  // its path.
  const char* map = R"({
    "type": "map", "orientation": "orthogonal", "width": 20, "height": 10, "tilewidth": 32,
    "tileheight": 32, "infinite": false, "tilesets": [],
    "layers": [{"type": "objectgroup", "name": "Objects", "id": 1, "visible": true, "opacity": 1,
      "x": 0, "y": 0, "objects": [
        {"id": 1, "name": "Lift", "class": "level/MovingPlatform", "x": 64, "y": 160, "width": 0,
         "height": 0, "point": true, "rotation": 0, "visible": true, "properties": [
           {"name": "PlatformControllerNEW.Paths", "type": "object", "value": 2},
           {"name": "PlatformControllerNEW.waitTime", "type": "float", "value": 0},
           {"name": "PlatformControllerNEW.isLoop", "type": "bool", "value": false}]},
        {"id": 2, "name": "LiftPath", "x": 64, "y": 160, "width": 0, "height": 0, "rotation": 0,
         "visible": true, "polyline": [{"x": 0, "y": 0}, {"x": 0, "y": -64}, {"x": 96, "y": -64}]}]}]
  })";
  SceneObject* tpl = TiledMap::FromText(map, "lift.tmj");
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 0);
  SceneObject& level = Clone(*tpl, vec3(0.0f), quat(1, 0, 0, 0));
  auto* mover = level.GetInChildren<game::PlatformControllerNEW>();
  ASSERT_NE(mover, nullptr);
  ASSERT_NE(mover->Paths.get(), nullptr);
  // The start is measured rather than assumed, so the checks below hold wherever the map places
  // its origin.
  const vec3 start = mover->transform().position();
  // The path is 2 units up and then 3 across, 5 in all, and has to be finished within these 3
  // seconds.
  world.StepSeconds(3.0f);
  EXPECT_TRUE(mover->isFinishedWays());
  const vec3 end = mover->transform().position();
  // A tile is 32 pixels, so the last point, 96 and -64 pixels from the first, lies 96 / 32 = 3
  // units right and 64 / 32 = 2 units up. The map's y grows downwards, which is why -64 becomes a
  // rise.
  EXPECT_NEAR(end.x - start.x, 3.0f, 1e-3f);
  EXPECT_NEAR(end.y - start.y, 2.0f, 1e-3f);
}

TEST_F(LevelPrefabs, TheSpringPlaysItsPush) {
  SceneObject& s = Place("level/Spring", {0, 0, 0});
  world.Step();
  auto* anim = s.Get<Animator>();
  ASSERT_NE(anim, nullptr);
  // The trigger is set by hand, so this checks the animator's states and transitions without a
  // player landing on the spring.
  anim->SetTrigger("push");
  world.Step();
  EXPECT_EQ(anim->currentStateName(), "Push");
  // Half a second is enough for the push to play out, after which the animator must return to Idle
  // by itself, ready for the next push.
  world.StepSeconds(0.5f);
  EXPECT_EQ(anim->currentStateName(), "Idle");
}

}  // namespace
