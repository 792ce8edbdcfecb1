// The dodge: when it starts, its energy, how it ends against a wall (and only against a wall the
// hero really touches), the sweep that hurts what it passes, and the dash button's cooldown.
#include <cmath>
#include <limits>

#include "HeroScene.h"
#include "player/DashCooldown.h"

namespace herotest {
namespace {

class Dodge : public HeroScene {
 protected:
  // EXPECT is used because gtest's ASSERT macros need a function that returns void. No game
  // manager is made here; a test that wants one calls Flow first.
  Player& Ready(vec2 feet = {0.0f, 0.0f}) {
    Floor();
    Player& p = Playing(feet);
    EXPECT_TRUE(Land());
    return p;
  }
};

TEST_F(Dodge, WithoutInputItGoesTheWayTheHeroFacesAndHoldingDownBlocksIt) {
  Player& p = Ready();
  // Turning left and stopping leaves the hero facing left with no direction held, so the dodge has
  // only the facing to go by.
  p.MoveLeft();
  p.StopMove();
  p.Dogge(false);
  EXPECT_TRUE(p.isDogging());
  EXPECT_EQ(p.doggeDirection, vec2(-1.0f, 0.0f));
  float x = Pos().x;
  world.StepSeconds(0.3f);
  EXPECT_FALSE(p.isDogging());
  // 0.25 s at the remote Dash_Power of 20, then the run speed eases back to rest.
  EXPECT_LT(Pos().x, x - 20.0f * 0.25f + 0.1f);
  // The dodge covers 20 * 0.25 = 5 units. Starting from 0 the hero must end between -6 and -4.9:
  // the extra unit is room for the run speed easing out, the 0.1 for frame rounding.
  EXPECT_GT(Pos().x, x - 20.0f * 0.25f - 1.0f);

  p.FallDown();
  p.Dogge(false);
  EXPECT_FALSE(p.isDogging());
}

TEST_F(Dodge, ItHoldsTheHeightAndEndsWithNoVerticalSpeedAndEveryJump) {
  Player& p = Ready();
  p.numberOfJumpMax = 2;
  p.Jump();
  world.Step(10);
  p.Jump();
  world.Step(20);
  // Both jumps are spent and the hero is falling. Without this check the zero vertical speed below
  // could pass for a hero that had none to lose.
  ASSERT_LT(p.velocity.y, 0.0f);
  p.MoveRight();
  p.Dogge(false);
  float y = Pos().y;
  world.Step(5);
  EXPECT_EQ(Pos().y, y);
  EXPECT_EQ(p.velocity.y, 0.0f);
  EXPECT_EQ(p.velocity.x, p.speedDogge);
  world.StepUntil([&] { return !p.isDogging(); }, 30);
  EXPECT_EQ(p.numberOfJumpLeft, 2);
  // StepUntil returns on the frame the dodge ends, so at most one frame of gravity can have been
  // added since. Gravity is negative, hence the minus sign.
  EXPECT_LE(std::fabs(p.velocity.y), -p.gravity / 60.0f + 1e-4f);
  p.Jump();
  EXPECT_FLOAT_EQ(p.velocity.y, p.minJumpVelocity);
}

// One row: the energy before, whether the dodge starts, and the energy left a second later.
struct EnergyCase {
  bool unlimited;
  float start;
  bool starts;
  float after;
};

// A dodge costs 2.5, which is 10 a second over its 0.25 s. The rows at 5.0 and 4.9 stand on either
// side of the least energy that starts one.
TEST_F(Dodge, EnergyIsUsedOnlyWhenLimitedAndNeverRefills) {
  for (EnergyCase c : {EnergyCase{true, 100.0f, true, 100.0f}, EnergyCase{false, 100.0f, true, 97.5f},
                       EnergyCase{false, 5.0f, true, 2.5f}, EnergyCase{false, 4.9f, false, 4.9f}}) {
    // Clears the floor and hero of the row before, so each row runs in a level of its own.
    world.runtime().Reset();
    SCOPED_TRACE(c.start);
    Player& p = Ready();
    p.unlimitedDogge = c.unlimited;
    p.doggePowerBar = c.start;
    p.Dogge(false);
    EXPECT_EQ(p.isDogging(), c.starts);
    world.StepSeconds(1.0f);
    // The full second leaves time for a refill to show. The 0.2 tolerance covers one frame's use,
    // 10 / 60 = 0.17.
    EXPECT_NEAR(p.doggePowerBar, c.after, 0.2f);
  }
}

TEST_F(Dodge, RunningOutOfEnergyEndsTheDodgeWithoutAMove) {
  Player& p = Ready();
  p.unlimitedDogge = false;
  p.doggePowerBar = 5.0f;
  // 300 / 60 = 5, exactly the energy set above. The first step may still move the hero; the second
  // finds the bar empty and must end the dodge with x unchanged.
  p.doggeConsume = 300.0f;  // gone after one frame
  p.Dogge(false);
  world.Step();
  float x = Pos().x;
  world.Step();
  EXPECT_FALSE(p.isDogging());
  EXPECT_EQ(Pos().x, x);
}

TEST_F(Dodge, OnAWallOnlyAPushAwayStartsIt) {
  Solid({2.5f, 5.0f}, {1.0f, 20.0f});
  Floor();
  // The wall's face is at x = 2 and the hero's right side starts at 1.95, high above the floor.
  // Ready would wait for the landing, and the slide has to be caught in the air.
  Player& p = Playing({2.0f - kHalfWidth - 0.05f, 8.0f});
  p.allowSlideWall = true;
  p.MoveRight();
  ASSERT_TRUE(world.StepUntil([&] { return p.wallSliding; }, 120));
  p.Dogge(false);
  EXPECT_FALSE(p.isDogging());
  p.StopMove();
  p.Dogge(false);
  EXPECT_FALSE(p.isDogging());
  // No step runs between the refused calls and this one, so the hero is still on the wall and only
  // the direction differs.
  p.input = vec2(-1.0f, 0.0f);
  p.Dogge(false);
  EXPECT_TRUE(p.isDogging());
  EXPECT_FALSE(p.wallSliding);
  EXPECT_EQ(p.doggeDirection, vec2(-1.0f, 0.0f));
  world.Step(5);
  EXPECT_LT(Pos().x, 1.0f);
}

TEST_F(Dodge, IntoAWallItEndsFlushAgainstItAtRest) {
  auto& gm = Flow();
  Solid({4.5f, 5.0f}, {1.0f, 10.0f});  // face at x = 4
  Player& p = Ready();
  gm.StartGame();
  p.MoveRight();
  p.StopMove();
  p.Dogge(false);
  // The right side starts at 0.3 and has 3.7 to go. At 20 / 60 = 0.33 a frame that takes about 12
  // frames, fewer than the 15 the dodge lasts, so the wall ends it and not the timer.
  world.Step(20);
  EXPECT_FALSE(p.isDogging());
  EXPECT_EQ(p.velocity.x, 0.0f);
  EXPECT_NEAR(Right(), 4.0f, 1e-3f);
}

TEST_F(Dodge, ADodgeThatMeetsALowStepStopsWhereItIsInsteadOfJumpingToAFarWall) {
  auto& gm = Flow();
  Solid({2.5f, 0.2f}, {1.0f, 0.4f});    // a low step with its face at x = 2, under the ray
  Solid({12.5f, 5.0f}, {1.0f, 10.0f});  // a wall 10 further on, at the height of the body
  Player& p = Ready();
  gm.StartGame();
  p.Dogge(false);
  ASSERT_TRUE(world.StepUntil([&] { return !p.isDogging(); }, 30));
  // The step's top at 0.4 is lower than CenterPoint at 0.55, while the far wall's face is at x =
  // 12. Unhindered, the right side would reach about 5.3, so a stop near 2 can only come from the
  // step.
  EXPECT_LT(Right(), 2.0f + 0.02f);
  EXPECT_GT(Right(), 1.9f);
  EXPECT_EQ(p.velocity, vec3(0.0f));
}

TEST_F(Dodge, StartingAgainstTheWallEndsOnTheNextFrame) {
  auto& gm = Flow();
  Solid({2.5f, 5.0f}, {1.0f, 10.0f});
  // Leaves a gap of 0.005. The three steps to the right close it, so that the controller reports
  // the contact before the dodge is asked for.
  Player& p = Ready({2.0f - kHalfWidth - 0.005f, 0.0f});
  gm.StartGame();
  p.MoveRight();
  world.Step(3);
  ASSERT_TRUE(p.controller->collisions.right);
  p.Dogge(false);
  EXPECT_TRUE(p.isDogging());
  world.Step();
  EXPECT_FALSE(p.isDogging());
  EXPECT_NEAR(Right(), 2.0f, 1e-3f);
}

TEST_F(Dodge, TheSweepHurtsWhatItPasses) {
  Player& p = Ready();
  // A frame's travel of 0.33 is more than three times this target's width of 0.1, so a check made
  // only where each frame ends could step over it.
  Target& small = Enemy({2.15f, 0.5f}, {0.1f, 1.0f});  // inside one frame's travel
  Target& wide = Enemy({4.5f, 0.5f}, {3.0f, 1.0f});
  p.Dogge(false);
  ASSERT_TRUE(world.StepUntil([&] { return !p.isDogging(); }, 30));
  ASSERT_EQ(small.hits.size(), 1u);  // crossed within one frame
  EXPECT_EQ(small.hits[0], 100);
  EXPECT_EQ(small.by[0], &p.object());
  EXPECT_GT(wide.hits.size(), 2u);  // inside the sweep over several frames
  EXPECT_TRUE(ScreenShake::Shaking());
  // Nothing is hurt by a dodge that does not do damage.
  world.StepSeconds(0.3f);
  // The dodge back to the left crosses the same target, so an empty list shows that the damage
  // switch works and not that the target was missed.
  small.hits.clear();
  p.doggeCanMakeDamage = false;
  p.MoveLeft();
  p.Dogge(false);
  world.StepSeconds(0.3f);
  EXPECT_TRUE(small.hits.empty());
}

TEST_F(Dodge, TheHeroLeavesThePlayerLayerOnlyForAnUntouchableDodge) {
  Player& p = Ready();
  world.Step();
  EXPECT_EQ(p.object().layer(), L("Player"));
  p.Dogge(false);
  world.Step();
  EXPECT_EQ(p.object().layer(), L("IgnoreAll"));
  world.StepSeconds(0.3f);
  EXPECT_EQ(p.object().layer(), L("Player"));
  // The default dodge type moves the hero to IgnoreAll while it lasts; HitObject keeps it on
  // Player, where it can still be hit.
  p.doggeType = game::DoggeType::HitObject;
  p.Dogge(false);
  world.Step();
  EXPECT_EQ(p.object().layer(), L("Player"));
}

struct CooldownCase {
  float base, reduction, expected;
};

// The reduction is taken off the base in seconds, 3 - 1 = 2, and the result is held at kMinimum.
// An infinite reduction gives the minimum too, while one that is not a number is ignored and
// leaves the base.
TEST(DashCooldown, TheUpgradeShortensTheCooldownButNeverBelowItsMinimum) {
  using game::DashCooldown;
  const float inf = std::numeric_limits<float>::infinity();
  for (CooldownCase c :
       {CooldownCase{3.0f, 0.0f, 3.0f}, CooldownCase{3.0f, 1.0f, 2.0f},
        CooldownCase{3.0f, 3.0f, DashCooldown::kMinimum}, CooldownCase{3.0f, 10.0f, DashCooldown::kMinimum},
        CooldownCase{0.0f, 0.0f, DashCooldown::kMinimum}, CooldownCase{3.0f, inf, DashCooldown::kMinimum},
        CooldownCase{3.0f, std::nanf(""), 3.0f}}) {
    SCOPED_TRACE(c.reduction);
    float cd = DashCooldown::AfterUpgrade(c.base, c.reduction);
    EXPECT_FLOAT_EQ(cd, c.expected);
    EXPECT_GT(cd, 0.0f);
  }
  EXPECT_GT(DashCooldown::kMinimum, 0.0f);
  EXPECT_FLOAT_EQ(DashCooldown::Fill(2.0f, 2.0f), 0.0f);
  // Fill is the part of the cooldown already over: (2 - 0.5) / 2 = 0.75. Time left below zero
  // counts as ready, so the result stops at 1.
  EXPECT_FLOAT_EQ(DashCooldown::Fill(2.0f, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(DashCooldown::Fill(2.0f, -1.0f), 1.0f);
  EXPECT_FLOAT_EQ(DashCooldown::Fill(0.0f, 0.0f), 1.0f);  // no division by zero
  EXPECT_FLOAT_EQ(DashCooldown::Fill(-3.0f, 0.1f), (DashCooldown::kMinimum - 0.1f) / DashCooldown::kMinimum);
}

// A hero that is not in play does not dash: before play starts, dead, frozen, finished, or while
// the level waits (the continue offer, the moments after a respawn).
TEST_F(Dodge, OnlyAHeroInPlayDodges) {
  enum class When { BeforeTheBanner, Dead, Frozen, Finished, LevelWaiting };
  for (When w : {When::BeforeTheBanner, When::Dead, When::Frozen, When::Finished, When::LevelWaiting}) {
    SCOPED_TRACE(static_cast<int>(w));
    // Each case starts in a new scene, so a dead or frozen hero does not reach the next one.
    world.runtime().ReplaceScene("Level", 2);
    auto& gm = Flow(3);
    Floor();
    Player& p = Playing();
    ASSERT_TRUE(Land());
    // Playing has already called IPlay on the hero, so in the first case the manager that has not
    // started is all that holds the dodge back.
    if (w != When::BeforeTheBanner) gm.StartGame();
    if (w == When::Dead) p.Kill();
    if (w == When::Frozen) p.Frozen(true);
    if (w == When::Finished) p.GameFinish();
    if (w == When::LevelWaiting) gm.State = game::GameState::Waiting;
    const float x = Pos().x;
    p.Dogge(false);
    EXPECT_FALSE(p.isDogging());
    world.Step(5);
    EXPECT_FLOAT_EQ(Pos().x, x);
  }
  // In play it does.
  world.runtime().ReplaceScene("Level", 2);
  auto& gm = Flow(3);
  Floor();
  Player& p = Playing();
  gm.StartGame();
  p.Dogge(false);
  EXPECT_TRUE(p.isDogging());
}

TEST_F(Dodge, ARespawnEndsADodgeThatWasRunning) {
  auto& gm = Flow(3);
  Player& p = Ready();
  gm.StartGame();
  p.MoveRight();
  p.Dogge(false);
  // One step lets the layer and the trail follow the dodge, so that the respawn has something to
  // undo.
  world.Step();
  ASSERT_TRUE(p.isDogging());
  ASSERT_EQ(hero->object().layer(), L("IgnoreAll"));
  ASSERT_TRUE(trail->On());
  p.RespawnAt({-3.0f, 0.0f});
  EXPECT_FALSE(p.isDogging());
  EXPECT_EQ(hero->object().layer(), L("Player"));
  EXPECT_FALSE(trail->On());
  // A delayed StopDogge left over from the old life could cut short a dodge begun in the new one.
  EXPECT_FALSE(p.IsCallPending("StopDogge"));
  world.Step(3);
  // Three more frames of dodge would carry the hero 1 unit, ten times the tolerance.
  EXPECT_NEAR(Pos().x, -3.0f, 0.1f);  // not dashing on from the checkpoint
  EXPECT_EQ(hero->object().layer(), L("Player"));
}

}  // namespace
}  // namespace herotest
