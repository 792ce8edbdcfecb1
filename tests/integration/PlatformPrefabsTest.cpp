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

class LevelPrefabs : public ::testing::Test {
 protected:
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
  for (auto* s : sensors) EXPECT_EQ(s->truckleController.get(), ctrl);
}

TEST_F(LevelPrefabs, AMovingPlatformFollowsItsPathAndCarriesItsRider) {
  SceneObject& plat = Place("level/MovingPlatform", {0, 0, 0});
  auto* mover = plat.Get<game::PlatformControllerNEW>();
  ASSERT_NE(mover, nullptr);
  SceneObject& path = world.Create("Path");
  path.Add<MapPath>().points = {{0, 0, 0}, {3, 0, 0}};
  mover->Paths = &path;
  mover->waitTime = 0.0f;
  mover->isLoop = false;
  SceneObject& rider = world.Create("Rider");
  rider.SetLayer(Layers::Index("Player"));
  rider.transform().SetPosition({0.0f, 0.25f, 0.0f});
  auto& box = rider.Add<BoxCollider>();
  box.SetSize({0.6f, 1.0f});
  box.SetOffset({0.0f, 0.5f});
  rider.Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
  rider.Add<game::Controller2D>().collisionMask = LayerMask::Of(Layers::Index("Platform"));
  world.StepSeconds(1.5f);
  EXPECT_NEAR(plat.transform().position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(rider.transform().position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(rider.transform().position().y, 0.25f, 1e-3f);
}

TEST_F(LevelPrefabs, TheSpringPlaysItsPush) {
  SceneObject& s = Place("level/Spring", {0, 0, 0});
  world.Step();
  auto* anim = s.Get<Animator>();
  ASSERT_NE(anim, nullptr);
  anim->SetTrigger("push");
  world.Step();
  EXPECT_EQ(anim->currentStateName(), "Push");
  world.StepSeconds(0.5f);
  EXPECT_EQ(anim->currentStateName(), "Idle");
}

}  // namespace
