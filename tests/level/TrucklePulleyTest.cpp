// The pulley pair: weight on one platform sinks it and lifts the other by the same amount until
// the rising one reaches its limit; without weight the pair goes back to rest.
#include "LevelScene.h"
#include "level/SimpleGravityObject.h"
#include "level/TruckleController.h"
#include "level/TruckleTrigger.h"
#include "player/RaycastController.h"

namespace leveltest {
namespace {

class Pulley : public LevelScene {
 protected:
  void SetUp() override {
    LevelScene::SetUp();
    left = &Block({0.0f, 2.0f}, {2.0f, 0.3f}, "Left");
    right = &Block({5.0f, 2.0f}, {2.0f, 0.3f}, "Right");
    // The limits differ on purpose for the checks: from 2.0 the left platform can rise 1.0 and the
    // right one 1.5, so the final heights tell which limit stopped the pair.
    SceneObject& limL = world.Create("LimitLeft");
    limL.transform().SetPosition({0.0f, 3.0f, 0.0f});
    SceneObject& limR = world.Create("LimitRight");
    limR.transform().SetPosition({5.0f, 3.5f, 0.0f});
    ctrl = &world.Create("Pulley").Add<game::TruckleController>();
    ctrl->firstPlatform = left;
    ctrl->secondPlatform = right;
    ctrl->limitLeftPoint = &limL;
    ctrl->limitRightPoint = &limR;
    // The fields must be set before this frame, the first in which the controller can run with
    // both platforms at rest.
    world.Step();
  }
  // Both platforms start at 2.0 and move by equal and opposite amounts, so the sum stays at 4.0
  // for as long as the pair is in step.
  float Sum() const { return left->transform().position().y + right->transform().position().y; }

  SceneObject* left = nullptr;
  SceneObject* right = nullptr;
  game::TruckleController* ctrl = nullptr;
};

TEST_F(Pulley, WeightOnTheRightLiftsTheLeftToItsLimitAndLeavingBringsThePairBack) {
  // The first argument selects the right side. The second marks the weight as an object, which
  // counts without a grounded hero, and this scene has none.
  ctrl->PlayerStandOn(true, true);
  world.StepSeconds(0.25f);
  EXPECT_NEAR(left->transform().position().y, 2.5f, 0.05f);
  EXPECT_NEAR(Sum(), 4.0f, 1e-4f);
  // A rise of 0.5 in the first quarter second means 2 units a second, so the remaining half unit
  // is used up long before this second ends.
  world.StepSeconds(1.0f);
  EXPECT_TRUE(ctrl->isLimited);
  EXPECT_NEAR(left->transform().position().y, 3.0f, 0.05f);
  EXPECT_NEAR(Sum(), 4.0f, 1e-4f);
  // The side reported first stays in force until PlayerLeave, so a second report cannot reverse
  // the pair halfway.
  ctrl->PlayerStandOn(false, true);  // already stood on: ignored
  EXPECT_TRUE(ctrl->isPlayerStandOnRight);
  ctrl->PlayerLeave();
  world.StepSeconds(2.0f);
  // isLimited is also true once the pair has come to rest, so it does not by itself mean that an
  // upper limit was reached.
  EXPECT_TRUE(ctrl->isLimited);
  EXPECT_NEAR(left->transform().position().y, 2.0f, 0.02f);
  EXPECT_NEAR(Sum(), 4.0f, 1e-4f);
}

TEST_F(Pulley, TheRisingPlatformCarriesItsRider) {
  left->Add<game::RaycastController>().verticalRayCount = 6;
  ctrl->passengerMask = Passengers();
  // The feet start at 2.15, exactly the platform's top: centre 2.0 plus half of its height of 0.3.
  auto& rider = Body({0.0f, 2.15f});
  world.Step();
  ctrl->PlayerStandOn(true, true);
  // Checked after each frame, because a rider moved one frame late would lag by about 0.03 and
  // could look right again once the platform stops.
  for (int i = 0; i < 20; ++i) {
    world.Step();
    ASSERT_NEAR(BottomOf(rider), TopOf(*left), 1e-3f) << "frame " << i;
  }
  // Guards against a pass with nothing moving: 20 frames at 2 units a second should lift the
  // platform by about 0.67.
  EXPECT_GT(left->transform().position().y, 2.5f);
}

TEST_F(Pulley, WeightOnTheLeftStopsWhenTheRightReachesItsLimit) {
  ctrl->PlayerStandOn(false, true);
  world.StepSeconds(2.0f);
  EXPECT_TRUE(ctrl->isLimited);
  EXPECT_NEAR(right->transform().position().y, 3.5f, 0.05f);
  // The right platform rises its full 1.5 to 3.5, so the left one sinks just as far, from 2.0 to
  // 0.5.
  EXPECT_NEAR(left->transform().position().y, 0.5f, 0.05f);
}

TEST_F(Pulley, TheHeroInTheAirDoesNotWeighOnIt) {
  Player& p = Hero({20.0f, 10.0f});
  Flow();
  world.Step();
  // The test means something only while the hero is in the air. It starts high up, with no floor
  // in the scene.
  ASSERT_FALSE(p.isGrounded());
  // With false as the second argument the weight is the hero's, and it counts only while the hero
  // is grounded. Otherwise ten frames would lift the left platform by about 0.33.
  ctrl->PlayerStandOn(true, false);
  world.Step(10);
  EXPECT_FLOAT_EQ(left->transform().position().y, 2.0f);
}

TEST_F(Pulley, ACrateInTheSensorCountsAsWeight) {
  // As a child of the right platform the sensor moves with it, so the checked area stays just
  // above the platform's top.
  SceneObject& sensor = world.Create("Sensor", right);
  sensor.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  auto& t = sensor.Add<game::TruckleTrigger>();
  t.truckleController = ctrl;
  t.pos = game::TRUCKLEPOS::RIGHT;
  t.detectLayer = LayerMask::Of(L("Item"));
  t.checkSize = {2.0f, 0.6f};
  // The area runs from 2.15, the platform's top, to 2.75, and the crate from 2.2 to 2.8. They
  // still overlap after the platform has sunk about 0.1 in three frames.
  t.offset = {0.0f, 0.45f};
  SceneObject& crate = world.Create("Crate");
  crate.SetLayer(L("Item"));
  crate.transform().SetPosition({5.0f, 2.5f, 0.0f});
  crate.Add<BoxCollider>().SetSize({0.6f, 0.6f});
  // Without gravity the crate hangs where it was put, so detection depends on the overlap and not
  // on a landing.
  crate.Add<game::SimpleGravityObject>().gravity = 0.0f;
  world.Step(3);
  EXPECT_TRUE(t.detected);
  EXPECT_TRUE(ctrl->isPlayerStand);
  EXPECT_TRUE(ctrl->isObjectStandingOn);
  EXPECT_TRUE(ctrl->isPlayerStandOnRight);
  // Nothing reports that the crate has gone. The sensor must find its area empty and release the
  // controller itself.
  crate.SetActive(false);
  world.Step(2);
  EXPECT_FALSE(t.detected);
  EXPECT_FALSE(ctrl->isPlayerStand);
}

}  // namespace
}  // namespace leveltest
