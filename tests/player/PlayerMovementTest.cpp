// The hero's movement: jump maths, the jump button's release, air jumps, running, speed boosts,
// walls and wall jumps, the heavy landing, one-way platforms, level limits, stand-on events,
// ceiling bumps and freezing, each in a small scene built here.
#include <cmath>

#include "HeroScene.h"
#include "core/DefaultValueKeyboard.h"
#include "core/INotAWall.h"
#include "core/KeyBindings.h"
#include "core/LevelMapType.h"
#include "engine/testing/InputEvents.h"

namespace herotest {
namespace {

class Movement : public HeroScene {};

// ------------------------------------------------------------------ jump maths

struct JumpCase {
  float height, apex;
};

TEST_F(Movement, GravityAndJumpSpeedsComeFromHeightAndApexTime) {
  for (JumpCase c : {JumpCase{3.0f, 0.4f}, JumpCase{2.0f, 0.5f}, JumpCase{4.5f, 0.3f}}) {
    world.runtime().Reset();
    Player& p = Hero({0.0f, 0.0f});
    p.maxJumpHeight = c.height;
    p.timeToJumpApex = c.apex;
    p.minJumpHeight = 1.0f;
    world.Step();
    SCOPED_TRACE(c.height);
    float g = 2.0f * c.height / (c.apex * c.apex);
    EXPECT_NEAR(p.gravity, -g, 1e-4f);
    EXPECT_NEAR(p.maxJumpVelocity, g * c.apex, 1e-4f);
    EXPECT_NEAR(p.minJumpVelocity, std::sqrt(2.0f * g), 1e-4f);
  }
  // The defaults: -37.5, 15 and the square root of 75.
  world.runtime().Reset();
  Player& p = Hero({0.0f, 0.0f});
  world.Step();
  EXPECT_FLOAT_EQ(p.gravity, -37.5f);
  EXPECT_FLOAT_EQ(p.maxJumpVelocity, 15.0f);
  EXPECT_NEAR(p.minJumpVelocity, 8.660254f, 1e-5f);
}

// Jumps from the floor and returns the highest the feet got and when.
struct Peak {
  float height = 0.0f;
  float time = 0.0f;
};
Peak JumpPeak(HeroScene& s, engine::testing::World& w, Player& p, int releaseAfterFrames = -1) {
  Peak peak;
  float start = p.transform().position().y;
  p.Jump();
  for (int i = 1; i < 120; ++i) {
    w.Step();
    if (i == releaseAfterFrames) p.JumpOff();
    float h = p.transform().position().y - start;
    if (h > peak.height) peak = {h, i / 60.0f};
  }
  (void)s;
  return peak;
}

TEST_F(Movement, AFullJumpReachesItsHeightAtTheApexTime) {
  Floor();
  Player& p = Playing();
  ASSERT_TRUE(Land());
  Peak peak = JumpPeak(*this, world, p);
  // One frame of 1/60 s loses about half a frame's climb at the top.
  EXPECT_NEAR(peak.height, 3.0f, 0.15f);
  EXPECT_NEAR(peak.time, 0.4f, 1.5f / 60.0f);
  EXPECT_TRUE(Grounded());
}

TEST_F(Movement, ReleasingTheJumpWhileRisingFastCutsItToTheLowJump) {
  Floor();
  Player& p = Playing();
  ASSERT_TRUE(Land());
  p.Jump();
  world.Step();
  ASSERT_GT(p.velocity.y, p.minJumpVelocity);
  p.JumpOff();
  EXPECT_FLOAT_EQ(p.velocity.y, p.minJumpVelocity);
  float top = 0.0f;
  for (int i = 0; i < 60; ++i) {
    world.Step();
    top = std::max(top, Pos().y);
  }
  EXPECT_NEAR(top, 1.0f + 15.0f / 60.0f, 0.2f);  // the low jump on top of the first frame's climb
}

TEST_F(Movement, ReleasingWhileSlowOrFallingChangesNothing) {
  Floor();
  Player& p = Playing();
  ASSERT_TRUE(Land());
  p.Jump();
  world.Step(30);  // past the top
  ASSERT_LT(p.velocity.y, 0.0f);
  float v = p.velocity.y;
  p.JumpOff();
  EXPECT_EQ(p.velocity.y, v);
}

struct AirJumpCase {
  int max;
  int airJumps;  // how many presses in the air lift the hero
};

TEST_F(Movement, AirJumpsFollowTheJumpCount) {
  for (AirJumpCase c : {AirJumpCase{1, 0}, AirJumpCase{2, 1}, AirJumpCase{3, 2}}) {
    world.runtime().Reset();
    SCOPED_TRACE(c.max);
    Floor();
    Player& p = Playing({0.0f, 0.0f}, true);
    p.numberOfJumpMax = c.max;
    ASSERT_TRUE(Land());
    p.Jump();
    world.Step(10);
    int lifted = 0;
    for (int press = 0; press < 4; ++press) {
      float before = p.velocity.y;
      p.Jump();
      if (p.velocity.y != before) {
        ++lifted;
        EXPECT_FLOAT_EQ(p.velocity.y, p.minJumpVelocity);
      }
      world.Step(3);
      if (lifted == 1 && press == 0) {
        EXPECT_EQ(p.anim->currentStateName(), "DoubleJump");
      }
    }
    EXPECT_EQ(lifted, c.airJumps);
  }
}

TEST_F(Movement, WalkingOffALedgeLeavesNoAirJump) {
  Solid({-5.0f, -1.0f}, {10.0f, 2.0f});  // ends at x = 0
  Solid({0.0f, -11.0f}, {60.0f, 2.0f});
  Player& p = Playing({-1.0f, 0.0f});
  p.numberOfJumpMax = 2;
  ASSERT_TRUE(Land());
  p.MoveRight();
  ASSERT_TRUE(world.StepUntil([&] { return !Grounded(); }, 120));
  world.Step(5);
  float v = p.velocity.y;
  p.Jump();
  EXPECT_EQ(p.velocity.y, v);
}

TEST_F(Movement, ASpringPushGivesBackEveryAirJump) {
  Floor();
  Player& p = Playing();
  p.numberOfJumpMax = 2;
  ASSERT_TRUE(Land());
  p.Jump();
  world.Step(5);
  p.Jump();  // the one air jump
  world.Step(5);
  float v = p.velocity.y;
  p.Jump();
  ASSERT_EQ(p.velocity.y, v);  // none left
  p.SetForce({0.0f, 12.0f}, true);
  EXPECT_EQ(p.numberOfJumpLeft, 2);
  EXPECT_EQ(p.velocity, vec3(0.0f, 12.0f, 0.0f));
  world.Step(5);
  p.Jump();
  EXPECT_FLOAT_EQ(p.velocity.y, p.minJumpVelocity);
}

TEST_F(Movement, PushesWithoutASpringMissAHurtOrGodModeHero) {
  Floor();
  Player& p = Playing();
  ASSERT_TRUE(Land());
  p.isBlinking = true;
  p.SetForce({5.0f, 5.0f}, false);
  EXPECT_EQ(p.velocity.x, 0.0f);
  p.isBlinking = false;
  p.GodMode = true;
  p.SetForce({5.0f, 5.0f}, false);
  EXPECT_EQ(p.velocity.x, 0.0f);
  p.SetForce({5.0f, 5.0f}, true);  // a spring still throws it
  EXPECT_EQ(p.velocity, vec3(5.0f, 5.0f, 0.0f));
  p.GodMode = false;
  p.SetForce({-2.0f, 1.0f}, false);
  EXPECT_EQ(p.velocity, vec3(-2.0f, 1.0f, 0.0f));
  p.AddForce({1.0f, 1.0f});
  EXPECT_EQ(p.velocity, vec3(-1.0f, 2.0f, 0.0f));
}

TEST_F(Movement, JumpsAndRunsWaitForPlay) {
  Floor();
  Player& p = Hero({0.0f, 0.0f});
  ASSERT_TRUE(Land());
  p.Jump();
  p.MoveRight();
  EXPECT_EQ(p.velocity.y, 0.0f);
  EXPECT_EQ(p.input, vec2(0.0f));
  p.FallDown();  // drop requests pass while waiting
  EXPECT_EQ(p.input, vec2(0.0f, -1.0f));
  p.IPlay();
  p.PausePlayer(true);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(p.input, vec2(0.0f));
  p.PausePlayer(false);
  EXPECT_TRUE(p.isPlaying());
}

// ------------------------------------------------------------------ running

TEST_F(Movement, RunningEasesUpToTheRunningSpeedAndTurnsTheHero) {
  Floor();
  Player& p = Playing();
  ASSERT_TRUE(Land());
  p.MoveRight();
  world.Step(3);
  EXPECT_GT(p.velocity.x, 0.5f);
  EXPECT_LT(p.velocity.x, 3.0f);
  float top = 0.0f;
  for (int i = 0; i < 60; ++i) {
    world.Step();
    top = std::max(top, p.velocity.x);
  }
  EXPECT_NEAR(p.velocity.x, 3.0f, 1e-3f);
  EXPECT_LE(top, 3.0f);
  EXPECT_TRUE(p.isFacingRight);
  p.MoveLeft();
  EXPECT_FALSE(p.isFacingRight);
  EXPECT_LT(p.transform().localScale().x, 0.0f);
  p.StopMove();
  world.Step(60);
  EXPECT_NEAR(p.velocity.x, 0.0f, 1e-3f);
}

TEST_F(Movement, OverlappingSpeedBoostsEndWhenTheFirstOneEnds) {
  Floor();
  Player& p = Playing();
  p.SpeedBoost(2.0f, 1.0f, false);
  EXPECT_EQ(p.mulSpeedc, 2.0f);
  world.StepSeconds(0.5f);
  p.SpeedBoost(3.0f, 1.0f, true);
  EXPECT_EQ(p.mulSpeedc, 3.0f);
  ASSERT_EQ(p.ghostSprite(), trail);
  EXPECT_TRUE(trail->On());
  world.StepSeconds(0.55f);
  EXPECT_EQ(p.mulSpeedc, 1.0f);  // the first boost restored the normal speed
  EXPECT_FALSE(trail->On());     // and switched the afterimages off with it
  p.MoveRight();
  world.Step(90);
  EXPECT_NEAR(p.velocity.x, 3.0f, 1e-3f);
}

TEST_F(Movement, AForcedStandHoldsTheHeroAndANewOneReplacesTheOld) {
  Floor();
  Player& p = Playing();
  ASSERT_TRUE(Land());
  p.MoveRight();
  world.Step(30);
  p.ForceStanding(0.5f);
  EXPECT_TRUE(p.forceStannding);
  EXPECT_EQ(p.velocity.x, 0.0f);
  float x = Pos().x;
  p.Jump();
  EXPECT_EQ(p.velocity.y, 0.0f);  // no jumping while held
  world.StepSeconds(0.3f);
  p.ForceStanding(0.5f);
  world.StepSeconds(0.3f);
  EXPECT_TRUE(p.forceStannding);  // the first one's end no longer counts
  p.MoveRight();
  world.Step(5);
  EXPECT_NEAR(Pos().x, x, 1e-4f);
  world.StepSeconds(0.3f);
  EXPECT_FALSE(p.forceStannding);
}

// ------------------------------------------------------------------ walls

class Walls : public HeroScene {
 protected:
  // A tall wall whose left face is at x = 2, and the hero in the air just left of it, facing it
  // and pushing into it until it slides.
  Player& OnRightWall() {
    Solid({2.5f, 5.0f}, {1.0f, 20.0f});
    Floor();
    Player& p = Playing({2.0f - kHalfWidth - 0.05f, 8.0f});
    p.allowSlideWall = true;
    p.MoveRight();
    EXPECT_TRUE(world.StepUntil([&] { return p.wallSliding; }, 120));
    return p;
  }
};

struct SlideCase {
  const char* what;
  int input;  // +1 into the wall, 0 none, -1 away
  float limit;
};

TEST_F(Walls, SlideSpeedIsCappedByTheInput) {
  for (SlideCase c :
       {SlideCase{"into the wall", 1, 0.15f}, SlideCase{"no input", 0, 0.5f}, SlideCase{"away", -1, 0.3f}}) {
    world.runtime().Reset();
    SCOPED_TRACE(c.what);
    Player& p = OnRightWall();
    if (c.input == 0) p.StopMove();
    if (c.input == -1) p.input = vec2(-1.0f, 0.0f);
    world.Step(6);
    EXPECT_TRUE(p.wallSliding);
    EXPECT_EQ(p.wallDirX, 1);
    EXPECT_NEAR(p.velocity.y, -c.limit, 0.05f);
    EXPECT_GE(p.velocity.y, -c.limit - 1e-4f);
  }
}

TEST_F(Walls, TheFirstFrameOnTheWallDoesNotCapTheFall) {
  Solid({2.5f, 5.0f}, {1.0f, 20.0f});
  Floor();
  Player& p = Playing({2.0f - kHalfWidth - 0.05f, 8.0f});
  p.allowSlideWall = true;
  world.Step(30);  // falling fast
  p.MoveRight();
  ASSERT_TRUE(world.StepUntil([&] { return p.wallSliding; }, 60));
  EXPECT_LT(p.velocity.y, -1.0f);
  world.Step();
  EXPECT_NEAR(p.velocity.y, -0.15f, 1e-4f);
}

TEST_F(Walls, WithNoInputTheHeroSticksThenTurnsAwayAndFalls) {
  Player& p = OnRightWall();
  p.StopMove();
  world.StepSeconds(0.2f);
  EXPECT_TRUE(p.wallSliding);
  EXPECT_TRUE(p.isFacingRight);
  world.StepSeconds(0.1f);
  EXPECT_FALSE(p.wallSliding);
  EXPECT_FALSE(p.isFacingRight);
  world.Step(20);
  EXPECT_LT(p.velocity.y, -1.0f);  // no longer held by the wall
}

TEST_F(Walls, NoSlidingUnlessAllowedOrOnWhatIsNoWall) {
  Solid({2.5f, 5.0f}, {1.0f, 20.0f});
  Floor();
  Player& p = Playing({2.0f - kHalfWidth - 0.05f, 8.0f});
  p.MoveRight();
  world.Step(30);
  EXPECT_FALSE(p.wallSliding);  // allowSlideWall is off by default

  world.runtime().Reset();
  class Loose : public Component, public game::INotAWall {};
  Solid({2.5f, 5.0f}, {1.0f, 20.0f}).object().Add<Loose>();
  Floor();
  Player& q = Playing({2.0f - kHalfWidth - 0.05f, 8.0f});
  q.allowSlideWall = true;
  q.MoveRight();
  world.Step(30);
  EXPECT_FALSE(q.wallSliding);
}

struct WallJumpCase {
  const char* what;
  int input;
  bool climbAllowed;
  vec2 expected;  // x away from the wall is negative here (the wall is on the right)
  bool flips;
  bool grabsNext;
  float detectionBack;
};

TEST_F(Walls, TheThreeWallJumps) {
  const vec2 climb{4.0f, 16.0f}, off{6.0f, 7.0f}, leap{12.0f, 14.0f};
  for (WallJumpCase c : {WallJumpCase{"climb", 1, true, {-climb.x, climb.y}, false, false, 0.35f},
                         WallJumpCase{"let go", 0, true, {-off.x, off.y}, true, false, 0.1f},
                         WallJumpCase{"leap away", -1, true, {-leap.x, leap.y}, true, true, 0.05f},
                         WallJumpCase{"into, no climb", 1, false, {-leap.x, leap.y}, true, true, 0.05f}}) {
    world.runtime().Reset();
    SCOPED_TRACE(c.what);
    Player& p = OnRightWall();
    p.wallJumpClimb = climb;
    p.wallJumpOff = off;
    p.wallLeap = leap;
    p.wallSlideJumpUp = c.climbAllowed;
    p.input = vec2(static_cast<float>(c.input), 0.0f);
    world.Step();
    ASSERT_TRUE(p.wallSliding);
    p.Jump();
    EXPECT_EQ(vec2(p.velocity), c.expected);
    EXPECT_FALSE(p.wallSliding);
    EXPECT_EQ(p.numberOfJumpLeft, 0);
    EXPECT_EQ(p.isFacingRight, !c.flips);
    EXPECT_EQ(p.allowGrapNextWall, c.grabsNext);
    EXPECT_FALSE(p.allowCheckWall);
    EXPECT_TRUE(p.IsCallPending("AllowCheckWall"));
    world.StepSeconds(c.detectionBack + 0.02f);
    EXPECT_FALSE(p.IsCallPending("AllowCheckWall"));
  }
}

TEST_F(Walls, ALeapGrabsTheNextWallWithoutPushingIntoIt) {
  // Two walls 1.5 apart; the hero leaps off the left one towards the right one and lets go of
  // every key. Only the leap lets it take the right wall; a let-go jump the same way does not.
  for (bool leapJump : {true, false}) {
    world.runtime().Reset();
    SCOPED_TRACE(leapJump ? "leap" : "let go");
    Solid({-0.5f, 5.0f}, {1.0f, 20.0f});  // face at x = 0
    Solid({2.0f, 5.0f}, {1.0f, 20.0f});   // face at x = 1.5
    Floor();
    Player& p = Playing({kHalfWidth + 0.05f, 8.0f});
    p.allowSlideWall = true;
    p.wallLeap = {9.0f, 6.0f};
    p.wallJumpOff = {9.0f, 6.0f};
    p.MoveLeft();
    ASSERT_TRUE(world.StepUntil([&] { return p.wallSliding; }, 120));
    world.Step(2);
    if (leapJump)
      p.input = vec2(1.0f, 0.0f);
    else
      p.StopMove();
    p.Jump();
    p.StopMove();
    bool slid = world.StepUntil([&] { return p.wallSliding && p.wallDirX == 1; }, 90);
    EXPECT_EQ(slid, leapJump);
  }
}

// ------------------------------------------------------------------ landing

TEST_F(Movement, OnlyALongFallEndsInAHeavyLanding) {
  for (float height : {5.0f, 25.0f}) {
    world.runtime().Reset();
    SCOPED_TRACE(height);
    Floor();
    Player& p = Playing({0.0f, height}, true);
    ASSERT_TRUE(Land(300));
    world.Step();
    bool heavy = height > 20.0f;  // 1 s of fall needs 18.75 units at the default gravity
    EXPECT_EQ(p.forceStannding, heavy);
    EXPECT_EQ(ScreenShake::Shaking(), heavy);
    if (heavy) {
      EXPECT_EQ(p.anim->currentStateName(), "SitDown");
      world.StepSeconds(1.05f);
      EXPECT_FALSE(p.forceStannding);
    }
    EXPECT_EQ(p.fd_timeCounter, 0.0f);
  }
}

TEST_F(Movement, TimeOnAWallDoesNotCountAsFalling) {
  Solid({2.5f, 15.0f}, {1.0f, 30.0f});
  Floor();
  Player& p = Playing({2.0f - kHalfWidth - 0.05f, 3.0f});
  p.allowSlideWall = true;
  p.MoveRight();
  ASSERT_TRUE(world.StepUntil([&] { return p.wallSliding; }, 60));
  ASSERT_TRUE(Land(1200));  // a slow slide of well over a second
  world.Step();
  EXPECT_FALSE(p.forceStannding);
}

// ------------------------------------------------------------------ platforms and limits

TEST_F(Movement, HoldingDownDropsThroughAOneWayPlatform) {
  Solid({0.0f, -0.1f}, {6.0f, 0.2f}, "Ground", "Through");  // top at y = 0
  Solid({0.0f, -3.0f}, {60.0f, 2.0f});                      // top at y = -2
  Player& p = Playing({0.0f, 0.5f});
  ASSERT_TRUE(Land());
  EXPECT_NEAR(Bottom(), 0.0f, 0.02f);
  world.Step(10);
  EXPECT_NEAR(Bottom(), 0.0f, 0.02f);  // it holds from above
  p.FallDown();
  world.Step(3);
  EXPECT_LT(Bottom(), -0.05f);
  ASSERT_TRUE(Land());
  EXPECT_NEAR(Bottom(), -2.0f, 0.02f);
  // Jumping from below passes through it and lands on top.
  p.StopMove();
  p.Jump();
  world.Step(90);
  ASSERT_TRUE(Grounded());
  EXPECT_NEAR(Bottom(), 0.0f, 0.02f);
}

TEST_F(Movement, TheCameraLimitsHoldTheHeroAndBelowTheBottomTheLifeEnds) {
  Floor();
  auto& cam = world.Create("Camera").Add<FakeCamera>();
  cam.lo = {-2.0f, -3.0f};
  cam.hi = {2.0f, 50.0f};
  auto& gm = Flow(3);
  Player& p = Playing({0.0f, 0.0f});
  EXPECT_TRUE(cam.manual);
  ASSERT_TRUE(Land());
  int follows = cam.follows;
  p.MoveRight();
  world.Step(120);
  EXPECT_GT(cam.follows, follows);
  // A frame's run and the skin may pass the limit; no more.
  EXPECT_LT(Right(), 2.0f + 0.15f);
  p.MoveLeft();
  world.Step(180);
  EXPECT_GT(p.controller->boxcollider->bounds().min.x, -2.0f - 0.15f);
  // Limits moved by a look point hold at once.
  cam.lo.x = -1.0f;
  p.MoveRight();
  world.Step(120);
  p.MoveLeft();
  world.Step(180);
  EXPECT_GT(p.controller->boxcollider->bounds().min.x, -1.0f - 0.15f);

  // Below the bottom limit: the game over of a death, here with a spare life, so back to the
  // checkpoint.
  gm.currentCheckpoint = {0.0f, 0.0f};
  p.transform().SetPosition({0.5f, -10.0f, 0.0f});
  world.Step(2);
  EXPECT_EQ(gm.State, game::GameState::Waiting);
  EXPECT_NEAR(Pos().x, 0.0f, 0.2f);
  EXPECT_GT(Pos().y, -1.0f);
}

// In a runner level the hero runs on by itself from the start of play, faster and faster up to
// its run speed, until the level is finished or the hero dies; a platform level waits for input.
TEST_F(Movement, ARunnerLevelRunsTheHeroByItselfUntilTheFinish) {
  Floor();
  auto& level = world.Create("Level").Add<game::LevelMapType>();
  level.controllerType = game::CONTROLLER::RUNNER;
  Player& p = Playing();
  ASSERT_TRUE(Land());
  EXPECT_TRUE(p.forceRunning);
  const float x = Pos().x;
  world.StepSeconds(1.0f);
  EXPECT_NEAR(p.velocity.x, p.moveSpeed, 0.05f);
  EXPECT_GT(Pos().x, x + 0.5f * p.moveSpeed);
  EXPECT_EQ(p.input, vec2(0.0f));  // no key is held
  p.ISuccess();
  EXPECT_FALSE(p.forceRunning);
  world.StepSeconds(1.0f);
  EXPECT_NEAR(p.velocity.x, 0.0f, 0.05f);
  // A new play runs again; a death stops it.
  p.IPlay();
  world.StepSeconds(0.5f);
  EXPECT_GT(p.velocity.x, 1.0f);
  p.Kill();
  EXPECT_FALSE(p.forceRunning);

  world.runtime().ReplaceScene("Level", 2);
  Floor();
  world.Create("Level").Add<game::LevelMapType>().controllerType = game::CONTROLLER::PLATFORM;
  Player& q = Playing();
  EXPECT_FALSE(q.forceRunning);
  world.StepSeconds(1.0f);
  EXPECT_NEAR(q.velocity.x, 0.0f, 1e-3f);
}

TEST_F(Movement, AfterTheLastLifeTheFallenBodyRestsBelowTheLevel) {
  auto& cam = world.Create("Camera").Add<FakeCamera>();
  cam.lo = {-20.0f, -3.0f};
  auto& gm = Flow(1);  // no spare life: the fall ends the game
  Player& p = Playing({0.0f, 5.0f});
  gm.StartGame();
  ASSERT_TRUE(world.StepUntil([&] { return p.isDead; }, 300));
  EXPECT_EQ(gm.State, game::GameState::Waiting);
  world.StepSeconds(0.5f);
  const float y = Pos().y;
  EXPECT_GT(y, -3.0f - 2.0f);  // it stopped about where it left the level
  world.StepSeconds(5.0f);
  EXPECT_EQ(Pos().y, y);
  EXPECT_EQ(p.velocity, vec3(0.0f));
  // A continue bought meanwhile still brings it back.
  gm.currentCheckpoint = {0.0f, 0.0f};
  gm.Continue();
  world.Step();
  EXPECT_FALSE(p.isDead);
  EXPECT_NEAR(Pos().y, 0.0f, 0.2f);
}

TEST_F(Movement, WhatTheHeroStandsOnHearsItEveryGroundedFrame) {
  auto& standOn = Floor().object().Add<StandOn>();
  Player& p = Playing({0.0f, 1.0f});
  ASSERT_TRUE(Land());
  int calls = standOn.calls;
  EXPECT_GE(calls, 1);
  EXPECT_EQ(standOn.last, &p.object());
  world.Step(5);
  EXPECT_EQ(standOn.calls, calls + 5);
}

TEST_F(Movement, OneBlockUnderAllThreeCeilingRaysIsBumpedThreeTimes) {
  Floor();
  auto& block = Solid({0.0f, 2.5f}, {2.0f, 1.0f}, "Platform").object().Add<Bumped>();
  Player& p = Playing();
  ASSERT_TRUE(Land());
  p.Jump();
  ASSERT_TRUE(world.StepUntil([&] { return !block.frames.empty(); }, 60));
  world.Step();
  ASSERT_EQ(block.frames.size(), 3u);
  EXPECT_EQ(block.frames[0], block.frames[2]);  // all in the frame of the bump
  EXPECT_LE(p.velocity.y, 0.0f);
}

TEST_F(Movement, FrozenStopsEverythingAndResumesFromRest) {
  Floor();
  Player& p = Playing({0.0f, 5.0f}, true);
  world.Step(10);
  ASSERT_LT(p.velocity.y, 0.0f);
  p.Frozen(true);
  EXPECT_TRUE(p.isFrozen());
  EXPECT_FALSE(p.anim->enabled());
  float y = Pos().y;
  world.Step(30);
  EXPECT_EQ(Pos().y, y);
  EXPECT_EQ(p.velocity, vec3(0.0f));
  p.Frozen(false);
  EXPECT_TRUE(p.anim->enabled());
  world.Step();
  EXPECT_NEAR(p.velocity.y, p.gravity / 60.0f, 1e-4f);
}

TEST_F(Movement, TeleportFadesOutMovesFadesBackInAndWaits) {
  Floor();
  Player& p = Playing();
  ASSERT_TRUE(Land());
  SceneObject& to = world.Create("Exit");
  to.transform().SetPosition({10.0f, 0.0f, 0.0f});
  p.Teleport(&to, 0.5f);
  EXPECT_FALSE(p.isPlaying());
  world.Step(10);
  EXPECT_NEAR(sprite->color.a, 1.0f - 3.0f * 11.0f / 60.0f, 0.02f);
  ASSERT_TRUE(world.StepUntil([&] { return Pos().x > 9.0f; }, 30));
  EXPECT_NEAR(Pos().x, 10.0f, 1e-4f);
  EXPECT_LT(sprite->color.a, 0.1f);
  // It shows again where it arrived, then stands there for the wait before play goes on.
  world.Step(20);
  EXPECT_EQ(sprite->color, Color::White());
  EXPECT_FALSE(p.isPlaying());
  world.StepSeconds(0.45f);
  EXPECT_FALSE(p.isPlaying());
  world.StepSeconds(0.1f);
  EXPECT_TRUE(p.isPlaying());
}

TEST_F(Movement, TheKeyboardDrivesTheHeroThroughTheBindings) {
  Floor();
  world.Create("Keys").Add<game::DefaultValueKeyboard>();
  Player& p = Playing();
  ASSERT_TRUE(Land());
  engine::testing::SendKey(Key::RightArrow, true);
  world.Step(30);
  EXPECT_GT(p.velocity.x, 2.0f);
  engine::testing::SendKey(Key::RightArrow, false);
  world.Step();
  EXPECT_EQ(p.input, vec2(0.0f));
  engine::testing::SendKey(Key::Space, true);
  world.Step();
  EXPECT_GT(p.velocity.y, p.minJumpVelocity);
  engine::testing::SendKey(Key::Space, false);
  world.Step();
  EXPECT_LE(p.velocity.y, p.minJumpVelocity);
}

}  // namespace
}  // namespace herotest
