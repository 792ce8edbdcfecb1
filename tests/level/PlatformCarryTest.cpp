// Moving platforms: the waypoint stepping, carrying riders and pushing bodies in the way.
#include <cmath>

#include "LevelScene.h"
#include "engine/data/MapPath.h"
#include "level/PlatformController.h"
#include "level/PlatformControllerNEW.h"
#include "level/PlatformControllerSwitcher.h"
#include "level/SimplePathedMoving.h"

namespace leveltest {
namespace {

using game::PlatformController;
using game::PlatformControllerNEW;

// Runs moving platforms, some with bodies around them, and checks positions after a known time.
// Mover and Rider each build a block with one of the two controllers, whose waypoints are offsets
// from the block's starting place. The fields are filled in after Add, so they have to be set
// before the first step. Tests of carrying and pushing compare the edges of body and platform, so
// a body left behind or moved twice shows up as a gap.
class Platforms : public LevelScene {
 protected:
  PlatformController& Mover(vec2 center, vec2 size, std::vector<vec3> local, float speed) {
    SceneObject& o = Block(center, size);
    auto& p = o.Add<PlatformController>();
    p.passengerMask = Passengers();
    p.localWaypoints = std::move(local);
    p.speed = speed;
    return p;
  }
  PlatformControllerNEW& Rider(vec2 center, vec2 size, std::vector<vec3> local, float speed) {
    SceneObject& o = Block(center, size);
    auto& p = o.Add<PlatformControllerNEW>();
    p.passengerMask = Passengers();
    p.localWaypoints = std::move(local);
    p.speed = speed;
    p.waitTime = 0.0f;
    return p;
  }
  static vec3 At(const Component& c) { return c.transform().position(); }
};

TEST_F(Platforms, ARiderOnADescendingPlatformMovesWithItAndStaysStanding) {
  // Rays 0.39 apart across the platform: the rider's 0.6 width is always met.
  auto& p = Mover({0.0f, 5.0f}, {1.2f, 0.5f}, {{0, 0, 0}, {0, -3, 0}}, 1.5f);
  auto& rider = Body({0.0f, 5.25f});
  for (int i = 0; i < 60; ++i) {
    world.Step();
    ASSERT_NEAR(BottomOf(rider), TopOf(p.object()), 1e-3f) << "frame " << i;
    ASSERT_TRUE(rider.collisions.below) << "frame " << i;
  }
  EXPECT_LT(At(p).y, 4.2f);
}

TEST_F(Platforms, ABodyUnderARisingPlatformIsLeftBehind) {
  Mover({0.0f, 3.0f}, {3.0f, 0.5f}, {{0, 0, 0}, {0, 3, 0}}, 2.0f);
  auto& below = Body({0.0f, 1.5f});  // its top 0.25 under the platform
  world.Step(30);
  EXPECT_FLOAT_EQ(At(below).y, 1.5f);
}

TEST_F(Platforms, ABodyInFrontIsPushedBeforeThePlatformMovesAndNeverEntersIt) {
  Floor();
  auto& p = Mover({0.0f, 0.6f}, {2.0f, 1.0f}, {{0, 0, 0}, {4, 0, 0}}, 3.0f);
  auto& body = Body({1.5f, 0.0f});  // 0.2 in front of the platform's right side
  world.Step(40);
  // The platform covers about 2.0 in 40 frames and the gap takes 0.2 of it, so the body goes about
  // 1.8, from 1.5 to 3.3.
  EXPECT_GT(At(body).x, 2.5f);
  EXPECT_NEAR(LeftOf(body), RightOf(p.object()), 2e-3f);
}

TEST_F(Platforms, ABodyMetByTwoPassesMovesOnce) {
  // One body with a box beside the platform and a second box lying on top of it: the sideways
  // push meets it first; the riders' pass must not move it again.
  auto& p = Mover({0.0f, 2.0f}, {2.0f, 1.0f}, {{0, 0, 0}, {3, 0, 0}}, 3.0f);
  auto& body = Body({1.3f, 1.6f}, {0.6f, 0.6f});
  auto& top = body.object().Add<BoxCollider>();
  top.SetSize({1.0f, 0.3f});
  top.SetOffset({-0.6f, 1.05f});  // bottom at 2.5, the platform's top
  world.Step(30);
  // Body and platform touch from the start, so their shifts must be equal; a second move in the
  // same frame would double the body's.
  EXPECT_NEAR(At(body).x - 1.3f, At(p).x, 1e-3f);
  EXPECT_NEAR(LeftOf(body), RightOf(p.object()), 2e-3f);
}

TEST_F(Platforms, APingPongPathWaitsAtEachEndAndRunsBack) {
  auto& p = Mover({0.0f, 10.0f}, {1.0f, 0.5f}, {{0, 0, 0}, {2, 0, 0}}, 2.0f);
  p.waitTime = 0.5f;
  // The 2-unit leg takes 1.0 s and the wait lasts until 1.5 s. The readings fall at 1.1, 1.4, 2.1
  // and 2.55 s: arrived, waiting, running back, and home since about 2.5 s.
  world.StepSeconds(1.1f);
  EXPECT_NEAR(At(p).x, 2.0f, 1e-3f);
  world.StepSeconds(0.3f);  // still waiting
  EXPECT_NEAR(At(p).x, 2.0f, 1e-3f);
  world.StepSeconds(0.7f);
  EXPECT_LT(At(p).x, 1.6f);
  world.StepSeconds(0.45f);  // back at the start, waiting again
  EXPECT_NEAR(At(p).x, 0.0f, 1e-3f);
}

TEST_F(Platforms, ACyclicPathGoesOnFromTheLastPointToTheFirst) {
  auto& p = Mover({0.0f, 10.0f}, {1.0f, 0.5f}, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 4.0f);
  p.cyclic = true;
  std::vector<int> legs;
  // The 200-step cap ends the loop if the platform is stuck; one round is 1 + 1 + 1.41 units,
  // about 0.85 s at speed 4.
  for (int i = 0; i < 200 && legs.size() < 5; ++i) {
    world.Step();
    const int from = p.fromWaypointIndex % 3;  // the step wraps the index when it next runs
    if (legs.empty() || legs.back() != from) legs.push_back(from);
  }
  EXPECT_EQ(legs, (std::vector<int>{0, 1, 2, 0, 1}));
}

// Any share of a leg found by dividing by its length would divide by zero here, hence the check
// that the position is finite.
TEST_F(Platforms, ALegOfLengthZeroEndsInOneFrame) {
  auto& p = Mover({0.0f, 10.0f}, {1.0f, 0.5f}, {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}, 1.0f);
  p.cyclic = true;
  world.Step();
  EXPECT_EQ(p.fromWaypointIndex, 1);
  EXPECT_TRUE(std::isfinite(At(p).x));
}

TEST_F(Platforms, AnOccupiedOnlyPlatformHoldsItsPlaceUntilSomeoneRides) {
  auto& p = Rider({0.0f, 5.0f}, {1.2f, 0.5f}, {{0, 0, 0}, {0, 0, 0}, {4, 0, 0}}, 2.0f);
  p.moveWhenPlayer = true;
  p.cyclic = true;
  world.Step(30);
  // Nobody on it: no progress, and the empty first leg is not counted as done either.
  EXPECT_EQ(p.fromWaypointIndex, 0);
  EXPECT_FLOAT_EQ(p.percentBetweenWaypoints, 0.0f);
  EXPECT_FLOAT_EQ(At(p).x, 0.0f);
  auto& rider = Body({0.0f, 5.25f});
  world.Step(30);
  EXPECT_GT(At(p).x, 0.5f);
  EXPECT_NEAR(BottomOf(rider), TopOf(p.object()), 1e-3f);
  EXPECT_NEAR(At(rider).x, At(p).x, 1e-3f);
}

TEST_F(Platforms, AOneWayRunStopsForGoodAtTheLastPointEvenWhenCyclic) {
  auto& p = Rider({0.0f, 10.0f}, {1.0f, 0.5f}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 6.0f);
  p.isLoop = false;
  // The false isLoop has to win over this flag: the run ends at x = 2 instead of going back to the
  // first point.
  p.cyclic = true;
  world.StepSeconds(1.5f);
  EXPECT_TRUE(p.isFinishedWays());
  EXPECT_FALSE(p.enabled());
  EXPECT_NEAR(At(p).x, 2.0f, 1e-3f);
  world.StepSeconds(1.0f);
  EXPECT_NEAR(At(p).x, 2.0f, 1e-3f);
}

TEST_F(Platforms, ALeverHoldsItsPlatformWhateverTheDelayAndEachHitToggles) {
  auto& p = Rider({0.0f, 10.0f}, {1.0f, 0.5f}, {{0, 0, 0}, {5, 0, 0}}, 2.0f);
  p.delayStart = 0.0f;
  auto& lever = world.Create("Lever").Add<game::PlatformControllerSwitcher>();
  lever.targetControl = &p;
  lever.OnCreate();  // the reference is set after the lever was created
  // With no delay a free platform would be about 2 units along after these 60 frames, so standing
  // still shows that the lever holds it.
  world.Step(60);
  EXPECT_FLOAT_EQ(At(p).x, 0.0f);
  lever.TakeDamage(1, {}, nullptr, {});
  world.Step(30);
  const float x = At(p).x;
  EXPECT_GT(x, 0.5f);
  lever.TakeDamage(1, {}, nullptr, {});
  world.Step(30);
  EXPECT_FLOAT_EQ(At(p).x, x);
}

TEST_F(Platforms, APathDrawnAsAPolylineIsFollowed) {
  auto& p = Rider({1.0f, 2.0f}, {1.0f, 0.5f}, {}, 3.0f);
  SceneObject& path = world.Create("Path");
  path.Add<MapPath>().points = {{0, 0, 0}, {0, 3, 0}};
  p.Paths = &path;
  p.isLoop = false;
  world.StepSeconds(1.5f);
  EXPECT_NEAR(At(p).x, 1.0f, 1e-3f);
  EXPECT_NEAR(At(p).y, 5.0f, 1e-3f);
  EXPECT_EQ(p.firstPoint, vec3(1.0f, 2.0f, 0.0f));
  // Both points are world positions: the start (1, 2) plus the offsets (0, 0) and (0, 3).
  EXPECT_EQ(p.lastPoint, vec3(1.0f, 5.0f, 0.0f));
}

TEST_F(Platforms, FacingAlongThePathDoesNotFlipOnTheWayBack) {
  auto& p = Rider({0.0f, 10.0f}, {1.0f, 0.5f}, {{0, 0, 0}, {2, 0, 0}}, 4.0f);
  p.lookAtNextPoint = true;
  // A leg takes 0.5 s, so at 0.8 s the platform is on its way back, and the 10 frames below end
  // before it reaches the start at 1.0 s.
  world.StepSeconds(0.8f);  // turned back at the end
  ASSERT_TRUE(p.isReverseMoving);
  for (int i = 0; i < 10; ++i) {
    world.Step();
    // Brings small negative angles to just under 360, so -0.5 reads 359.5 and passes, while a flip
    // to 180 fails.
    const float z = std::fmod(p.transform().eulerAngles().z + 360.0f, 360.0f);
    EXPECT_TRUE(z < 1.0f || z > 359.0f) << "frame " << i << " z " << z;
  }
}

TEST_F(Platforms, APathMoverTurnsItsPathWithTheObjectOnceAndStopsAtTheEnd) {
  SceneObject& o = world.Create("Saw");
  o.transform().SetPosition({1.0f, 1.0f, 0.0f});
  o.transform().SetEulerAngles({0.0f, 0.0f, 90.0f});
  auto& m = o.Add<game::SimplePathedMoving>();
  m.Init(0.0f, 4.0f, {{0, 0, 0}, {2, 0, 0}}, false);
  world.StepSeconds(1.0f);
  EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-3f);
  // Turned by 90 degrees, the offset (2, 0) becomes (0, 2), so the end is (1, 3); turning twice
  // would give (-1, 1).
  EXPECT_NEAR(o.transform().position().y, 3.0f, 1e-3f);
  EXPECT_EQ(o.Get<game::SimplePathedMoving>(), nullptr);
}

}  // namespace
}  // namespace leveltest
