/*
 * Drives Controller2D through a simulated world and checks its contact flags, slope handling,
 * one-way platforms and final positions. The Mover fixture builds a body and boxes or slopes on
 * one layer. A test then either calls Move by hand with a displacement for one frame, or adds a
 * Walker, which turns gravity and speed into a Move per late frame while the world is stepped.
 * Results are read back from the controller's collisions record, the transform and the box bounds.
 * The body has to get its first frame before Move is used, because the ray spacing is fixed there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/DebugDraw.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/testing/World.h"
#include "player/Controller2D.h"

using namespace engine;
using game::Controller2D;

namespace {

constexpr int kGround = 8;
constexpr float kSkin = game::RaycastController::skinWidth;

// A small owner: gravity, a wanted horizontal speed and held input, one Move a late frame.
class Walker : public Component {
 public:
  // Carried from frame to frame, so gravity builds up while the body falls. Tests may overwrite it
  // to launch the body.
  vec3 velocity{0.0f};
  float gravity = -30.0f;
  float speed = 0.0f;
  vec2 input{0.0f};
  void OnLateFrame() override {
    auto* c = Get<Controller2D>();
    float dt = Time::deltaTime();
    velocity.x = speed;
    // Gravity goes in before the Move, so even a resting body is pressed down a little each frame
    // and finds its ground again. With -30 and a frame of 1/60 s that is -0.5 of velocity, or
    // about -0.008 of displacement.
    velocity.y += gravity * dt;
    c->Move(velocity * dt, input);
    // Read after Move, because the flags describe that Move. Without the reset a standing body
    // would keep gaining fall speed and would leave a ledge or enter a slope far too fast.
    if (c->collisions.above || c->collisions.below) velocity.y = 0.0f;
  }
};

class Mover : public ::testing::Test {
 protected:
  // Physics settings and debug drawing are reached through static calls, so they are put back
  // before each test to keep one test from affecting the next.
  void SetUp() override {
    Physics::ResetSettings();
    DebugDraw::SetEnabled(false);
  }
  // A 1x1 body centred at `at`, on the ground layer itself so that its own box is in its mask.
  Controller2D& Body(vec2 at, vec2 size = {1, 1}) {
    SceneObject& o = world.Create("Body");
    o.SetLayer(kGround);
    o.transform().SetPosition(vec3(at, 0.0f));
    o.Add<BoxCollider>().SetSize(size);
    // A test that needs a Walker adds it after this method returns, so the setup frame runs
    // without gravity and the body is still exactly at `at`.
    Controller2D& c = o.Add<Controller2D>();
    c.collisionMask = LayerMask::Of(kGround);
    world.Step();  // first frame: ray spacing
    return c;
  }
  // The tag decides the behaviour: the default makes an ordinary solid, while "Through" makes a
  // one-way platform. Tests give `center` and `size`, so the top is center.y + size.y / 2; {0, -1}
  // with {40, 2} puts a floor's top at 0.
  BoxCollider& Solid(const std::string& name, vec2 center, vec2 size, const char* tag = "Untagged") {
    SceneObject& o = world.Create(name);
    o.SetLayer(kGround);
    o.SetTag(tag);
    o.transform().SetPosition(vec3(center, 0.0f));
    BoxCollider& b = o.Add<BoxCollider>();
    b.SetSize(size);
    return b;
  }
  // A slope rising to the right from (x0, 0) at `angle` degrees, `run` wide, on a floor at y 0.
  void Slope(float x0, float angle, float run) {
    SceneObject& o = world.Create("Slope");
    o.SetLayer(kGround);
    // The height follows from the tangent: 45 degrees over a run of 4 gives 4, and 80 degrees over
    // 0.6 gives about 3.4. The object stays at the origin, so the points are world positions.
    float h = run * std::tan(angle * kDeg2Rad);
    o.Add<PolygonCollider>().SetPoints({{x0, 0}, {x0 + run, 0}, {x0 + run, h}});
  }
  static float Bottom(Controller2D& c) { return c.boxcollider->bounds().min.y; }
  static float X(Controller2D& c) { return c.transform().position().x; }

  engine::testing::World world;
};

// ---------------------------------------------------------------- walls

struct WallCase {
  const char* name;
  float gap;    // from the body's right side to the wall
  float moveX;  // this frame's horizontal displacement
  bool feelsWall;
};

class Walls : public Mover, public ::testing::WithParamInterface<WallCase> {};

TEST_P(Walls, SideContactCancelsTheFrameDisplacement) {
  const WallCase& w = GetParam();
  Controller2D& c = Body({0, 0.5f});
  // The centre is the body's half width, plus the gap, plus the wall's half width. A gap of 0.2
  // gives 1.2, so the wall's left face is at 0.7 and the body's right side at 0.5.
  Solid("Wall", {0.5f + w.gap + 0.5f, 2}, {1, 4});
  c.Move({w.moveX, 0, 0}, false);
  EXPECT_EQ(c.collisions.right, w.feelsWall);
  EXPECT_FALSE(c.collisions.left);
  // A side contact moves the body not at all, not even up to the wall.
  EXPECT_NEAR(X(c), w.feelsWall ? 0.0f : w.moveX, 1e-5f);
  if (w.feelsWall) {
    EXPECT_EQ(c.collisions.ClosestHit.collider->object().name(), "Wall");
  }
}

// With no displacement a gap of 0.05 is felt and 0.07 is not, so the standing reach lies between
// them. In the last row a step of 0.01 could not cross the gap of 0.06, yet the probe still finds
// the wall. In the third row the body stays at 0 rather than closing the 0.2 gap.
INSTANTIATE_TEST_SUITE_P(Table, Walls,
                         ::testing::Values(WallCase{"StandingFeelsNearWall", 0.05f, 0.0f, true},
                                           WallCase{"StandingMissesFartherWall", 0.07f, 0.0f, false},
                                           WallCase{"WalkingIntoWall", 0.2f, 0.5f, true},
                                           WallCase{"WalkingShortOfWall", 0.4f, 0.2f, false},
                                           WallCase{"SlowStepFeelsWallAtProbeLength", 0.06f, 0.01f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mover, FacingDecidesWhichSideIsProbed) {
  Controller2D& c = Body({0, 0.5f});
  // The wall's right face is at -1.04 + 0.5 = -0.54 and the body's left side at -0.5. The gap of
  // 0.04 is within standing reach, so only the facing can explain the first miss.
  Solid("LeftWall", {-1.04f, 2}, {1, 4});
  c.Move({0, 0, 0}, false);
  EXPECT_FALSE(c.collisions.left);  // faces right at start
  // A tiny step is enough to turn the body. The contact cancels the step itself, but the new
  // facing remains for the next Move.
  c.Move({-0.001f, 0, 0}, false);
  EXPECT_EQ(c.collisions.faceDir, -1);
  EXPECT_TRUE(c.collisions.left);
  c.Move({0, 0, 0}, false);  // standing still keeps the facing
  EXPECT_TRUE(c.collisions.left);
  EXPECT_EQ(c.collisions.velocityOld, vec3(0.0f));
}

// ---------------------------------------------------------------- slopes

struct SlopeCase {
  const char* name;
  float angle;
  bool climbs;
};

class Slopes : public Mover, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(Slopes, ClimbedUpToEightyDegrees) {
  const SlopeCase& s = GetParam();
  Solid("Floor", {0, -1}, {40, 2});
  Slope(1.0f, s.angle, 0.6f);
  Controller2D& c = Body({0.4f, 0.5f});  // right side 0.1 short of the slope's foot
  float startX = X(c);
  bool climbed = false, walled = false;
  // Six steps of 0.05 ask for 0.3, three times the distance to the foot. The slight downward part
  // keeps the body in touch with the floor. The flags describe a single Move, so they are gathered
  // over the loop.
  for (int i = 0; i < 6; ++i) {
    c.Move({0.05f, -0.01f, 0}, false);
    climbed |= c.collisions.climbingSlope;
    walled |= c.collisions.right;
    if (c.collisions.climbingSlope) {
      EXPECT_TRUE(c.collisions.below);
      EXPECT_NEAR(c.collisions.slopeAngle, s.angle, 1e-3f);
    }
  }
  EXPECT_EQ(climbed, s.climbs);
  EXPECT_EQ(walled, !s.climbs);
  if (s.climbs) {
    // A climbing step rises by sin(angle) times its length: about 0.049 at 80 degrees and 0.025 at
    // 30. Passing 0.05 therefore takes more than one climbing frame in each of the climbing cases.
    EXPECT_GT(Bottom(c), 0.05f);
  } else {
    EXPECT_LT(X(c) - startX, 0.1f);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Slopes,
                         ::testing::Values(SlopeCase{"Gentle30", 30, true}, SlopeCase{"Diagonal45", 45, true},
                                           SlopeCase{"Steep80", 80, true},
                                           SlopeCase{"TooSteep81", 81, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mover, FortyFiveDegreeClimbFollowsTheSurface) {
  Solid("Floor", {0, -1}, {40, 2});
  Slope(1.0f, 45, 4.0f);
  Controller2D& c = Body({0.49f, 0.5f});
  for (int i = 0; i < 20; ++i) c.Move({0.1f, -0.01f, 0}, false);
  EXPECT_TRUE(c.collisions.climbingSlope);
  EXPECT_TRUE(c.collisions.below);
  // The corner rides on the slope: height above the floor is the run past the foot.
  float corner = c.boxcollider->bounds().max.x;
  // At 45 degrees the rise equals the run, so a leading corner at x 2.2 means a bottom at 1.2. The
  // 20 steps ask for 2.0 in total, which keeps the body well within the slope's run of 4.
  EXPECT_NEAR(Bottom(c), corner - 1.0f, 0.03f);
}

TEST_F(Mover, JumpFasterThanTheSlopeRisesIsNotPulledOntoIt) {
  Solid("Floor", {0, -1}, {40, 2});
  Slope(1.0f, 45, 4.0f);
  Controller2D& c = Body({0.45f, 0.5f});
  // The climb would lift the body by about 0.07. Taking that instead of the 0.5 asked for would
  // cut the jump short.
  c.Move({0.1f, 0.5f, 0}, false);  // 0.5 up is more than sin(45) * 0.1
  EXPECT_FALSE(c.collisions.climbingSlope);
  EXPECT_NEAR(c.transform().position().y, 1.0f, 1e-4f);  // rose the full jump
}

TEST_F(Mover, DescendingKeepsBelow) {
  // A slope falling to the right from a plateau at height 2, on a floor at y 0.
  SceneObject& o = world.Create("Down");
  o.SetLayer(kGround);
  // The slanted side runs from (0, 2) down to (2, 0), so it starts level with the plateau's top
  // and ends on the floor. It falls at 45 degrees.
  o.Add<PolygonCollider>().SetPoints({{0, 0}, {2, 0}, {0, 2}});
  Solid("Plateau", {-2, 1}, {4, 2});
  Solid("Floor", {5, -1}, {20, 2});
  Controller2D& c = Body({-1.0f, 2.5f});
  Walker& w = c.object().Add<Walker>();
  world.Step(3);
  ASSERT_TRUE(c.collisions.below);
  w.speed = 3.0f;
  // Past the crest (where the trailing corner leaves the plateau) the body stays on the slope
  // all the way down.
  ASSERT_TRUE(world.StepUntil([&] { return c.collisions.descendingSlope; }, 60));
  int descending = 0;
  // The trailing corner reaches the foot of the slope when the body's centre is at 2.5, so 2.6
  // lets it settle on the floor. The frame limit ends the loop if the body gets stuck. Losing
  // `below` for a frame would also let the Walker's fall speed build up.
  for (int i = 0; i < 100 && X(c) < 2.6f; ++i) {
    world.Step();
    EXPECT_TRUE(c.collisions.below) << "frame " << i << " x " << X(c);
    descending += c.collisions.descendingSlope;
  }
  EXPECT_GT(descending, 20);
  EXPECT_NEAR(Bottom(c), 0.0f, 0.05f);  // reached the floor without a hop
}

// ---------------------------------------------------------------- one-way platforms

TEST_F(Mover, LandsOnOneWayPlatformAndJumpsUpThroughIt) {
  // The ledge spans y -0.5 to 0, so a body standing on it has its bottom at 0.
  Solid("Ledge", {0, -0.25f}, {6, 0.5f}, "Through");
  Controller2D& c = Body({0, 3});
  Walker& w = c.object().Add<Walker>();
  ASSERT_TRUE(world.StepUntil([&] { return c.collisions.below; }, 120));
  EXPECT_NEAR(Bottom(c), 0.0f, 0.02f);
  EXPECT_EQ(c.collisions.ClosestHit.collider->object().name(), "Ledge");

  // From below, going up, it is not in the way.
  c.transform().SetPosition({0, -2, 0});
  // At 15 up against a gravity of 30 the rise is about 15 * 15 / 60 = 3.75. The centre climbs from
  // -2 to roughly 1.75, which brings the bottom clear of the ledge, so the next landing is again
  // from above.
  w.velocity = {0, 15, 0};
  bool above = false;
  for (int i = 0; i < 20; ++i) {
    world.Step();
    above |= c.collisions.above;
  }
  EXPECT_FALSE(above);
  ASSERT_TRUE(world.StepUntil([&] { return c.collisions.below; }, 120));
  EXPECT_NEAR(Bottom(c), 0.0f, 0.02f);
}

TEST_F(Mover, OneWayPlatformNeverBlocksSideways) {
  Solid("Floor", {0, -1}, {40, 2});
  // The ledge fills y 0 to 1 and x 1.5 to 2.5, exactly the height of the body and squarely in its
  // path. Twenty steps of 0.2 reach 4.0 only if none is cancelled.
  Solid("Ledge", {2, 0.5f}, {1, 1}, "Through");
  Controller2D& c = Body({0, 0.5f});
  for (int i = 0; i < 20; ++i) {
    c.Move({0.2f, 0, 0}, false);
    EXPECT_FALSE(c.collisions.right);
  }
  EXPECT_NEAR(X(c), 4.0f, 1e-4f);
}

TEST_F(Mover, HoldingDownDropsThroughForATenthOfASecond) {
  Solid("Top", {0, -0.1f}, {6, 0.2f}, "Through");
  Solid("Middle", {0, -0.25f}, {6, 0.1f}, "Through");  // passed during the drop
  Solid("Bottom", {0, -4.1f}, {6, 0.2f}, "Through");   // reached after it
  Controller2D& c = Body({0, 0.6f});
  Walker& w = c.object().Add<Walker>();
  // Strong gravity makes the timing work. From rest, 0.1 s at 60 gives a fall of a little over
  // 0.3, past the middle platform's top at -0.2, while the usual 30 would give only about half
  // that. The 4 units to the last platform take about 0.37 s, so the drop has ended by then.
  w.gravity = -60.0f;
  ASSERT_TRUE(world.StepUntil([&] { return c.collisions.below; }, 60));
  ASSERT_NEAR(Bottom(c), 0.0f, 0.02f);

  w.input = {0, -1};
  world.Step();
  EXPECT_TRUE(c.collisions.fallingThroughPlatform);
  EXPECT_TRUE(c.IsCallPending("ResetFallingThroughPlatform"));
  // The key is let go after a single frame: the drop is ended by the delayed call and not by the
  // release.
  w.input = {0, 0};
  double start = Time::time();
  ASSERT_TRUE(world.StepUntil([&] { return !c.collisions.fallingThroughPlatform; }, 60));
  // The flag is looked at once a frame, so the measured time may be off by up to one frame.
  EXPECT_NEAR(Time::time() - start, 0.1, 1.0 / 60 + 1e-6);
  EXPECT_LT(Bottom(c), -0.3f);  // went past the middle platform too
  ASSERT_TRUE(world.StepUntil([&] { return c.collisions.below; }, 120));
  EXPECT_NEAR(Bottom(c), -4.0f, 0.02f);
  EXPECT_EQ(c.collisions.ClosestHit.collider->object().name(), "Bottom");
}

TEST_F(Mover, HoldingDownOnSolidGroundDoesNothing) {
  Solid("Floor", {0, -1}, {6, 2});
  Controller2D& c = Body({0, 0.5f});
  // The floor has no "Through" tag, so the held down direction must neither start a drop nor
  // cancel the landing.
  c.Move({0, -0.05f, 0}, {0, -1}, false);
  EXPECT_TRUE(c.collisions.below);
  EXPECT_FALSE(c.collisions.fallingThroughPlatform);
}

// ---------------------------------------------------------------- the nearest hit decides

TEST_F(Mover, FallingOntoThinPlatformAboveGroundLandsOnThePlatform) {
  Solid("Platform", {0, -0.05f}, {6, 0.1f});
  Solid("Ground", {0, -1.5f}, {6, 2.0f});  // top at -0.5, within the same ray
  Controller2D& c = Body({0, 0.8f});
  // The bottom starts at 0.3 and would end at -0.7, so the tops at 0 and -0.5 both lie on the
  // path. Letting the farther hit decide would put the body inside or below the platform.
  c.Move({0, -1.0f, 0}, false);
  EXPECT_TRUE(c.collisions.below);
  EXPECT_NEAR(Bottom(c), 0.0f, 1e-4f);
  EXPECT_EQ(c.collisions.ClosestHit.collider->object().name(), "Platform");
}

TEST_F(Mover, NearerOfTwoWallsInOneRayIsTheContact) {
  // This wall covers x 0.6 to 0.7 and the other one 1.0 to 2.0. The body's right side would travel
  // from 0.5 to 1.5, so one ray crosses both.
  Solid("Near", {0.6f + 0.05f, 0.5f}, {0.1f, 1});
  Solid("Far", {1.5f, 0.5f}, {1, 1});
  Controller2D& c = Body({0, 0.5f});
  c.Move({1.0f, 0, 0}, false);
  EXPECT_TRUE(c.collisions.right);
  EXPECT_EQ(c.collisions.ClosestHit.collider->object().name(), "Near");
}

// ---------------------------------------------------------------- other rules

TEST_F(Mover, WithoutHandlePhysicThePassesAreSkipped) {
  Solid("Floor", {0, -1}, {6, 2});
  Solid("Wall", {1.5f, 0.5f}, {1, 3});
  Controller2D& c = Body({0, 0.5f});
  c.HandlePhysic = false;
  // The displacement is applied as given: 0.5 - 2.0 = -1.5 takes the body straight through the
  // floor.
  c.Move({0.3f, -2.0f, 0}, false);
  EXPECT_FALSE(c.collisions.below || c.collisions.above || c.collisions.left || c.collisions.right);
  EXPECT_NEAR(c.transform().position().y, -1.5f, 1e-5f);
  EXPECT_NEAR(X(c), 0.3f, 1e-5f);
  c.Move({0, 0, 0}, true);
  EXPECT_TRUE(c.collisions.below);  // carried
}

TEST_F(Mover, StandingOnPlatformReportsBelowInMidAir) {
  Controller2D& c = Body({0, 10});
  // The last argument says the body is being carried. It sets `below` even while rising with
  // nothing underneath, and the next Move without it drops the flag.
  c.Move({0.1f, 0.2f, 0}, true);
  EXPECT_TRUE(c.collisions.below);
  c.Move({0.1f, 0.2f, 0}, false);
  EXPECT_FALSE(c.collisions.below);
}

TEST_F(Mover, ColliderOverTheRayOriginsIgnoredSidewaysUsedVertically) {
  // A post overlapping the body's right edge: the sideways rays start inside it.
  Solid("Post", {0.5f, 0.5f}, {0.2f, 3});
  Controller2D& c = Body({0, 0.5f});
  c.Move({0.1f, 0, 0}, false);
  EXPECT_FALSE(c.collisions.right);
  EXPECT_NEAR(X(c), 0.1f, 1e-5f);

  // Ground whose top is above the body's bottom origins: the downward rays meet it at 0 and
  // push the body up by the skin.
  Controller2D& d = Body({10, 0.5f});
  Solid("Raised", {10, -0.95f}, {4, 2});  // top at 0.05
  float y = d.transform().position().y;
  d.Move({0, -0.2f, 0}, false);
  EXPECT_TRUE(d.collisions.below);
  // The fall of 0.2 is replaced by a rise of one skin width, since the ray origins sit that far
  // above the bottom and the hit is at distance 0.
  EXPECT_NEAR(d.transform().position().y, y + kSkin, 1e-5f);

  // The same overlap with a one-way platform is passed.
  Controller2D& e = Body({20, 0.5f});
  Solid("OneWay", {20, -0.95f}, {4, 2}, "Through");
  y = e.transform().position().y;
  e.Move({0, -0.2f, 0}, false);
  EXPECT_FALSE(e.collisions.below);
  EXPECT_NEAR(e.transform().position().y, y - 0.2f, 1e-5f);
}

TEST_F(Mover, CeilingStopsTheRise) {
  Solid("Ceiling", {0, 2.5f}, {6, 1});  // bottom at 2
  Controller2D& c = Body({0, 0.5f});
  c.Move({0, 2.0f, 0}, false);
  EXPECT_TRUE(c.collisions.above);
  EXPECT_NEAR(c.boxcollider->bounds().max.y, 2.0f, 1e-4f);
}

TEST_F(Mover, GroundAheadProbe) {
  Solid("Floor", {-2, -1}, {5, 2});  // ends at x 0.5
  Controller2D& c = Body({0.3f, 0.5f});
  c.Move({0, -0.01f, 0}, false);
  // The body covers x -0.2 to 0.8, so its right edge hangs past the floor's end at 0.5 while its
  // left edge is supported. The argument picks the side: true is right.
  EXPECT_FALSE(c.isGrounedAhead(true));
  EXPECT_TRUE(c.isGrounedAhead(false));
  Solid("Ledge", {0.9f, -0.1f}, {0.6f, 0.2f}, "Through");  // one-way ground counts
  c.Move({0, -0.01f, 0}, false);
  EXPECT_TRUE(c.isGrounedAhead(true));
}

TEST_F(Mover, RecordKeepsOnlyWhatCarriesOver) {
  Solid("Floor", {0, -1}, {6, 2});
  Controller2D& c = Body({0, 0.5f});
  c.Move({0, -0.1f, 0}, false);
  ASSERT_TRUE(c.collisions.below);
  // The upward Move clears the contact flags but leaves the last hit in place. ClosestHit alone is
  // therefore no proof of a current contact; the flags have to be read first.
  c.Move({0.2f, 0.3f, 0}, {1, 0}, false);
  EXPECT_FALSE(c.collisions.below);
  EXPECT_EQ(c.collisions.velocityOld, vec3(0.2f, 0.3f, 0));
  EXPECT_EQ(c.playerInput, vec2(1, 0));
  EXPECT_EQ(c.collisions.ClosestHit.collider->object().name(), "Floor");  // kept
  EXPECT_EQ(c.collisions.faceDir, 1);
}

TEST_F(Mover, RaysAreDrawnWhenDebugDrawingIsOn) {
  Solid("Floor", {0, -1}, {6, 2});
  Controller2D& c = Body({0, 0.5f});
  DebugDraw::SetEnabled(true);
  // Clearing after switching on leaves just the lines of the one Move below to be counted.
  DebugDraw::Clear();
  c.Move({0.1f, -0.1f, 0}, false);
  int rays = 0;
  for (auto& l : DebugDraw::Lines()) rays += l.color == DebugDraw::kRay;
  EXPECT_EQ(rays, 1 + 4 + 4);  // descend probe, sideways, vertical
  DebugDraw::SetEnabled(false);
}

TEST_F(Mover, RayCountsAreRaisedAndSpacingFixedOnTheFirstFrame) {
  SceneObject& o = world.Create("Body");
  o.Add<BoxCollider>().SetSize({2, 3});
  Controller2D& c = o.Add<Controller2D>();
  // Set before the first frame, which is when the counts are corrected. Spacing divides the inset
  // side by count - 1, so two rays are the least that work: a side of 3 less two skins is then one
  // single gap.
  c.horizontalRayCount = 1;
  c.verticalRayCount = 0;
  world.Step();
  EXPECT_EQ(c.horizontalRayCount, 2);
  EXPECT_EQ(c.verticalRayCount, 2);
  EXPECT_NEAR(c.horizontalRaySpacing, 3.0f - 2 * kSkin, 1e-5f);
  EXPECT_NEAR(c.verticalRaySpacing, 2.0f - 2 * kSkin, 1e-5f);
  c.UpdateRaycastOrigins();
  EXPECT_NEAR(c.raycastOrigins.topRight.x, 1.0f - kSkin, 1e-5f);
  EXPECT_NEAR(c.raycastOrigins.bottomLeft.y, -1.5f + kSkin, 1e-5f);
}

TEST_F(Mover, MissingBoxColliderIsReportedOnceAndTheBodyStillMoves) {
  SceneObject& o = world.Create("Loose");
  Controller2D& c = o.Add<Controller2D>();
  world.Step();
  c.Move({1, 0, 0}, false);
  c.Move({1, 0, 0}, false);
  // The setup frame and both Moves run without a collider, yet the message appears once. The
  // position still gets both displacements, 1 + 1 = 2.
  EXPECT_EQ(world.logs().Count("has no box collider"), 1);
  EXPECT_NEAR(o.transform().position().x, 2.0f, 1e-5f);
}

}  // namespace
