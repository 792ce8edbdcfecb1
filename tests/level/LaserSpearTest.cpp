// Lasers, straight and bouncing, and the spear row.
#include <cmath>

#include "LevelScene.h"
#include "engine/core/Runtime.h"
#include "engine/render/LineRenderer.h"
#include "level/LaserObstacle.h"
#include "level/SimplePathedMoving.h"
#include "level/SpearTrap.h"

namespace leveltest {
namespace {

class Laser : public LevelScene {
 protected:
  game::LaserObstacle& Emitter(vec2 at, float upAngle, game::LaserObstacle::Type type) {
    SceneObject& o = world.Create("Laser");
    o.transform().SetPosition(vec3(at, 0.0f));
    SceneObject& start = world.Create("Start", &o);
    start.transform().SetPosition(vec3(at, 0.0f));
    start.transform().SetEulerAngles(vec3(0.0f, 0.0f, upAngle));
    auto& l = o.Add<game::LaserObstacle>();
    l.type = type;
    l.startPoint = &start;
    l.reflectLayer = LayerMask::Of(L("Ground")) | LayerMask::Of(L("Player"));
    fx = &world.runtime().CreateTemplate("Spark");
    l.laserContactFX = fx;
    return l;
  }
  static bool Finite(const LineRenderer& line) {
    for (const vec3& p : line.positions)
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    return true;
  }
  SceneObject* fx = nullptr;
};

TEST_F(Laser, AStraightBeamStopsAtTheHeroAndHurtsItEveryFrame) {
  SoundCapture sounds;
  Sounds();
  Health(1000);
  Floor();
  Player& p = Playing({3.0f, 0.0f});
  Flow();
  auto& l = Emitter({0.0f, 0.5f}, 0.0f, game::LaserObstacle::Type::Normal);
  SceneObject& end = world.Create("End", &l.object());
  end.transform().SetPosition(vec3(6.0f, 0.5f, 0.0f));
  l.endPoint = &end;
  l.soundKillPlayer = Clip("zap");
  l.damage = 10;
  world.Step();
  LineRenderer* line = l.object().Get<LineRenderer>();
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_NEAR(line->GetPosition(1).x, 3.0f - kHalfWidth, 0.01f);
  EXPECT_GE(sounds.Count("zap"), 1);
  EXPECT_EQ(l.contactFXList.size(), 3u);
  p.transform().SetPosition(vec3(3.0f, 5.0f, 0.0f));
  world.Step();
  EXPECT_EQ(line->GetPosition(1), vec3(6.0f, 0.5f, 0.0f));
}

TEST_F(Laser, AStraightBeamWithoutContactEffectsStillDraws) {
  auto& l = Emitter({0.0f, 0.5f}, 0.0f, game::LaserObstacle::Type::Normal);
  l.numberReflect = 0;
  SceneObject& end = world.Create("End");
  end.transform().SetPosition(vec3(4.0f, 0.5f, 0.0f));
  l.endPoint = &end;
  world.Step(2);
  EXPECT_TRUE(l.contactFXList.empty());
  EXPECT_EQ(l.object().Get<LineRenderer>()->GetPosition(1), vec3(4.0f, 0.5f, 0.0f));
}

struct BounceCase {
  const char* name;
  vec2 start;
  float upAngle;  // of the start marker: 0 fires straight up
  int numberReflect;
  std::vector<vec2>
      points;  // expected beam points after the start (each bounce starts a little off the surface)
  std::vector<bool> sparks;  // shown per contact effect
};

class LaserBounce : public Laser, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(LaserBounce, TheBeamRunsThroughEveryBounceWithinItsBudget) {
  const BounceCase& c = GetParam();
  // A ceiling 5 above the start and a wall 5 to the right: a beam leaving at 45 degrees
  // bounces off both.
  Solid({0.0f, 6.0f}, {40.0f, 2.0f});   // underside at y = 5
  Solid({6.0f, 0.0f}, {2.0f, 40.0f});   // left face at x = 5
  Solid({-10.0f, 0.0f}, {1.0f, 1.0f});  // a block the beam may start inside
  auto& l = Emitter(c.start, c.upAngle, game::LaserObstacle::Type::Reflect);
  l.numberReflect = c.numberReflect;
  world.Step();
  LineRenderer* line = l.object().Get<LineRenderer>();
  ASSERT_NE(line, nullptr);
  ASSERT_TRUE(Finite(*line)) << c.name;
  ASSERT_EQ(line->positionCount(), static_cast<int>(c.points.size()) + 1) << c.name;
  for (size_t i = 0; i < c.points.size(); ++i) {
    EXPECT_NEAR(line->GetPosition(static_cast<int>(i) + 1).x, c.points[i].x, 0.12f)
        << c.name << " point " << i;
    EXPECT_NEAR(line->GetPosition(static_cast<int>(i) + 1).y, c.points[i].y, 0.12f)
        << c.name << " point " << i;
  }
  for (size_t i = 0; i < c.sparks.size(); ++i)
    EXPECT_EQ(l.contactFXList[i]->activeSelf(), c.sparks[i]) << c.name << " spark " << i;
}

const float kBudgetLeft = 30.0f - 10.0f * std::sqrt(2.0f);

INSTANTIATE_TEST_SUITE_P(
    Table, LaserBounce,
    ::testing::Values(
        // Straight up: the ceiling sends it back down, and it ends in open space.
        BounceCase{"up", {0.0f, 0.0f}, 0.0f, 3, {{0.0f, 5.0f}, {0.0f, -20.0f}}, {true, false, false}},
        // Up and to the right from the left: the ceiling at (0, 5), then the wall at (5, 0).
        BounceCase{"two bounces",
                   {-5.0f, 0.0f},
                   -45.0f,
                   3,
                   {{0.0f, 5.0f},
                    {5.0f, 0.0f},
                    {5.0f - kBudgetLeft / std::sqrt(2.0f), -kBudgetLeft / std::sqrt(2.0f)}},
                   {true, true, false}},
        // One segment only: it ends on the ceiling.
        BounceCase{"one segment", {0.0f, 0.0f}, 0.0f, 1, {{0.0f, 5.0f}}, {true}},
        // Starting inside a block: the beam ends where it starts, with no bounce to make.
        BounceCase{"inside", {-10.0f, 0.0f}, 0.0f, 3, {{-10.0f, 0.0f}}, {true, false, false}}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(Laser, ASparkShowsAgainWhenItsSegmentEndsOnAHitOnceMore) {
  Solid({0.0f, 6.0f}, {40.0f, 2.0f});
  auto& l = Emitter({0.0f, 0.0f}, 0.0f, game::LaserObstacle::Type::Reflect);
  SceneObject& start = *l.startPoint;
  world.Step();
  ASSERT_TRUE(l.contactFXList[0]->activeSelf());
  start.transform().SetPosition(vec3(30.0f, 0.0f, 0.0f));  // past the ceiling's end
  world.Step();
  EXPECT_FALSE(l.contactFXList[0]->activeSelf());
  start.transform().SetPosition(vec3(0.0f, 0.0f, 0.0f));
  world.Step();
  EXPECT_TRUE(l.contactFXList[0]->activeSelf());
}

TEST_F(Laser, ABouncingBeamHurtsTheHeroOnALaterSegment) {
  Health(1000);
  Player& p = Playing({0.0f, -6.0f});  // under the start, where the beam comes back down
  Flow();
  Solid({0.0f, 6.0f}, {40.0f, 2.0f});
  auto& l = Emitter({0.0f, 0.0f}, 0.0f, game::LaserObstacle::Type::Reflect);
  l.damage = 5;
  world.Step();
  EXPECT_LT(p.Health(), 1000);
}

class Spears : public LevelScene {};

TEST_F(Spears, ARowFiresOnceSpearBySpearWhenTheHeroComesNear) {
  SoundCapture sounds;
  Sounds();
  Floor();
  Player& p = Playing({10.0f, 0.0f});
  auto& gm = Flow();
  gm.playerLayer = LayerMask::Of(L("Player"));
  SceneObject& spear = world.runtime().CreateTemplate("Spear");
  SceneObject& o = world.Create("Spears");
  o.transform().SetPosition(vec3(0.0f, 0.0f, 0.0f));
  auto& t = o.Add<game::SpearTrap>();
  t.spearObj = &spear;
  t.arrangeToRight = true;
  t.localWaypoints = {vec3(0.0f), vec3(0.0f, 1.0f, 0.0f)};
  t.sound = Clip("spear");
  t.checkSize = {2.0f, 2.0f};
  world.Step();
  ASSERT_EQ(t.spearList.size(), 5u);
  EXPECT_EQ(t.spearList[0]->transform().position(), vec3(0.0f, 0.5f, 0.0f));
  EXPECT_NEAR(t.spearList[4]->transform().position().x, 1.2f, 1e-5f);
  world.StepSeconds(0.5f);
  EXPECT_EQ(sounds.Count("spear"), 0);

  p.transform().SetPosition(vec3(0.5f, 0.0f, 0.0f));
  std::vector<int> firedAt;  // frame of each sound
  for (int f = 0; f < 120; ++f) {
    int before = sounds.Count("spear");
    world.Step();
    for (int k = before; k < sounds.Count("spear"); ++k) firedAt.push_back(f);
  }
  ASSERT_EQ(firedAt.size(), 5u);
  EXPECT_NEAR(firedAt[1] - firedAt[0], 30, 1);  // 0.5 s warning after the first
  for (int i = 2; i < 5; ++i) EXPECT_NEAR(firedAt[i] - firedAt[i - 1], 6, 1);
  world.StepSeconds(0.5f);  // each ran its path once and stays at its end
  EXPECT_NEAR(t.spearList[0]->transform().position().y, 1.5f, 1e-4f);
  EXPECT_NEAR(t.spearList[4]->transform().position().y, 1.0f, 1e-4f);
  // The hero leaves and comes back: it never fires again.
  p.transform().SetPosition(vec3(10.0f, 0.0f, 0.0f));
  world.StepSeconds(0.5f);
  p.transform().SetPosition(vec3(0.5f, 0.0f, 0.0f));
  world.StepSeconds(1.0f);
  EXPECT_EQ(sounds.Count("spear"), 5);
}

}  // namespace
}  // namespace leveltest
