// The level camera: the focus area and the look-ahead, the level limits (also for a level narrower
// than the view), the idle zoom, zoom zones and camera look points.
#include <gtest/gtest.h>

#include "ControlsFakes.h"
#include "MagnetField.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "player/CameraAutoZoomInOutUI.h"
#include "player/CameraController.h"
#include "player/CameraFollow.h"
#include "player/CameraLookPoint.h"
#include "player/FocusArea.h"
#include "player/FollowPlayerOffset.h"
#include "player/SetLayerFollowPlayer.h"
#include "player/ZoomZone.h"

namespace {

using namespace controlstest;
using engine::vec2;
using engine::vec3;
using game::CameraFollow;

// The fixture places a hero and a following camera in a level, and the tests move the hero by
// hand, step the world and check where the camera ends up. The hero's bounds push the focus area,
// the push and the input set a look-ahead, the area's centre plus the smoothed look-ahead gives
// the wanted place, and the limits clamp it. Build comes first because the pointers are null until
// then; the fixtures derived from this one add a trigger box with Zone or Point afterwards. The
// last tests cover parallax, sorting layers and two simpler cameras.
class Camera : public LevelTest {
 protected:
  engine::SceneObject* hero = nullptr;
  CameraFollow* follow = nullptr;
  engine::Camera* cam = nullptr;

  // The default limits lie so far out that they never interfere, and tests of the limits pass
  // their own. Everything is set before the step, so the camera starts with these values.
  void Build(vec2 feet = {0, 0}, float left = -1000, float right = 1000, float down = -1000,
             float up = 1000) {
    hero = &Hero(feet);
    Flow();
    auto& o = world.Create("Main Camera");
    o.SetTag("MainCamera");
    o.transform().SetPosition({feet.x, feet.y, -10});
    cam = &o.Add<engine::Camera>();
    cam->orthographicSize = 5.0f;
    follow = &o.Add<CameraFollow>();
    follow->limitLeft = left;
    follow->limitRight = right;
    follow->limitDown = down;
    follow->limitUp = up;
    // The tuning is written out because the tests calculate with it, and other defaults in the
    // component would shift their numbers.
    follow->lookAheadDstX = 4.0f;
    follow->lookSmoothTimeX = 0.3f;
    follow->verticalSmoothTime = 0.1f;
    follow->verticalOffset = 1.0f;
    follow->focusAreaSize = {3.0f, 5.0f};
    world.Step();
  }
  // Input and movement are given separately since the camera weighs both: movement without input
  // stands for a body that slides on after the key is let go. The caller does the stepping.
  void Run(float dx, float inputX) {
    hero->Get<game::Controller2D>()->playerInput = {inputX, 0.0f};
    hero->transform().Translate({dx, 0, 0});
  }
  float CamX() const { return follow->transform().position().x; }
};

TEST(FocusAreaBox, IsPushedOnlyByThePartThatLeavesIt) {
  // The area is centred on the box across, 3 wide from -1.5 to 1.5, but stands on the box's lower
  // edge: a box from y 0 to 2 gives an area from 0 to 5.
  game::FocusArea a(engine::Bounds::FromCenterSize({0, 1}, {1, 2}), {3, 5});
  EXPECT_FLOAT_EQ(a.left, -1.5f);
  EXPECT_FLOAT_EQ(a.right, 1.5f);
  EXPECT_FLOAT_EQ(a.bottom, 0.0f);
  EXPECT_FLOAT_EQ(a.top, 5.0f);
  // The box's right side is at 0.8 + 0.5 = 1.3, short of the area's 1.5.
  a.Update(engine::Bounds::FromCenterSize({0.8f, 1}, {1, 2}));  // still inside
  EXPECT_EQ(a.velocity, vec2(0, 0));
  a.Update(engine::Bounds::FromCenterSize({1.5f, 1}, {1, 2}));  // right side at 2.0
  // The area moves by just the part that sticks out, 2.0 - 1.5 = 0.5. Its size is kept, so the
  // centre moves by the same 0.5.
  EXPECT_FLOAT_EQ(a.velocity.x, 0.5f);
  EXPECT_FLOAT_EQ(a.right, 2.0f);
  EXPECT_FLOAT_EQ(a.centre.x, 0.5f);
  a.Update(engine::Bounds::FromCenterSize({1.5f, -1}, {1, 2}));  // fell one below the bottom
  // The box now spans y -2 to 0 and the area's bottom was at 0, so the area drops by 2.
  EXPECT_FLOAT_EQ(a.velocity.y, -2.0f);
  EXPECT_FLOAT_EQ(a.bottom, -2.0f);
}

TEST_F(Camera, StandingStillInsideTheFocusAreaDoesNotMoveIt) {
  Build();
  // Half a second of standing first, so that any settling is over before the position is noted.
  world.Step(30);
  float x = CamX();
  hero->transform().Translate({0.9f, 0, 0});  // still inside the 3-wide area
  world.Step(30);
  EXPECT_FLOAT_EQ(CamX(), x);
  EXPECT_FLOAT_EQ(follow->focusArea.velocity.x, 0.0f);
}

TEST_F(Camera, RunningRightPushesTheAreaAndLooksAheadTheFullDistance) {
  Build();
  // Three seconds at 0.05 a frame carry the hero 9 units, well out of the area and long enough for
  // a smoothing time of 0.3 to bring the look-ahead close to its target.
  for (int i = 0; i < 180; ++i) {
    Run(0.05f, 1.0f);
    world.Step();
  }
  EXPECT_FLOAT_EQ(follow->targetLookAheadX, 4.0f);
  EXPECT_NEAR(follow->currentLookAheadX, 4.0f, 0.05f);
  float heroRight = hero->Get<engine::BoxCollider>()->bounds().max.x;
  // The area is pushed by exactly what sticks out, so its right edge lies on the hero's right side
  // while he runs.
  EXPECT_FLOAT_EQ(follow->focusArea.right, heroRight);
  EXPECT_NEAR(CamX(), follow->focusArea.centre.x + follow->currentLookAheadX, 1e-4f);
}

TEST_F(Camera, ReleasingTheRunWhileTheAreaMovesCreepsAQuarterOfTheGap) {
  Build();
  // Forty frames are enough to push the area and set the full target, but too few for the
  // look-ahead to get there. A gap has to remain, or a quarter of it would be nothing.
  for (int i = 0; i < 40; ++i) {
    Run(0.05f, 1.0f);
    world.Step();
  }
  ASSERT_FLOAT_EQ(follow->targetLookAheadX, 4.0f);
  // Input let go, the body still slides on: each frame the target is a quarter of the way from
  // where the look-ahead is to the full distance.
  for (int i = 0; i < 3; ++i) {
    // The value is read before the step because the new target starts from the last frame's
    // look-ahead. At 2, for example, the target becomes 2 + (4 - 2) / 4 = 2.5.
    float before = follow->currentLookAheadX;
    Run(0.05f, 0.0f);
    world.Step();
    EXPECT_NEAR(follow->targetLookAheadX, before + (4.0f - before) / 4.0f, 1e-5f) << i;
    EXPECT_LT(follow->targetLookAheadX, 4.0f);
  }
}

TEST_F(Camera, StopsAtTheLimitsAndNeverShowsBeyondThem) {
  Build({1, 0}, 0, 100, 0, 100);
  world.Step(60);
  float half = follow->CameraHalfWidth();
  // Half the width is the size times the aspect ratio, 5 * 1280 / 720 or about 8.89. The camera's
  // centre therefore stops at 8.89 across and at 5 upwards, with the view's edges on the limits.
  EXPECT_NEAR(half, 5.0f * 1280.0f / 720.0f, 1e-4f);
  EXPECT_FLOAT_EQ(CamX(), 0.0f + half);
  EXPECT_FLOAT_EQ(follow->transform().position().y, 0.0f + 5.0f);
  EXPECT_FLOAT_EQ(follow->transform().position().z, -10.0f);
  // A look point moves the current limit: the new one holds.
  follow->_min.x = 5.0f;
  world.Step();
  EXPECT_FLOAT_EQ(CamX(), 5.0f + half);
}

TEST_F(Camera, ALevelNarrowerThanTheViewIsCentred) {
  // 10 wide and 6 high, against a view of about 17.8 by 10: both pairs of bounds cross.
  Build({2, 0}, 0, 10, 0, 6);
  world.Step(10);
  // Across, the centre would have to be at least 8.89 and at most 10 - 8.89 = 1.11. As these
  // cross, the middle of the level is taken; upwards 5 and 1 cross in the same way and give 3.
  EXPECT_FLOAT_EQ(CamX(), 5.0f);
  EXPECT_FLOAT_EQ(follow->transform().position().y, 3.0f);
  EXPECT_FLOAT_EQ(CameraFollow::ClampView(7.0f, 0.0f, 10.0f), 7.0f);
  EXPECT_FLOAT_EQ(CameraFollow::ClampView(-3.0f, 0.0f, 10.0f), 0.0f);
  // With the lower bound 8 above the upper bound 2, the answer is their middle, 5, and not the
  // value passed in.
  EXPECT_FLOAT_EQ(CameraFollow::ClampView(7.0f, 8.0f, 2.0f), 5.0f);
}

TEST_F(Camera, ManualControlFollowsOnlyWhenTheHeroAsks) {
  Build();
  follow->SetManualControl(true);
  float x = CamX();
  hero->transform().Translate({5, 0, 0});
  world.Step(5);
  EXPECT_FLOAT_EQ(CamX(), x);
  // The call moves the camera at once, without waiting for a frame.
  follow->DoFollowPlayer();
  EXPECT_GT(CamX(), x);
  // Switching the following off outranks a direct request, so the next call must leave the camera
  // alone. The variable y holds an x position as well.
  follow->SetisFollowing(false);
  float y = CamX();
  hero->transform().Translate({5, 0, 0});
  follow->DoFollowPlayer();
  EXPECT_FLOAT_EQ(CamX(), y);
}

TEST_F(Camera, IdlingZoomsInToEightyPercentAndInputZoomsBackOut) {
  Build();
  follow->allowAutoZoomIn = true;
  // After 2.5 seconds the idle wait is not over yet. By 4.5 seconds the view has shrunk to 80
  // percent, 5 * 0.8 = 4.
  world.StepSeconds(2.5f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 5.0f);
  world.StepSeconds(2.0f);
  EXPECT_NEAR(cam->orthographicSize, 4.0f, 0.01f);
  engine::testing::SendKey(engine::Key::RightArrow, true);
  world.Step();
  // The idle clock is cleared in the very frame the key arrives, while the view takes up to half a
  // second to widen again.
  EXPECT_FLOAT_EQ(follow->timeCounting, 0.0f);
  world.StepSeconds(0.5f);
  EXPECT_NEAR(cam->orthographicSize, 5.0f, 0.01f);
}

class Zones : public Camera {
 protected:
  game::ZoomZone* zone = nullptr;
  // Call this after Build, so that the hero and the camera are there when the zone starts. The box
  // is a trigger, so the hero passes through it.
  void Zone(vec2 centre, vec2 size) {
    auto& z = world.Create("Zoom Zone");
    z.transform().SetPosition({centre, 0});
    auto& box = z.Add<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    zone = &z.Add<game::ZoomZone>();
  }
};

TEST_F(Zones, InsideAZoomZoneTheViewApproachesItsSizeAndComesBackAfter) {
  Build();
  Zone({10, 1}, {4, 4});
  world.StepSeconds(0.5f);
  EXPECT_FALSE(follow->isZooming);
  hero->transform().SetPosition({10, 1, 0});
  // The hero is put there in one jump, so the physics needs a few steps to report the overlap.
  world.StepSeconds(0.2f);
  EXPECT_TRUE(zone->isZooming);
  EXPECT_TRUE(follow->isZooming);
  EXPECT_FLOAT_EQ(follow->ZoomSize, 2.5f);
  // The view nears its size ever more slowly, hence six seconds and a loose tolerance. The way
  // back is much quicker.
  world.StepSeconds(6.0f);
  EXPECT_NEAR(cam->orthographicSize, 2.5f, 0.05f);
  hero->transform().SetPosition({30, 1, 0});
  world.StepSeconds(0.2f);
  EXPECT_FALSE(zone->isZooming);
  EXPECT_FALSE(follow->isZooming);
  world.StepSeconds(1.0f);
  EXPECT_NEAR(cam->orthographicSize, 5.0f, 0.01f);
  // It zooms again when the hero comes back.
  hero->transform().SetPosition({10, 1, 0});
  world.StepSeconds(0.2f);
  EXPECT_TRUE(follow->isZooming);
}

TEST_F(Zones, OnlyTheHeroCounts) {
  Build();
  Zone({10, 1}, {4, 4});
  auto& crate = world.Create("Crate");
  crate.transform().SetPosition({10, 1, 0});
  crate.Add<engine::BoxCollider>();
  // The crate gets a body of its own so that it can set off triggers as a moving thing would;
  // without one the zone might stay quiet for the wrong reason.
  crate.Add<engine::RigidBody>().SetBodyType(engine::RigidBodyType::Kinematic);
  world.StepSeconds(0.5f);
  EXPECT_FALSE(zone->isZooming);
  EXPECT_FALSE(follow->isZooming);
}

// The hero's coin magnet reaches a few units past his body; only the body counts as the hero being
// in the zone, on the way in and on the way out.
TEST_F(Zones, TheHerosMagnetFieldIsNotTheHero) {
  Build({-20, 0});
  Zone({10, 1}, {4, 4});  // x 8 to 12
  magnettest::AddMagnetField(world, *hero);
  // The rows are one continuous walk and their order counts: 5.5 comes up once before the hero was
  // ever inside and once after he left. The field reaches 3.5 units, so at 13 it still stretches
  // back to 9.5.
  const magnettest::Step steps[] = {
      {4.0f, false, "neither body nor field inside"},
      {5.5f, false, "only the field reaches in (to 9)"},
      {7.7f, true, "the body's edge is in"},
      {13.0f, false, "the body is out, the field still inside"},
      {5.5f, false, "the field alone reaches in from the other side"},
      {10.0f, true, "the body is back in"},
  };
  for (const magnettest::Step& s : steps) {
    SCOPED_TRACE(s.what);
    hero->transform().SetPosition({s.heroX, 1, 0});
    world.StepSeconds(0.2f);
    EXPECT_EQ(zone->isZooming, s.fired);
    EXPECT_EQ(follow->isZooming, s.fired);
  }
}

// Adds a look point at x 20 with its look target at 40, new limits at 15 and 45, a walking goal at
// 25 and a hidden gate, along with menus that record when the controls are switched.
class LookPoint : public Camera {
 protected:
  game::CameraLookPoint* point = nullptr;
  FakeMenus* menus = nullptr;
  engine::SceneObject* gate = nullptr;
  engine::SceneObject* Mark(const char* name, vec3 at) {
    auto& m = world.Create(name);
    m.transform().SetPosition(at);
    return &m;
  }
  // Needs Build first, as it hands the menus to the running game manager. The goal has a depth of
  // 3 and the look target 0, so the tests can tell that the hero takes the goal's depth while the
  // camera keeps its own.
  void Point() {
    menus = &world.Create("Menus").Add<FakeMenus>();
    game::GameManager::Instance->menuManager = menus;
    auto& p = world.Create("Look Point");
    p.transform().SetPosition({20, 1, 0});
    auto& box = p.Add<engine::BoxCollider>();
    box.SetSize({2, 4});
    box.SetIsTrigger(true);
    point = &p.Add<game::CameraLookPoint>();
    point->targetCameraLook = Mark("Look", {40, 6, 0});
    point->limitMinPos = Mark("Min", {15, 0, 0});
    point->limitMaxPos = Mark("Max", {45, 0, 0});
    point->movePlayerToPointPos = Mark("Walk To", {25, 0, 3});
    gate = Mark("Gate", {30, 0, 0});
    gate->SetActive(false);
    point->theGate = gate;
    world.Step();
  }
};

TEST_F(LookPoint, FiresOnceForTheHeroAndGivesTheCameraBack) {
  Build();
  Point();
  auto* fake = hero->Get<FakeHero>();
  hero->transform().SetPosition({20, 1, 0});
  world.StepSeconds(0.1f);
  ASSERT_TRUE(point->isWorked);
  EXPECT_FLOAT_EQ(follow->_min.x, 15.0f);
  EXPECT_FLOAT_EQ(follow->_max.x, 45.0f);
  EXPECT_FALSE(follow->isFollowing());
  // The fake hero lists each freeze call in order, so a repeated one would show as an extra entry.
  ASSERT_EQ(fake->frozen, std::vector<bool>{true});
  EXPECT_EQ(menus->controller, std::vector<bool>{false});
  // One second out to the look target, half a second back to the new left limit.
  const vec3 start = point->mainCameraStartPoint;
  // One second is 60 frames, with two to spare. The move has to end exactly on 40, which lies
  // beyond the 45 - 8.89 = 36.11 that the new right limit would allow, so the limits must not hold
  // the camera during the look.
  EXPECT_TRUE(world.StepUntil([&] { return CamX() == 40.0f; }, 62));
  EXPECT_FLOAT_EQ(follow->transform().position().y, 6.0f);
  EXPECT_FLOAT_EQ(follow->transform().position().z, start.z);
  // This is the leftmost centre under the new limit, 15 + 8.89 = 23.89.
  const float back = 15.0f + follow->CameraHalfWidth();
  EXPECT_TRUE(world.StepUntil([&] { return CamX() == back; }, 32));
  EXPECT_FLOAT_EQ(follow->transform().position().y, start.y);
  // The hero walks to the spot in 1/1.5 s, keeping its height; the gate shows, a second passes.
  EXPECT_TRUE(world.StepUntil([&] { return hero->transform().position().x == 25.0f; }, 42));
  EXPECT_FLOAT_EQ(hero->transform().position().z, 3.0f);
  for (int i = 0; i < 4; ++i) world.Step();
  EXPECT_NEAR(hero->transform().position().y, 1.0f, 0.01f);
  EXPECT_TRUE(gate->activeSelf());
  EXPECT_FALSE(follow->isFollowing());
  // The pause of a second passes with a little to spare, and then the following, the hero and the
  // controls must all be given back.
  world.StepSeconds(1.05f);
  EXPECT_TRUE(follow->isFollowing());
  EXPECT_EQ(fake->frozen, (std::vector<bool>{true, false}));
  EXPECT_EQ(menus->controller, (std::vector<bool>{false, true}));
  // Walking through it again does nothing.
  hero->transform().SetPosition({0, 1, 0});
  world.StepSeconds(0.2f);
  hero->transform().SetPosition({20, 1, 0});
  world.StepSeconds(0.2f);
  EXPECT_EQ(fake->frozen.size(), 2u);
}

TEST_F(LookPoint, IgnoresAnythingButTheHero) {
  Build();
  Point();
  auto& crate = world.Create("Crate");
  crate.transform().SetPosition({20, 1, 0});
  crate.Add<engine::BoxCollider>();
  // As with the zoom zone, the body makes the crate able to set off the trigger, so that being
  // ignored means something.
  crate.Add<engine::RigidBody>().SetBodyType(engine::RigidBodyType::Kinematic);
  world.StepSeconds(0.3f);
  EXPECT_FALSE(point->isWorked);
  EXPECT_TRUE(follow->isFollowing());
}

// The look point walks the hero in from where his body touched it, not from where his coin magnet
// first reached it, and it runs once.
TEST_F(LookPoint, TheHerosMagnetFieldIsNotTheHero) {
  Build({0, 0});
  Point();  // x 19 to 21
  magnettest::AddMagnetField(world, *hero);
  auto* fake = hero->Get<FakeHero>();
  const magnettest::Step steps[] = {
      {14.0f, false, "neither body nor field inside"},
      {16.5f, false, "only the field reaches in (to 20)"},
      {18.7f, true, "the body's edge is in"},
  };
  for (const magnettest::Step& s : steps) {
    SCOPED_TRACE(s.what);
    hero->transform().SetPosition({s.heroX, 1, 0});
    // The wait is short on purpose: the check falls right after the start, when the hero has been
    // frozen but not yet released.
    world.StepSeconds(0.1f);
    EXPECT_EQ(point->isWorked, s.fired);
    EXPECT_EQ(fake->frozen.size(), s.fired ? 1u : 0u);
  }
  // The whole sequence takes 1 + 0.5 + 0.67 + 1, about 3.2 seconds, so four cover it and would
  // also reveal a second run.
  world.StepSeconds(4.0f);
  EXPECT_EQ(fake->frozen, (std::vector<bool>{true, false})) << "it ran once, start to end";
}

// ------------------------------------------------------------------ small helpers

TEST_F(Camera, AParallaxLayerMovesAHundredthOfTheCameraTravelPerSpeedUnit) {
  Build();
  // With the following off, the camera moves only where the test puts it.
  follow->SetisFollowing(false);
  auto& layer = world.Create("Far Hills");
  layer.transform().SetPosition({1, 2, 5});
  layer.Add<game::FollowPlayerOffset>().speed = 50.0f;
  // This frame lets the layer take note of where the camera stands, so that the jump below counts
  // as travel.
  world.Step();
  follow->transform().SetPosition(follow->transform().position() + vec3(10, -4, 0));
  world.Step();
  // Speed 50 gives 50 hundredths, half the travel: 10 across becomes 5 and -4 becomes -2. Depth is
  // left alone.
  EXPECT_FLOAT_EQ(layer.transform().position().x, 1.0f + 5.0f);
  EXPECT_FLOAT_EQ(layer.transform().position().y, 2.0f - 2.0f);
  EXPECT_FLOAT_EQ(layer.transform().position().z, 5.0f);
}

TEST_F(Camera, SpritesFollowTheHerosLayerIntoItsSortingLayer) {
  Build();
  auto& fx = world.Create("Sword Trail");
  auto& own = fx.Add<engine::SpriteRenderer>();
  // The child exists before the component is added, so it is there when the component first looks
  // for sprites.
  auto& child = world.Create("Spark", &fx).Add<engine::SpriteRenderer>();
  fx.Add<game::SetLayerFollowPlayer>();
  // The sprites take the name of the hero's layer as their sorting layer, so both numbers need
  // names. The names are global, which is why they are reset at the end.
  engine::Layers::SetName(9, "Player");
  engine::Layers::SetName(10, "HidingZone");
  hero->SetLayer(9);
  world.Step(2);
  EXPECT_EQ(own.sortingLayerName, "Player");
  EXPECT_EQ(child.sortingLayerName, "Player");
  hero->SetLayer(10);
  world.Step();
  EXPECT_EQ(child.sortingLayerName, "HidingZone");
  engine::Layers::Reset();
}

TEST_F(LevelTest, ASimpleFollowCameraEasesTowardsTheCharacter) {
  auto& character = world.Create("Character");
  character.transform().SetPosition({10, 4, 0});
  auto& cam = world.Create("Camera");
  auto& c = cam.Add<game::CameraController>();
  world.Step();
  // Nobody assigned a target; the camera has to find the character by itself when it starts.
  ASSERT_EQ(c.target.get(), &character);
  vec3 before = cam.transform().position();
  world.Step();
  // trackingSpeed 2: 0.1 of the way a frame at 60 frames a second.
  vec3 goal{11, 4, -15};
  vec3 expected = before + (goal - before) * (2.0f * 3.0f / 60.0f);
  EXPECT_NEAR(cam.transform().position().x, expected.x, 1e-4f);
  EXPECT_NEAR(cam.transform().position().z, expected.z, 1e-4f);
  world.StepSeconds(5.0f);
  EXPECT_NEAR(cam.transform().position().x, 11.0f, 1e-3f);
}

TEST_F(LevelTest, AMenuCameraBreathesBetweenItsTwoSizes) {
  auto& o = world.Create("Menu Camera");
  auto& cam = o.Add<engine::Camera>();
  auto& breathe = o.Add<game::CameraAutoZoomInOutUI>();
  breathe.speed = 2.0f;  // half a second each way
  world.Step();
  // The view widens first: from 4 it is halfway at 4.5 after a quarter of a second, reaches 5
  // after half a second and then narrows back to 4.
  world.StepSeconds(0.25f);
  EXPECT_NEAR(cam.orthographicSize, 4.5f, 0.05f);
  // The extra hundredth of a second makes sure the turning point is reached; the tolerance takes
  // up the small overshoot.
  world.StepSeconds(0.26f);
  EXPECT_NEAR(cam.orthographicSize, 5.0f, 0.05f);
  world.StepSeconds(0.25f);
  EXPECT_NEAR(cam.orthographicSize, 4.5f, 0.05f);
  world.StepSeconds(0.25f);
  EXPECT_NEAR(cam.orthographicSize, 4.0f, 0.05f);
}

}  // namespace
