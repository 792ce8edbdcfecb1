// Pressure switches: "On" when pressed, "Off" when the hero leaves the ground; a crate presses
// for good; a target slides between its two places.
#include "LevelScene.h"
#include "level/PressureSwitchEvent.h"
#include "level/SimpleGravityObject.h"

namespace leveltest {
namespace {

class Switches : public LevelScene {
 protected:
  game::PressureSwitchEvent& Plate(Receiver* to) {
    SceneObject& o = Block({0.0f, 0.1f}, {1.0f, 0.2f}, "Plate");
    auto& s = o.Add<game::PressureSwitchEvent>();
    // A null receiver leaves targetObject unset, which the tests of the warning and of the sliding
    // target use.
    if (to) s.targetObject = &to->object();
    s.soundOn = Clip("on");
    s.soundOff = Clip("off");
    return s;
  }
  Receiver& Door() { return world.Create("Door").Add<Receiver>(); }
};

TEST_F(Switches, TheHeroReleasesItOnlyByLeavingTheGroundWhereverItStands) {
  SoundCapture sounds;
  Sounds();
  Floor();
  // The hero is placed four units away from the plate, so the plate gets no contact of its own and
  // the reports below are made by hand.
  Player& p = Playing({4.0f, 0.0f});
  Flow();
  Receiver& door = Door();
  auto& s = Plate(&door);
  world.Step();
  s.StandOnEvent(&p.object());
  EXPECT_TRUE(s.state);
  EXPECT_EQ(door.on, 1);
  // A report while pressed must not send "On" again, as standing on the plate repeats it each
  // frame.
  s.StandOnEvent(&p.object());  // pressed already
  EXPECT_EQ(door.on, 1);
  world.StepSeconds(1.0f);  // standing elsewhere on the ground
  EXPECT_TRUE(s.state);
  EXPECT_EQ(door.off, 0);
  p.Jump();
  // Leaving the ground may take some frames after the jump is asked for, so the test waits for it,
  // up to 30 frames.
  ASSERT_TRUE(world.StepUntil([&] { return !Grounded(); }, 30));
  // One more frame lets the switch see that the hero is airborne, whichever of the two was updated
  // first.
  world.Step();
  EXPECT_FALSE(s.state);
  EXPECT_EQ(door.off, 1);
  EXPECT_EQ(sounds.Count("on"), 1);
  EXPECT_EQ(sounds.Count("off"), 1);
}

TEST_F(Switches, ACratePressesItForGood) {
  Floor();
  Receiver& door = Door();
  auto& s = Plate(&door);
  // The crate starts above the plate and falls onto it, so the press comes from a real landing. No
  // hero is created in this test.
  game::Controller2D& crate = Body({0.0f, 1.0f}, {0.8f, 0.8f}, "Platform");
  crate.object().Add<game::SimpleGravityObject>();
  world.StepSeconds(2.0f);
  EXPECT_TRUE(s.state);
  EXPECT_EQ(door.on, 1);
  EXPECT_EQ(door.off, 0);
}

TEST_F(Switches, WithoutATargetItWarnsAndStillWorks) {
  auto& s = Plate(nullptr);
  world.Step();
  // A bare object with no collider or body is enough: the switch accepts the report from whatever
  // is passed in.
  SceneObject& crate = world.Create("Crate");
  s.StandOnEvent(&crate);
  EXPECT_TRUE(s.state);
  EXPECT_TRUE(world.logs().Contains("NEED SET TARGET TO THIS: Plate"));
}

TEST_F(Switches, TheTargetSlidesToItsPressedPlaceAndBack) {
  SceneObject& gate = world.Create("Gate");
  // Starting at x 10 shows that the two places are offsets from where the target began. Taken as
  // world positions they would pull the gate to x 0.
  gate.transform().SetPosition({10.0f, 0.0f, 0.0f});
  auto& s = Plate(nullptr);
  s.target = &gate;
  s.moveTarget = true;
  s.localActive = {0.0f, 3.0f};
  s.localDisactive = {0.0f, 0.0f};
  world.Step();
  EXPECT_EQ(gate.transform().position(), vec3(10.0f, 0.0f, 0.0f));
  // The state is set directly, without a press, so the slide must follow the state alone.
  s.state = true;
  world.StepSeconds(1.1f);
  EXPECT_NEAR(gate.transform().position().y, 3.0f, 1e-4f);
  s.state = false;
  world.StepSeconds(0.2f);  // back three times as fast
  EXPECT_NEAR(gate.transform().position().y, 3.0f - 3.0f * 3.0f * 0.2f, 0.1f);
  // After 0.2 s at 9 units a second the gate is near 1.2. The rest takes under 0.14 s, so it must
  // stop at 0 and not run on to about -0.6.
  world.StepSeconds(0.2f);
  EXPECT_NEAR(gate.transform().position().y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace leveltest
