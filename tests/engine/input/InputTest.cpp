/*
 * Feeds hand-built SDL events into the shared Input object and checks what keys, controllers and
 * pointers report frame by frame. The tests hand events to Send, call world.Step() to run a frame,
 * and then read the state, so an expected press or release belongs to the latest Step and is gone
 * after the next one. Several events sent before one Step land in the same frame, which is how
 * taps and ordering within a frame are tested. Components created in the world read the same Input
 * object during their frame update.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/testing/InputEvents.h"
#include "engine/testing/World.h"

using namespace engine;
using engine::testing::FingerEvent;
using engine::testing::FocusEvent;
using engine::testing::KeyEvent;
using engine::testing::MouseButtonEvent;
using engine::testing::MouseMoveEvent;
using engine::testing::PadAxisEvent;
using engine::testing::PadButtonEvent;
using engine::testing::PadRemovedEvent;

namespace {

// Input::Get() hands out one object that outlives a test, so it is reset on both sides of each
// test; otherwise held keys, bindings or pointers could leak into the next one. The destructor
// body runs before the members are destroyed, so the second Reset still happens while the world
// exists.
class InputTest : public ::testing::Test {
 protected:
  InputTest() { in.Reset(); }
  ~InputTest() override { in.Reset(); }
  void Send(const SDL_Event& e) { in.HandleEvent(e); }
  engine::testing::World world;
  Input& in = Input::Get();
};

// ---- key edges across frames ----

struct KeyFrame {
  std::vector<std::pair<Key, bool>> events;  // sent before the frame: key, down
  bool held, pressed, released;
};

// The name becomes the last part of the generated test name, so it must be unique in the table and
// hold only letters, digits and underscores.
struct EdgeCase {
  const char* name;
  std::vector<KeyFrame> frames;
};

class KeyEdges : public InputTest, public ::testing::WithParamInterface<EdgeCase> {};

// All events of a KeyFrame are sent before its single Step, and only Space is checked. In
// TapBetweenTwoFrames, down and up both arrive before frame 0, which then reports pressed and
// released with held false; frame 1 reports nothing.
TEST_P(KeyEdges, FollowTheEventsFrameByFrame) {
  int n = 0;
  for (const KeyFrame& f : GetParam().frames) {
    for (auto [k, down] : f.events) Send(KeyEvent(k, down));
    world.Step();
    EXPECT_EQ(in.IsHeld(Key::Space), f.held) << "frame " << n;
    EXPECT_EQ(in.WasPressed(Key::Space), f.pressed) << "frame " << n;
    EXPECT_EQ(in.WasReleased(Key::Space), f.released) << "frame " << n;
    ++n;
  }
}

const Key S = Key::Space;
// Each frame reads as its events, then held, pressed, released. Edges are kept apart from the
// final state: an up followed by a down between two frames leaves the key held, yet reports both a
// release and a press.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyEdges,
    ::testing::Values(EdgeCase{"PressHoldRelease",
                               {{{{S, true}}, true, true, false},
                                {{}, true, false, false},
                                {{}, true, false, false},
                                {{{S, false}}, false, false, true},
                                {{}, false, false, false}}},
                      EdgeCase{"TapBetweenTwoFrames",
                               {{{{S, true}, {S, false}}, false, true, true}, {{}, false, false, false}}},
                      EdgeCase{"PressedAgainBetweenTwoFrames",
                               {{{{S, true}}, true, true, false},
                                {{{S, false}, {S, true}}, true, true, true},
                                {{}, true, false, false}}},
                      EdgeCase{
                          "RepeatedDownIsOnePress",
                          {{{{S, true}, {S, true}}, true, true, false}, {{{S, true}}, true, false, false}}},
                      EdgeCase{"UpWithoutDownIsNothing", {{{{S, false}}, false, false, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The third KeyEvent argument marks a system repeat. The key is already down from the frame
// before, so the repeat must leave it held without a second press.
TEST_F(InputTest, KeyRepeatsFromTheSystemAreNotPresses) {
  Send(KeyEvent(Key::A, true));
  world.Step();
  Send(KeyEvent(Key::A, true, true));
  world.Step();
  EXPECT_FALSE(in.WasPressed(Key::A));
  EXPECT_TRUE(in.IsHeld(Key::A));
}

// What a component sees in its frame update.
class KeyWatcher : public Component {
 public:
  // Gains an entry in each frame where an edge is visible, so an edge that lasted two frames would
  // show up as a duplicate.
  std::vector<std::string> seen;
  void OnFrame() override {
    if (Input::Get().WasPressed(Key::J)) seen.push_back("pressed");
    if (Input::Get().WasReleased(Key::J)) seen.push_back("released");
  }
};

TEST_F(InputTest, ComponentsSeeEachEdgeInExactlyOneFrame) {
  auto& w = world.Create("watcher").Add<KeyWatcher>();
  world.Step();
  Send(KeyEvent(Key::J, true));
  // Three frames run after the event but only the first may show the edge; the comparison at the
  // end fails on any extra entry.
  world.Step(3);
  Send(KeyEvent(Key::J, false));
  world.Step(3);
  EXPECT_EQ(w.seen, (std::vector<std::string>{"pressed", "released"}));
}

// Losing focus acts like a real release: the key reports its release edge in that same frame,
// although no key-up event was sent. The mouse button is dropped too. The watcher expects exactly
// false, then true, so it hears nothing at the start while the window already has focus.
TEST_F(InputTest, LosingFocusLetsGoOfEveryKeyAndTellsComponents) {
  struct FocusWatcher : Component {
    std::vector<bool> seen;
    void OnFocus(bool f) override { seen.push_back(f); }
  };
  auto& fw = world.Create("w").Add<FocusWatcher>();
  world.Step();
  Send(KeyEvent(Key::LeftArrow, true));
  Send(MouseButtonEvent(5, 5, true));
  world.Step();
  Send(FocusEvent(false));
  world.Step();
  EXPECT_FALSE(in.IsHeld(Key::LeftArrow));
  EXPECT_TRUE(in.WasReleased(Key::LeftArrow));
  EXPECT_FALSE(in.pointer(Pointer::kMouse)->held);
  EXPECT_FALSE(Runtime::Get().focused());
  Send(FocusEvent(true));
  world.Step();
  EXPECT_TRUE(Runtime::Get().focused());
  EXPECT_EQ(fw.seen, (std::vector<bool>{false, true}));
}

TEST_F(InputTest, WhileATimelineRecordsOrPlaysFocusChangesLetGoOfKeysButDoNotReachTheGame) {
  // A timeline has no place for focus changes: the game must not pause where its replay will not.
  struct FocusWatcher : Component {
    std::vector<bool> seen;
    void OnFocus(bool f) override { seen.push_back(f); }
  };
  auto& fw = world.Create("w").Add<FocusWatcher>();
  // The watcher lives through both passes, so its list must still be empty after recording and
  // after playing. The second pass plays an empty script, and live key events still take effect
  // during it.
  for (bool recording : {true, false}) {
    SCOPED_TRACE(recording ? "recording" : "playing");
    if (recording)
      in.StartRecording();
    else
      in.PlayScript(InputScript{});
    Send(KeyEvent(Key::LeftArrow, true));
    world.Step();
    Send(FocusEvent(false));
    world.Step();
    EXPECT_TRUE(in.WasReleased(Key::LeftArrow));  // the release goes into a recording like any other
    Send(FocusEvent(true));
    world.Step();
    EXPECT_TRUE(fw.seen.empty());
    EXPECT_TRUE(Runtime::Get().focused());
    if (recording) {
      ASSERT_TRUE(in.StopRecording());
      // Three frames ran but two are recorded: the one that only regained focus adds none. Index 1
      // holds the release caused by the focus loss, with no key-up event behind it.
      ASSERT_EQ(in.recorded().frames.size(), 2u);
      EXPECT_EQ(in.recorded().frames[1].up, std::vector<Key>{Key::LeftArrow});
    } else {
      in.StopScript();
    }
  }
}

// ---- controllers ----

TEST_F(InputTest, ControllerButtonsStandForTheirKeys) {
  // No connect event is sent: the first button event from pad 7 is enough for it to be counted.
  Send(PadButtonEvent(7, SDL_CONTROLLER_BUTTON_A, true));
  world.Step();
  EXPECT_TRUE(in.WasPressed(Key::Return));
  EXPECT_TRUE(in.GamepadHeld(GamepadButton::A));
  EXPECT_EQ(in.gamepadCount(), 1);
  Send(PadButtonEvent(7, SDL_CONTROLLER_BUTTON_A, false));
  world.Step();
  EXPECT_TRUE(in.WasReleased(Key::Return));

  // One button can stand for several keys, and all of them get the press edge in the same frame.
  in.BindGamepad(GamepadButton::X, {Key::J, Key::K});
  Send(PadButtonEvent(7, SDL_CONTROLLER_BUTTON_X, true));
  world.Step();
  EXPECT_TRUE(in.WasPressed(Key::J));
  EXPECT_TRUE(in.WasPressed(Key::K));
}

TEST_F(InputTest, RebindingAHeldButtonMovesItsKey) {
  in.BindGamepad(GamepadButton::Y, {Key::Z});
  Send(PadButtonEvent(1, SDL_CONTROLLER_BUTTON_Y, true));
  world.Step();
  // The button stays down and no further pad event is sent, so the new binding has to take over
  // the hold by itself: Z is let go and X becomes held.
  in.BindGamepad(GamepadButton::Y, {Key::X});
  world.Step();
  EXPECT_FALSE(in.IsHeld(Key::Z));
  EXPECT_TRUE(in.IsHeld(Key::X));
}

// A key stays down while at least one source holds it. The keyboard's key-up therefore gives no
// release edge here; that edge comes only when the D-pad lets go as well.
TEST_F(InputTest, AKeyHeldByKeyboardAndControllerIsReleasedByTheLastOfThem) {
  Send(KeyEvent(Key::LeftArrow, true));
  Send(PadButtonEvent(3, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
  world.Step();
  Send(KeyEvent(Key::LeftArrow, false));
  world.Step();
  EXPECT_TRUE(in.IsHeld(Key::LeftArrow));
  EXPECT_FALSE(in.WasReleased(Key::LeftArrow));
  Send(PadButtonEvent(3, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false));
  world.Step();
  EXPECT_TRUE(in.WasReleased(Key::LeftArrow));
}

TEST_F(InputTest, TheStickPressesArrowsPastItsThresholdAndLetsGoBelowTheLowerOne) {
  struct Step {
    float x;
    bool held;
  };
  // The order of the values matters. From rest 0.3 does not press, 0.6 does, 0.4 keeps the key
  // because it is still above the lower threshold, and 0.3 drops it. The last value, -0.7, swings
  // to the other side, so Right stays up and Left is held after the loop.
  for (Step s :
       {Step{0.3f, false}, Step{0.6f, true}, Step{0.4f, true}, Step{0.3f, false}, Step{-0.7f, false}}) {
    Send(PadAxisEvent(2, SDL_CONTROLLER_AXIS_LEFTX, s.x));
    world.Step();
    EXPECT_EQ(in.IsHeld(Key::RightArrow), s.held) << s.x;
  }
  EXPECT_TRUE(in.IsHeld(Key::LeftArrow));
  // SDL carries axis values as 16-bit integers, so -0.7 comes back slightly rounded and needs a
  // tolerance.
  EXPECT_NEAR(in.Axis("Horizontal"), -0.7f, 1e-3);
  Send(PadAxisEvent(2, SDL_CONTROLLER_AXIS_LEFTY, -0.9f));  // up on the stick
  world.Step();
  EXPECT_TRUE(in.IsHeld(Key::UpArrow));
  // SDL's stick Y grows downwards while the Vertical axis grows upwards, so -0.9 must come out
  // positive.
  EXPECT_GT(in.Axis("Vertical"), 0.8f);
}

// Both sources sit on the same controller here, so holds have to be kept per button or stick, not
// just per device.
TEST_F(InputTest, StickAndDPadOnOneKeyHoldItTogether) {
  Send(PadButtonEvent(2, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
  Send(PadAxisEvent(2, SDL_CONTROLLER_AXIS_LEFTX, 0.9f));
  world.Step();
  Send(PadButtonEvent(2, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false));
  world.Step();
  EXPECT_TRUE(in.IsHeld(Key::RightArrow));
}

TEST_F(InputTest, AControllerUnpluggedWhileHoldingLetsGo) {
  Send(PadButtonEvent(4, SDL_CONTROLLER_BUTTON_B, true));
  Send(PadButtonEvent(5, SDL_CONTROLLER_BUTTON_DPAD_UP, true));
  world.Step();
  ASSERT_EQ(in.gamepadCount(), 2);
  // Pad 4 sends no button-up; removing it must release the Escape key that its B button was
  // holding.
  Send(PadRemovedEvent(4));
  world.Step();
  EXPECT_TRUE(in.WasReleased(Key::Escape));
  EXPECT_EQ(in.gamepadCount(), 1);
  EXPECT_TRUE(in.IsHeld(Key::UpArrow));  // the other one is untouched
  Send(PadRemovedEvent(99));             // unknown: nothing
  world.Step();
}

// ---- pointers ----

TEST_F(InputTest, TheMouseIsPointerZero) {
  // A move alone is enough to make the mouse pointer exist, not held.
  Send(MouseMoveEvent(10, 20));
  world.Step();
  ASSERT_NE(in.pointer(Pointer::kMouse), nullptr);
  EXPECT_FALSE(in.pointer(Pointer::kMouse)->held);
  Send(MouseButtonEvent(30, 40, true));
  world.Step();
  const Pointer* m = in.pointer(Pointer::kMouse);
  EXPECT_TRUE(m->pressed && m->held && !m->touch);
  EXPECT_EQ(m->position, vec2(30, 40));
  EXPECT_TRUE(in.MouseButtonPressed(SDL_BUTTON_LEFT));
  Send(MouseMoveEvent(35, 45));
  Send(MouseButtonEvent(36, 46, false));
  world.Step();
  m = in.pointer(Pointer::kMouse);
  // The position follows the last event of the frame, (36, 46), while pressPosition keeps the
  // place where the button went down, (30, 40).
  EXPECT_TRUE(m->released && !m->held);
  EXPECT_EQ(m->position, vec2(36, 46));
  EXPECT_EQ(m->pressPosition, vec2(30, 40));
  Send(MouseButtonEvent(36, 46, true, SDL_BUTTON_RIGHT));
  world.Step();
  EXPECT_TRUE(in.MouseButtonPressed(SDL_BUTTON_RIGHT));
  EXPECT_FALSE(in.pointer(Pointer::kMouse)->held);  // only the left button presses the pointer
}

TEST_F(InputTest, FingersGetSmallIdsAndWindowPositions) {
  // SDL gives finger positions as fractions of the window, so the size must be set before the
  // events. At 1000 by 500, (0.1, 0.2) becomes (100, 100).
  in.SetWindowSize(1000, 500);
  Send(FingerEvent(SDL_FINGERDOWN, 9001, 0.1f, 0.2f));
  Send(FingerEvent(SDL_FINGERDOWN, 9002, 0.5f, 0.5f));
  world.Step();
  ASSERT_EQ(in.pointers().size(), 2u);
  // SDL's finger ids are replaced by the lowest free numbers from 1 up, since 0 belongs to the
  // mouse: 9001 becomes 1 and 9002 becomes 2.
  const Pointer* a = in.pointer(1);
  const Pointer* b = in.pointer(2);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->touch && a->pressed && a->held);
  EXPECT_NEAR(a->position.x, 100.0f, 1e-3);
  EXPECT_NEAR(a->position.y, 100.0f, 1e-3);
  EXPECT_NEAR(b->position.x, 500.0f, 1e-3);

  Send(FingerEvent(SDL_FINGERMOTION, 9001, 0.2f, 0.2f));
  Send(FingerEvent(SDL_FINGERUP, 9001, 0.2f, 0.2f));
  world.Step();
  // A lifted finger stays readable for one frame with released set, so its last position, 0.2 *
  // 1000 = 200, can still be used.
  EXPECT_TRUE(in.pointer(1)->released);
  EXPECT_NEAR(in.pointer(1)->position.x, 200.0f, 1e-3);
  world.Step();
  EXPECT_EQ(in.pointer(1), nullptr);  // gone the frame after
  EXPECT_TRUE(in.pointer(2)->held);

  Send(FingerEvent(SDL_FINGERDOWN, 9003, 0.9f, 0.9f));  // takes the free id
  world.Step();
  ASSERT_NE(in.pointer(1), nullptr);
  EXPECT_TRUE(in.pointer(1)->pressed);
}

// SDL can mirror touches as mouse events and mouse events as touches, marking the copies with
// these special ids. Each copy must be dropped, or one tap would make two pointers. Only copies
// are sent here, so not even the mouse pointer may appear.
TEST_F(InputTest, TouchAndMouseCopiesOfEachOtherAreNotCountedTwice) {
  Send(MouseMoveEvent(10, 10, SDL_TOUCH_MOUSEID));
  SDL_Event e = MouseButtonEvent(10, 10, true);
  e.button.which = SDL_TOUCH_MOUSEID;
  Send(e);
  SDL_Event f = FingerEvent(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  f.tfinger.touchId = SDL_MOUSE_TOUCHID;
  Send(f);
  world.Step();
  EXPECT_TRUE(in.pointers().empty());
}

TEST_F(InputTest, PointerChangesKeepTheirOrderWithinAFrame) {
  using K = PointerChange::Kind;
  auto kinds = [&] {
    std::vector<std::pair<K, int>> out;
    for (const PointerChange& c : in.pointerChanges()) out.emplace_back(c.kind, c.id);
    return out;
  };
  Send(FingerEvent(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
  Send(FingerEvent(SDL_FINGERUP, 1, 0.1f, 0.1f));
  Send(MouseMoveEvent(4, 4));
  Send(MouseButtonEvent(4, 4, true));
  world.Step();
  // The finger's down and up both survive within one frame, ahead of the mouse changes sent after
  // them. The list covers one frame only and is empty after the next Step.
  EXPECT_EQ(kinds(), (std::vector<std::pair<K, int>>{{K::Down, 1}, {K::Up, 1}, {K::Move, 0}, {K::Down, 0}}));
  world.Step();
  EXPECT_TRUE(kinds().empty());
  Send(MouseMoveEvent(4, 4));  // no movement: no change
  Send(FocusEvent(false));
  world.Step();
  // The mouse button is still held from before, so the focus loss ends it with Cancel rather than
  // Up. The finger was already lifted and adds nothing.
  EXPECT_EQ(kinds(), (std::vector<std::pair<K, int>>{{K::Cancel, 0}}));
}

// Neither a motion nor an up may create a pointer; only a finger-down does.
TEST_F(InputTest, AMovingFingerThatNeverWentDownIsIgnored) {
  Send(FingerEvent(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
  Send(FingerEvent(SDL_FINGERUP, 77, 0.5f, 0.5f));
  world.Step();
  EXPECT_TRUE(in.pointers().empty());
}

}  // namespace
