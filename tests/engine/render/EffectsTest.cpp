/*
 * Runs fades, particles, afterimages and lines in a test world, then reads the component's state,
 * the log or drawn pixels. Time moves only when a test steps the world or simulates the particles
 * itself, so each expected value follows from the seconds passed so far. The time scale is global,
 * which is why the fixture puts it back to 1 after every test.
 */
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/AfterimageTrail.h"
#include "engine/render/Camera.h"
#include "engine/render/Fade.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/testing/World.h"

using namespace engine;
using namespace rendertest;

namespace {

class Effects : public ::testing::Test {
 protected:
  void TearDown() override { Time::SetTimeScale(1.0f); }
  engine::testing::World world;
};

TEST_F(Effects, FadeReachesItsTargetOverTheDuration) {
  auto& sr = world.Create("Sign").Add<SpriteRenderer>();
  Fade::Alpha(sr, 0.0f, 0.5f);
  EXPECT_TRUE(Fade::IsFading(sr));
  EXPECT_FLOAT_EQ(sr.color.a, 1.0f);  // starts from the current colour
  world.StepSeconds(0.25f);
  EXPECT_NEAR(sr.color.a, 0.5f, 0.04f);
  // 0.25 + 0.3 s runs past the 0.5 s duration, so the alpha must rest exactly on the target
  // instead of near it.
  world.StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(sr.color.a, 0.0f);
  EXPECT_FALSE(Fade::IsFading(sr));
  EXPECT_FLOAT_EQ(sr.color.r, 1.0f);  // alpha fades keep the colour
}

TEST_F(Effects, GameTimeFadesWaitDuringAPauseRealTimeOnesDoNot) {
  auto& a = world.Create("A").Add<SpriteRenderer>();
  auto& b = world.Create("B").Add<TilemapRenderer>();
  Time::SetTimeScale(0.0f);
  Fade::Alpha(a, 0.0f, 0.5f, FadeTime::Game);
  Fade::To(b, Color(0, 0, 0, 1), 0.5f, FadeTime::Real);
  // Longer than both durations, yet with the time scale at 0 only the real-time fade gets
  // anywhere. The game-time one is held, not dropped, and finishes once the scale is back.
  world.StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(a.color.a, 1.0f);
  EXPECT_EQ(b.color, Color(0, 0, 0, 1));
  Time::SetTimeScale(1.0f);
  world.StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(a.color.a, 0.0f);
}

TEST_F(Effects, ANewFadeReplacesTheRunningOne) {
  auto& sr = world.Create("Cover").Add<SpriteRenderer>();
  Fade::Alpha(sr, 0.0f, 0.5f);
  world.StepSeconds(0.25f);
  Fade::Alpha(sr, 1.0f, 0.5f);  // the hero left the room again
  // Long enough for the first fade to have ended too, so if it were still running it would have
  // pulled the alpha towards 0.
  world.StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(sr.color.a, 1.0f);
  Fade::Alpha(sr, 0.2f, 0.0f);  // no duration: at once
  EXPECT_FLOAT_EQ(sr.color.a, 0.2f);
}

TEST_F(Effects, FadeOfADestroyedTargetEndsQuietly) {
  auto& o = world.Create("Gone");
  auto& sr = o.Add<SpriteRenderer>();
  Fade::Alpha(sr, 0.0f, 1.0f);
  // One step gets the fade under way before its target goes; the 1.5 s that follow outlast its
  // full second.
  world.Step();
  Destroy(o);
  world.StepSeconds(1.5f);
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 0);
  // Something that cannot fade is reported, not crashed on.
  auto& cam = world.Create("Cam").Add<Camera>();
  Fade::Alpha(cam, 0.0f, 1.0f);
  EXPECT_TRUE(world.logs().Contains("cannot fade"));
}

TEST_F(Effects, ParticlesBurstLiveAndFall) {
  auto& o = world.Create("Dust");
  o.transform().SetPosition({2, 3, 0});
  auto& ps = o.Add<ParticleSystem>();
  ps.playOnEnable = false;
  // With no steady rate the burst is the only source, so the count is exactly 12, and with no
  // speed only gravity can move the particles.
  ps.rate = 0;
  ps.burst = 12;
  ps.lifetime = 0.5f;
  ps.gravity = 10.0f;
  ps.speed = 0.0f;
  ps.Play();
  EXPECT_EQ(ps.particleCount(), 12);
  ps.Simulate(0.25f);
  EXPECT_EQ(ps.particleCount(), 12);
  EXPECT_LT(ps.particles()[0].position.y, 3.0f);  // falling
  // The burst is now 0.55 s old, past its 0.5 s lifetime. Running out of particles does not end
  // the emission.
  ps.Simulate(0.3f);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isEmitting());
  // A steady rate, capped; stopping lets the living ones finish.
  ps.rate = 100;
  ps.maxParticles = 30;
  ps.lifetime = 1.0f;
  // 100 per second for 0.1 s gives 10. The next 0.5 s would add 50 more, but the cap holds the
  // total at 30.
  ps.Simulate(0.1f);
  EXPECT_EQ(ps.particleCount(), 10);
  ps.Simulate(0.5f);
  EXPECT_EQ(ps.particleCount(), 30);
  // The particles from the last call are at most 0.5 s old here, so some outlast the next half
  // second; after another one all have passed their 1 s lifetime.
  ps.Stop();
  ps.Simulate(0.5f);
  EXPECT_GT(ps.particleCount(), 0);
  ps.Simulate(0.5f);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(Effects, AfterimagesAppearOnlyWhileTheTrailIsOn) {
  auto& hero = world.Create("Hero");
  hero.Add<SpriteRenderer>().sprite = SolidSprite(SDL_Color{255, 255, 255, 255});
  auto& trail = hero.Add<AfterimageTrail>();
  world.StepSeconds(0.2f);
  EXPECT_EQ(trail.imageCount(), 0);
  trail.SetOn(true);
  for (int i = 0; i < 12; ++i) {
    hero.transform().Translate({0.2f, 0, 0});
    world.Step();
  }
  EXPECT_GT(trail.imageCount(), 2);
  trail.SetOn(false);
  world.StepSeconds(0.3f);
  EXPECT_EQ(trail.imageCount(), 0);
}

TEST_F(Effects, LinesDrawThroughTheirPoints) {
  auto r = Renderer::CreateHeadless(320, 180);
  auto& cam = world.Create("Cam").Add<Camera>();
  cam.orthographicSize = 180.0f / 64.0f;
  cam.backgroundColor = Color::Black();
  auto& line = world.Create("Rope").Add<LineRenderer>();
  // At 32 pixels per unit round (160, 90) the line runs from x 32 to the centre, then up to y 26,
  // and is 8 pixels wide. The two dark checks lie 30 pixels above the first segment and to the
  // right of the corner.
  line.SetPositions({{-4, 0, 0}, {0, 0, 0}, {0, 2, 0}});
  line.SetWidth(0.25f);
  line.startColor = line.endColor = Color::Red();
  world.Step();
  Frame f(*r);
  EXPECT_EQ(f(60, 90).r, 255);   // on the first segment
  EXPECT_EQ(f(160, 40).r, 255);  // on the second, going up
  EXPECT_EQ(f(60, 60).r, 0);
  EXPECT_EQ(f(250, 90).r, 0);
}

}  // namespace
