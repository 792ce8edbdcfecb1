// Crates fall, settle, and are shoved away from whoever hits them.
#include <cmath>
#include <string>

#include "LevelScene.h"
#include "level/SimpleGravityObject.h"

namespace leveltest {
namespace {

// Drops a crate on the floor, hits it once and checks which way it slides and that it stops. Each
// table row gives the hitter's position, whether the crate can be hit and the expected sign of the
// slide. The crate has to settle first, so that the movement measured afterwards comes from the
// hit alone.
struct ShoveCase {
  const char* name;
  float hitterX;  // where the hit comes from; NaN: no instigator
  bool canBeHit;
  float direction;  // expected sign of the slide, 0: none
};

class CrateShove : public LevelScene, public ::testing::WithParamInterface<ShoveCase> {};

TEST_P(CrateShove, TheCrateSlidesAwayFromTheHitAndComesToRest) {
  const ShoveCase& c = GetParam();
  Floor();
  game::Controller2D& ctrl = Body({0.0f, 2.0f}, {0.8f, 0.8f}, "Platform");
  auto& crate = ctrl.object().Add<game::SimpleGravityObject>();
  crate.canBeHit = c.canBeHit;
  world.StepSeconds(1.0f);
  ASSERT_NEAR(ctrl.transform().position().y, 0.0f, 1e-3f);
  ASSERT_TRUE(ctrl.collisions.below);
  SceneObject& hitter = world.Create("Hitter");
  hitter.transform().SetPosition({c.hitterX, 0.0f, 0.0f});
  // NaN marks the row without an instigator, and isnan is needed because NaN compares unequal even
  // to itself. The hitter object exists in that row too, but is not passed on.
  crate.TakeDamage(10, {}, std::isnan(c.hitterX) ? nullptr : &hitter, {});
  world.StepSeconds(1.5f);
  const float x = ctrl.transform().position().x;
  if (c.direction == 0.0f) {
    EXPECT_FLOAT_EQ(x, 0.0f);
  } else {
    // Multiplying by the sign lets one check serve both sides: for a hit from the right, direction
    // is -1 and x must be below -0.05.
    EXPECT_GT(x * c.direction, 0.05f);
  }
  EXPECT_NEAR(crate.velocity.x, 0.0f, 0.01f);
  EXPECT_NEAR(ctrl.transform().position().y, 0.0f, 1e-3f);
}

// A hitter at the crate's own x gives no side to flee from; that tie must go right. The row names
// become test name suffixes, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, CrateShove,
                         ::testing::Values(ShoveCase{"fromTheLeft", -1.0f, true, 1.0f},
                                           ShoveCase{"fromTheRight", 1.0f, true, -1.0f},
                                           ShoveCase{"fromTheSameSpot", 0.0f, true, 1.0f},
                                           ShoveCase{"cannotBeHit", -1.0f, false, 0.0f},
                                           ShoveCase{"nobody", NAN, true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace leveltest
