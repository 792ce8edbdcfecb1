// The falling spiked platform: what sets it off, the ride down, the smash, and coming back.
#include "LevelScene.h"
#include "engine/core/Runtime.h"
#include "level/StandFallingSpikedObject.h"

namespace leveltest {
namespace {

// Sets off falling spiked platforms and follows them through shaking, falling, smashing and
// respawning. Trap builds one with a known speed, and the tests override the reach, delay or
// respawn type they care about. A trap is set off by the hero's position, by the hero standing on
// it or by a direct call to Work. A smash deactivates the object, while an endless fall disables
// only the component, and a respawn must undo either.
class Spike : public LevelScene {
 protected:
  // A 2 x 0.5 platform centred at `center` on the platform layer.
  game::StandFallingSpikedObject& Trap(vec2 center) {
    SceneObject& o = Block(center, {2.0f, 0.5f}, "Spiked");
    auto& t = o.Add<game::StandFallingSpikedObject>();
    t.passengerMask = Passengers();
    t.speed = 5.0f;
    return t;
  }
};

struct ReachCase {
  vec2 hero;  // relative to the trap
  bool sets;
};

class SpikeReach : public Spike, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(SpikeReach, ItDropsOnAHeroBelowWithinReach) {
  const ReachCase& c = GetParam();
  Floor();
  // Starts 20 units to the side, out of reach, so the first step cannot set the trap off.
  Player& p = Playing({20.0f, 0.0f});
  Flow();
  auto& t = Trap({0.0f, 20.0f});
  world.Step();
  p.transform().SetPosition(vec3(vec2(0.0f, 20.0f) + c.hero, 0.0f));
  // Called directly after the move, with no world step between, so gravity cannot shift the hero
  // from the exact offset under test.
  t.OnFrame();
  EXPECT_EQ(t.isWorked, c.sets);
}

// The rows pin the default reach: up to 3 units sideways and 5 down, limits included, and strictly
// below the trap. Offset (3, -5) puts the hero at (3, 15) and sets it off; (3.1, -2) and (0, -5.1)
// just miss, and level with the trap does not count.
INSTANTIATE_TEST_SUITE_P(Table, SpikeReach,
                         ::testing::Values(ReachCase{{0.0f, -4.0f}, true}, ReachCase{{3.0f, -5.0f}, true},
                                           ReachCase{{-3.0f, -0.5f}, true}, ReachCase{{3.1f, -2.0f}, false},
                                           ReachCase{{0.0f, -5.1f}, false}, ReachCase{{0.0f, 0.0f}, false},
                                           ReachCase{{1.0f, 2.0f}, false}));

TEST_F(Spike, TheHeroStandingOnItRidesItDownAndItSmashesOnTheGroundButNotOnAnotherTrap) {
  SoundCapture sounds;
  Sounds();
  Floor();
  // A narrow trap under the upper one's centre, clear of the hero standing off to the side.
  SceneObject& lowerObj = Block({0.0f, 2.9f}, {0.4f, 0.5f}, "Lower");
  auto& lower = lowerObj.Add<game::StandFallingSpikedObject>();
  // With no reach, the hero at x 0.8 cannot set this one off, so it stays in place as an obstacle.
  lower.detectPlayerDistanceX = 0.0f;
  lower.detectPlayerDistanceY = 0.0f;
  auto& t = Trap({0.0f, 4.25f});
  // Rules out the reach check for a hero 0.8 off centre, leaving only standing on the platform to
  // set it off.
  t.detectPlayerDistanceX = 0.0f;
  t.soundFalling = Clip("fall");
  t.soundDestroy = Clip("smash");
  t.fallingDelay = 0.5f;
  SceneObject& dust = world.runtime().CreateTemplate("Debris");
  t.destroyFX = &dust;
  Player& p = Playing({0.8f, 4.5f});
  Flow();
  ASSERT_TRUE(Land());
  world.Step();
  EXPECT_TRUE(t.isWorked);
  // Just past the 0.5 second delay, so the fall has begun. The next 0.2 seconds at speed 5 cover
  // about 1 unit, and the check asks for more than half of that.
  world.StepSeconds(0.6f);
  EXPECT_EQ(sounds.Count("fall"), 1);
  const float y0 = t.transform().position().y;
  world.StepSeconds(0.2f);
  EXPECT_LT(t.transform().position().y, y0 - 0.5f);
  EXPECT_NEAR(Bottom(), TopOf(t.object()), 0.05f);  // riding it
  // It passes the other trap and breaks on the floor.
  ASSERT_TRUE(world.StepUntil([&] { return !t.object().activeSelf(); }, 300));
  // The lower trap spans y 2.65 to 3.15, so a smash with the centre near 1.15 shows that the
  // platform went past it.
  EXPECT_NEAR(t.transform().position().y, 1.15f, 0.1f);
  EXPECT_EQ(sounds.Count("smash"), 1);
  EXPECT_NE(world.runtime().FindByName("Debris"), nullptr);
  EXPECT_TRUE(lower.object().activeSelf());
  (void)p;
}

TEST_F(Spike, AfterARespawnATrapThatOnlyShookIsBackArmed) {
  Floor();
  Playing({10.0f, 0.0f});
  auto& gm = Flow();
  auto& t = Trap({0.0f, 5.0f});
  world.Step();
  t.Work();
  // Half of the one second shake: the trap is set off but not yet moving.
  world.StepSeconds(0.5f);
  EXPECT_TRUE(t.isWorked);
  EXPECT_FALSE(t.isMoving);
  Broadcast<game::IListener>([](game::IListener& l) { l.IOnRespawn(); });
  EXPECT_FALSE(t.isWorked);
  // Long enough for the old shake to have run out, had the respawn not stopped it.
  world.StepSeconds(1.0f);
  EXPECT_FALSE(t.isMoving);  // the old shake was stopped
  EXPECT_EQ(t.transform().position(), vec3(0.0f, 5.0f, 0.0f));
  t.Work();
  world.StepSeconds(1.5f);
  EXPECT_LT(t.transform().position().y, 5.0f);
  (void)gm;
}

TEST_F(Spike, ATimedTrapComesBackItsTimeAfterTheSmashNotAfterBeingSetOff) {
  Floor();
  Playing({10.0f, 0.0f});
  Flow();
  auto& t = Trap({0.0f, 5.0f});
  t.respawnType = game::RespawnType::AfterTime;
  t.delayRespawn = 1.0f;
  world.Step();
  t.Work();
  // 1 s shaking, then 3 units at 5 per second.
  ASSERT_TRUE(world.StepUntil([&] { return !t.object().activeSelf(); }, 200));
  // The delay counts from the smash: still gone after 0.9 seconds, back after 1.1. Counted from
  // Work, the shake alone would have used up the whole second.
  world.StepSeconds(0.9f);
  EXPECT_FALSE(t.object().activeSelf());
  world.StepSeconds(0.2f);
  EXPECT_TRUE(t.object().activeSelf());
  EXPECT_EQ(t.transform().position(), vec3(0.0f, 5.0f, 0.0f));
  EXPECT_FALSE(t.isWorked);
}

TEST_F(Spike, ATrapThatFellIntoAPitWorksAgainAfterARespawn) {
  Playing({10.0f, 0.0f});  // no floor: nothing stops the fall
  Flow();
  auto& t = Trap({0.0f, 5.0f});
  t.speed = 200.0f;
  world.Step();
  t.Work();
  ASSERT_TRUE(world.StepUntil([&] { return !t.enabled(); }, 300));
  // With nothing to hit, the fall ends 100 units below the start, 5 - 100 = -95, and the component
  // switches itself off.
  EXPECT_NEAR(t.transform().position().y, -95.0f, 0.01f);
  Broadcast<game::IListener>([](game::IListener& l) { l.IOnRespawn(); });
  EXPECT_TRUE(t.enabled());
  EXPECT_EQ(t.transform().position(), vec3(0.0f, 5.0f, 0.0f));
  t.Work();
  // One second of shaking plus a tenth of falling, enough to show that the trap moves again.
  world.StepSeconds(1.1f);
  EXPECT_LT(t.transform().position().y, 5.0f);
}

}  // namespace
}  // namespace leveltest
