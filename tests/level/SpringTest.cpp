// Springs throw the hero standing on them, once per landing, and nobody else's weight does it.
#include <algorithm>

#include "LevelScene.h"
#include "level/SimpleGravityObject.h"
#include "level/Spring.h"

namespace leveltest {
namespace {

class Springs : public LevelScene {
 protected:
  game::Spring& MakeSpring(vec2 center) {
    SceneObject& o = Block(center, {1.0f, 0.4f}, "Spring");
    auto& s = o.Add<game::Spring>();
    s.pushUp = 12.0f;
    s.soundEffect = Clip("spring");
    return s;
  }
  SceneObject& Crate(vec2 feet) {
    game::Controller2D& c = Body(feet, {0.8f, 0.8f}, "Platform");
    c.object().Add<game::SimpleGravityObject>();
    return c.object();
  }
};

TEST_F(Springs, AStandOnReportPushesTheHeroOncePerLanding) {
  SoundCapture sounds;
  Sounds();
  Floor();
  Player& p = Playing();
  Flow();
  world.Step();
  auto& s = MakeSpring({5.0f, 0.2f});
  p.velocity = vec3(1.5f, 0.0f, 0.0f);
  s.StandOnEvent(&p.object());
  EXPECT_EQ(p.velocity, vec3(1.5f, 12.0f, 0.0f));
  EXPECT_EQ(sounds.Count("spring"), 1);
  // The same landing reported again on the next frame: no second push.
  p.velocity = vec3(0.0f);
  world.Step();
  s.StandOnEvent(&p.object());
  EXPECT_EQ(p.velocity.y, 0.0f);
  // A frame without a report, then a new landing.
  world.Step(2);
  s.StandOnEvent(&p.object());
  EXPECT_EQ(p.velocity.y, 12.0f);
  EXPECT_EQ(sounds.Count("spring"), 2);
}

TEST_F(Springs, ACrateRestingOnASpringDoesNotThrowTheHeroElsewhere) {
  SoundCapture sounds;
  Sounds();
  Floor();
  Player& p = Playing();
  Flow();
  MakeSpring({6.0f, 0.2f});
  Crate({6.0f, 1.5f});
  world.StepSeconds(1.0f);
  EXPECT_NEAR(p.transform().position().y, 0.0f, 1e-3f);
  EXPECT_TRUE(Grounded());
  EXPECT_EQ(sounds.Count("spring"), 0);
}

TEST_F(Springs, TheHeroLandingOnASpringIsThrownUp) {
  Sounds();
  Floor();
  MakeSpring({0.0f, 0.2f});
  Player& p = Hero({0.0f, 1.5f});
  Flow();
  world.Step(2);
  p.IPlay();
  float highest = -1.0f;
  bool landed = false;
  for (int i = 0; i < 120; ++i) {
    world.Step();
    if (Grounded()) landed = true;
    if (landed) highest = std::max(highest, p.transform().position().y);
  }
  EXPECT_TRUE(landed);
  EXPECT_GT(highest, 1.0f);
}

}  // namespace
}  // namespace leveltest
