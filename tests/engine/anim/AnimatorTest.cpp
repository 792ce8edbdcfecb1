/*
 * Plays a small controller written as JSON on an Animator and checks which state, frame, pose and
 * clip events come out. The fixture builds a hero with a Sword child, an event recorder and the
 * Animator, all living in one test World. A test sets parameters, moves time on, then reads the
 * Animator's queries and the recorded calls. Time moves either through the World, in steps of 1/60
 * s, or through Advance, which takes seconds and drives the Animator alone. Parameters are acted
 * on at the next step, so most tests spend one step on entering a state and count its playing time
 * from there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/World.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// The hero-like controller every test here plays.
const char* kController = R"({
  "parameters": [
    {"name": "grounded", "type": "bool", "default": true},
    {"name": "speed", "type": "float"},
    {"name": "combo", "type": "int"},
    {"name": "bored", "type": "bool"},
    {"name": "attack", "type": "trigger"},
    {"name": "hurt", "type": "trigger"}],
  "clips": [
    {"name": "idle", "fps": 10, "frames": ["idle_0", "idle_1", "idle_2", "idle_3"],
     "events": [{"time": 0.2, "method": "Step", "arg": 1}]},
    {"name": "run", "fps": 10, "frames": ["run_0", "run_1", "run_2", "run_3"]},
    {"name": "swing", "fps": 10, "frames": ["swing_0", "swing_1", "swing_2"],
     "tracks": [{"path": "Sword", "property": "rotation",
                 "keys": [{"time": 0, "value": 0}, {"time": 0.2, "value": -90}]}],
     "events": [{"time": 0, "method": "SwingStart"}, {"time": 0.1, "method": "Hit", "arg": 7},
                {"time": 0.3, "method": "SwingEnd"}]},
    {"name": "swing2", "fps": 10, "frames": ["swing2_0", "swing2_1"]},
    {"name": "hurt", "fps": 10, "frames": ["hurt_0", "hurt_1"]},
    {"name": "fall", "fps": 10, "frames": ["fall_0"]},
    {"name": "blink", "fps": 10, "frames": ["blink_0"]}],
  "defaultState": "Idle",
  "states": [
    {"name": "Fall", "clip": "fall"},
    {"name": "Idle", "clip": "idle"},
    {"name": "Run", "clip": "run"},
    {"name": "Swing", "clip": "swing", "loop": false},
    {"name": "Swing2", "clip": "swing2", "loop": false},
    {"name": "Hurt", "clip": "hurt", "loop": false},
    {"name": "Blink", "clip": "blink", "loop": false}],
  "transitions": [
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "speed", "greater": 0.1}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "speed", "less": 0.1}]},
    {"from": "Idle", "to": "Swing", "conditions": [{"parameter": "attack"}]},
    {"from": "Run", "to": "Swing", "conditions": [{"parameter": "attack"}]},
    {"from": "Swing", "to": "Swing2", "exitTime": 0.5, "conditions": [{"parameter": "combo", "equals": 2}]},
    {"from": "Swing", "to": "Idle", "exitTime": 1},
    {"from": "Swing2", "to": "Idle", "exitTime": 1},
    {"from": "Idle", "to": "Fall", "conditions": [{"parameter": "grounded", "is": false}]},
    {"from": "Fall", "to": "Idle", "conditions": [{"parameter": "grounded", "is": true}]},
    {"from": "Idle", "to": "Blink", "exitTime": 0.5, "conditions": [{"parameter": "bored", "is": true}]},
    {"from": "Blink", "to": "Idle", "exitTime": 1},
    {"from": "Hurt", "to": "Idle", "exitTime": 1}],
  "anyState": [{"to": "Hurt", "conditions": [{"parameter": "hurt"}]}]
})";

// One delivered event. The time is the Animator's clock as read inside the handler, not the time
// written in the clip, so it can lie up to a frame later.
struct EventCall {
  std::string method;
  float stateTime;
  int arg;
};

// Receives the clip events and notes when they came.
class EventSink : public Component {
 public:
  std::vector<EventCall> calls;
  std::function<void(EventSink&)> onHit;
  // The strings are what the clips' "method" entries are matched against, so a renamed handler
  // needs the same change in the JSON above. Step and Hit receive the event's "arg"; the two swing
  // markers take none.
  static void DeclareMethods(Methods<EventSink>& m) {
    m("Step", &EventSink::Step);
    m("SwingStart", &EventSink::SwingStart);
    m("Hit", &EventSink::Hit);
    m("SwingEnd", &EventSink::SwingEnd);
  }
  void Step(int a) { Note("Step", a); }
  void SwingStart() { Note("SwingStart", 0); }
  void Hit(int a) {
    Note("Hit", a);
    // The call is noted before the callback runs, because a callback may deactivate or destroy
    // this very object. Nothing here touches the component after it.
    if (onHit) onHit(*this);
  }
  void SwingEnd() { Note("SwingEnd", 0); }
  // Counts exact name matches and gives 0 when there are none. The cast keeps comparisons with
  // plain int literals free of signed and unsigned mixing.
  int Count(const std::string& m) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const EventCall& c) { return c.method == m; }));
  }

 private:
  // The Animator is looked up on each call because the fixture adds this component before the
  // Animator exists. There is no null check, so an Animator must sit on the same object by the
  // time an event arrives.
  void Note(const char* m, int a) { calls.push_back({m, Get<Animator>()->stateTime(), a}); }
};

// GoogleTest builds a new fixture for each test and each table case, and each one parses its own
// controller. A test may therefore edit transitions or frames without affecting the others.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    controller = AnimatorController::FromJson(Json::parse(kController), "hero.controller.json");
    hero.transform().SetLocalPosition({0, 0, 0});
    // The name has to stay "Sword": the swing clip's rotation track finds its target by that path
    // below the hero.
    world.Create("Sword", &hero);
    sink = &hero.Add<EventSink>();
    anim = &hero.Add<Animator>();
    anim->controller = controller;
  }
  engine::testing::World world;
  std::shared_ptr<AnimatorController> controller;
  // Members are initialised in declaration order, so world has to stay declared above this line.
  // The hero then already exists when the constructor body runs.
  SceneObject& hero = world.Create("hero");
  // Both pointers refer to components on the hero and own nothing, so they must not be used once a
  // test has destroyed it.
  EventSink* sink = nullptr;
  Animator* anim = nullptr;
};

// The JSON is parsed in the fixture's constructor while the World is already alive, so its log
// would hold any warning from loading. The "anyState" entry is not among the twelve transitions
// counted here.
TEST_F(AnimatorTest, TheControllerLoadsWithoutComplaint) {
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 0);
  EXPECT_EQ(controller->states.size(), 7u);
  EXPECT_EQ(controller->transitions.size(), 12u);
  EXPECT_EQ(anim->currentStateName(), "Idle");  // the default, not the first state
  EXPECT_EQ(anim->currentFrameName(), "idle_0");
}

// ---- transitions ----

struct TransitionCase {
  // Becomes the suffix of the generated test's name, so it must be unique in the table and use
  // only letters, digits and underscores.
  const char* name;
  // Sets parameters and steps the world itself; the test body only compares the state it leaves
  // behind.
  std::function<void(Animator&, engine::testing::World&)> act;
  const char* expected;
};

// Joins the fixture with the table, so each case starts in Idle with default parameters and a
// clock at zero.
class Transitions : public AnimatorTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(Transitions, LeadToTheExpectedState) {
  GetParam().act(*anim, world);
  EXPECT_EQ(anim->currentStateName(), GetParam().expected);
}

// Six of these frames make one animation frame at the clips' 10 fps. The table writes 1 + n where
// the first frame takes the transition and the other n play in the new state.
void Frames(engine::testing::World& w, int n) {
  w.Step(n);
}

INSTANTIATE_TEST_SUITE_P(Table, Transitions,
                         ::testing::Values(TransitionCase{"FloatAboveThreshold",
                                                          [](Animator& a, auto& w) {
                                                            a.SetFloat("speed", 1);
                                                            Frames(w, 1);
                                                          },
                                                          "Run"},
                                           TransitionCase{"FloatAtThresholdIsNotAbove",
                                                          [](Animator& a, auto& w) {
                                                            // Exactly the threshold: "greater" is strict, so
                                                            // three frames pass without leaving Idle.
                                                            a.SetFloat("speed", 0.1f);
                                                            Frames(w, 3);
                                                          },
                                                          "Idle"},
                                           TransitionCase{"FloatBackBelow",
                                                          [](Animator& a, auto& w) {
                                                            a.SetFloat("speed", 1);
                                                            Frames(w, 2);
                                                            a.SetFloat("speed", 0);
                                                            Frames(w, 1);
                                                          },
                                                          "Idle"},
                                           TransitionCase{"BoolFalse",
                                                          [](Animator& a, auto& w) {
                                                            a.SetBool("grounded", false);
                                                            Frames(w, 1);
                                                          },
                                                          "Fall"},
                                           TransitionCase{"BoolBackTrue",
                                                          [](Animator& a, auto& w) {
                                                            a.SetBool("grounded", false);
                                                            Frames(w, 1);
                                                            a.SetBool("grounded", true);
                                                            Frames(w, 1);
                                                          },
                                                          "Idle"},
                                           TransitionCase{"Trigger",
                                                          [](Animator& a, auto& w) {
                                                            a.SetTrigger("attack");
                                                            Frames(w, 1);
                                                          },
                                                          "Swing"},
                                           TransitionCase{"TriggerReset",
                                                          [](Animator& a, auto& w) {
                                                            a.SetTrigger("attack");
                                                            // Both calls come before any frame, so no transition
                                                            // gets to see the trigger.
                                                            a.ResetTrigger("attack");
                                                            Frames(w, 3);
                                                          },
                                                          "Idle"},
                                           TransitionCase{"BeforeExitTime",
                                                          [](Animator& a, auto& w) {
                                                            a.SetTrigger("attack");
                                                            // Fifteen frames are 0.25 s, about 0.83 of the 0.3 s
                                                            // swing, so the exit at 1 is not yet reached.
                                                            Frames(w, 1 + 15);
                                                          },
                                                          "Swing"},
                                           TransitionCase{"AfterExitTime",
                                                          [](Animator& a, auto& w) {
                                                            a.SetTrigger("attack");
                                                            // Twenty frames are 0.33 s, past the clip's 0.3 s.
                                                            // The exit to Idle has no conditions, so time alone
                                                            // takes it.
                                                            Frames(w, 1 + 20);
                                                          },
                                                          "Idle"},
                                           TransitionCase{
                                               "IntEqualsWaitsForItsExitTime",
                                               [](Animator& a, auto& w) {
                                                 a.SetInteger("combo", 2);
                                                 a.SetTrigger("attack");
                                                 Frames(w, 1 + 5);  // 0.083 s of 0.3: not half way yet
                                               },
                                               "Swing"},
                                           TransitionCase{"IntEqualsAtItsExitTime",
                                                          [](Animator& a, auto& w) {
                                                            a.SetInteger("combo", 2);
                                                            a.SetTrigger("attack");
                                                            // Ten frames are 0.167 s, just past the exit time of
                                                            // 0.5 x 0.3 = 0.15 s. Swing2 lasts 0.2 s, so it is
                                                            // still playing when the case ends.
                                                            Frames(w, 1 + 10);
                                                          },
                                                          "Swing2"},
                                           TransitionCase{"IntOtherValue",
                                                          [](Animator& a, auto& w) {
                                                            a.SetInteger("combo", 3);
                                                            a.SetTrigger("attack");
                                                            // Twelve frames are 0.2 s: past half way, where
                                                            // combo 2 would have moved on, but short of the
                                                            // unconditional exit at 0.3 s. Only the value 3
                                                            // keeps it in Swing.
                                                            Frames(w, 1 + 12);
                                                          },
                                                          "Swing"},
                                           TransitionCase{"AnyStateFromRun",
                                                          [](Animator& a, auto& w) {
                                                            a.SetFloat("speed", 1);
                                                            Frames(w, 2);
                                                            // Run has no transition to Hurt of its own, so only
                                                            // the any-state entry can lead there.
                                                            a.SetTrigger("hurt");
                                                            Frames(w, 1);
                                                          },
                                                          "Hurt"},
                                           TransitionCase{"AnyStateBeatsTheStatesOwn",
                                                          [](Animator& a, auto& w) {
                                                            a.SetTrigger("attack");
                                                            // Both triggers are ready in the same frame, and
                                                            // Idle could take "attack". The any-state transition
                                                            // has to be considered first for Hurt to win.
                                                            a.SetTrigger("hurt");
                                                            Frames(w, 1);
                                                          },
                                                          "Hurt"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, ATriggerIsUsedUpByTheTransitionThatTakesIt) {
  anim->SetTrigger("attack");
  world.Step(1);
  ASSERT_EQ(anim->currentStateName(), "Swing");
  // 25 frames are 0.42 s, enough to finish the 0.3 s swing and return to Idle. Were the trigger
  // still set there, Idle would swing again and SwingStart would be counted twice.
  world.Step(25);
  EXPECT_EQ(anim->currentStateName(), "Idle");
  world.Step(30);  // no second swing from the same trigger
  EXPECT_EQ(anim->currentStateName(), "Idle");
  EXPECT_EQ(sink->Count("SwingStart"), 1);
}

TEST_F(AnimatorTest, ATriggerNobodyTakesWaitsUntilAStateCanUseIt) {
  anim->SetTrigger("attack");
  world.Step(1);
  anim->SetTrigger("attack");  // Swing has no use for it ...
  // The swing ends after about 18 frames, which leaves a few for Idle to take the waiting trigger.
  // The second swing is then still running, so the state alone could be mistaken for the first
  // one; the count of two tells them apart.
  world.Step(22);
  // ... so it was still set when Idle came back, and started the next swing there.
  EXPECT_EQ(anim->currentStateName(), "Swing");
  EXPECT_EQ(sink->Count("SwingStart"), 2);
}

TEST_F(AnimatorTest, AnAnyStateTransitionDoesNotRestartItsOwnTarget) {
  anim->SetTrigger("hurt");
  world.Step(1);
  ASSERT_EQ(anim->currentStateName(), "Hurt");
  // Hurt lasts 0.2 s, or 12 frames, so the few frames used here cannot reach its exit. A restart
  // would drop the clock to about zero, which is why a growing time proves that there was none.
  world.Step(3);
  float t = anim->stateTime();
  anim->SetTrigger("hurt");
  world.Step(1);
  EXPECT_EQ(anim->currentStateName(), "Hurt");
  EXPECT_GT(anim->stateTime(), t);
}

TEST_F(AnimatorTest, AnExitTimeBelowOneInALoopIsMetOncePerPassAtItsCrossing) {
  // Idle loops over 0.4 s; Blink wants "bored" as the pass crosses its middle (0.2 s).
  world.Step(15);  // 0.25 s: past the middle of the first pass
  // The flag comes after the crossing at 0.2 s, so it has to wait for the next one. An exit time
  // treated as "at least half way" would leave Idle during the next five frames.
  anim->SetBool("bored", true);
  world.Step(5);  // 0.33 s
  EXPECT_EQ(anim->currentStateName(), "Idle");
  // Now 0.13 s into the second pass: wrapping round to the start does not count as a crossing
  // either.
  world.Step(12);  // 0.53 s
  EXPECT_EQ(anim->currentStateName(), "Idle");
  // Blink is entered near 0.6 s and lasts only 0.1 s, so stepping much further would find Idle
  // again.
  world.Step(6);  // 0.63 s: the second pass has crossed its middle (0.6 s)
  EXPECT_EQ(anim->currentStateName(), "Blink");
}

TEST_F(AnimatorTest, PlaybackSpeedScalesTheClock) {
  anim->speed = 2.0f;
  anim->SetTrigger("attack");
  world.Step(1 + 10);  // 10 frames at double speed: 0.33 s of a 0.3 s swing
  EXPECT_EQ(anim->currentStateName(), "Idle");
  // Speed zero freezes the clock where it is. The time is compared with the value read before, so
  // it need not be zero.
  anim->speed = 0.0f;
  float t = anim->stateTime();
  world.Step(10);
  EXPECT_FLOAT_EQ(anim->stateTime(), t);
}

// ---- events ----

TEST_F(AnimatorTest, EventsCallTheNamedMethodAtTheirTime) {
  anim->SetTrigger("attack");
  world.Step(1);
  // Thirty frames play the whole swing and some of Idle after it. SwingEnd sits at 0.3 s, exactly
  // where the exit to Idle is due, so it has to be delivered before the state is left.
  world.Step(30);
  ASSERT_EQ(sink->Count("SwingStart"), 1);
  ASSERT_EQ(sink->Count("Hit"), 1);
  ASSERT_EQ(sink->Count("SwingEnd"), 1);
  // Events go out after the clock has moved, so Hit, set at 0.1 s, may read anything from 0.1 up
  // to one frame later, about 0.117. The extra 1e-4 allows for float rounding.
  for (const EventCall& c : sink->calls) {
    if (c.method == "Hit") {
      EXPECT_EQ(c.arg, 7);
      EXPECT_GE(c.stateTime, 0.1f);
      EXPECT_LT(c.stateTime, 0.1f + 1.0f / 60.0f + 1e-4f);
    }
    if (c.method == "SwingStart") {
      EXPECT_LT(c.stateTime, 1.0f / 60.0f + 1e-4f);
    }
  }
}

TEST_F(AnimatorTest, ALoopFiresItsEventOncePerPass) {
  // Five passes, with events at 0.2, 0.6, 1.0, 1.4 and 1.8 s. The next is due at 2.2 s, so
  // rounding at the end of the run cannot change the count.
  world.Step(120);  // 2 s of a 0.4 s loop with an event at 0.2 s
  EXPECT_EQ(sink->Count("Step"), 5);
}

TEST_F(AnimatorTest, ALongFrameStillFiresEveryEventItSkipsOver) {
  anim->SetTrigger("attack");
  world.Step(1);
  // Goes from 0 to beyond the clip's end in one call, so Hit and SwingEnd both lie inside a single
  // span.
  anim->Advance(0.35f);  // one step over the whole swing
  EXPECT_EQ(sink->Count("SwingStart"), 1);
  EXPECT_EQ(sink->Count("Hit"), 1);
  EXPECT_EQ(sink->Count("SwingEnd"), 1);
  anim->Advance(0.1f);
  EXPECT_EQ(sink->Count("Hit"), 1);
}

TEST_F(AnimatorTest, AFrameSpanningSeveralPassesFiresOncePerPass) {
  anim->Advance(0.9f);  // 0 .. 0.9 s of a 0.4 s loop: its event comes at 0.2 and 0.6
  EXPECT_EQ(sink->Count("Step"), 2);
  anim->Advance(0.2f);  // to 1.1 s: the third pass's, at 1.0
  EXPECT_EQ(sink->Count("Step"), 3);
}

TEST_F(AnimatorTest, AHeldClipDoesNotFireItsEventsAgain) {
  // Swing loses both its ways out, and as it does not loop, it can only stay on its last frame.
  // The Animator holds this same controller object, so the edit reaches it; it is made before the
  // swing starts.
  controller->transitions.erase(
      std::remove_if(controller->transitions.begin(), controller->transitions.end(),
                     [&](auto& t) { return t.from == controller->FindState("Swing"); }),
      controller->transitions.end());
  anim->SetTrigger("attack");
  // One second is more than three times the clip's length, so a clock that wrapped or a span that
  // was scanned again would show up as extra events.
  world.Step(60);
  EXPECT_EQ(anim->currentStateName(), "Swing");  // held on its last frame
  EXPECT_EQ(anim->currentFrameName(), "swing_2");
  EXPECT_EQ(sink->Count("Hit"), 1);
  EXPECT_EQ(sink->Count("SwingEnd"), 1);
}

TEST_F(AnimatorTest, AnEventThatDeactivatesItsObjectEndsTheFrameCleanly) {
  sink->onHit = [](EventSink& s) { s.object().SetActive(false); };
  anim->SetTrigger("attack");
  world.Step(1);
  // The span covers both Hit at 0.1 s and SwingEnd at 0.3 s. Hit's handler switches the hero off
  // half way through, and what is left of the span must be dropped.
  anim->Advance(0.35f);
  EXPECT_EQ(sink->Count("Hit"), 1);
  EXPECT_EQ(sink->Count("SwingEnd"), 0);  // the object went away before it
  world.Step(5);
  EXPECT_EQ(sink->Count("SwingEnd"), 0);
}

TEST_F(AnimatorTest, AnEventThatDestroysItsObjectIsSafe) {
  // Destroy is called from inside the Animator's own event delivery, on the object that carries
  // it. Afterwards the test asks the scene by name only, since hero, sink and anim may no longer
  // be valid.
  sink->onHit = [](EventSink& s) { Destroy(s.object()); };
  anim->SetTrigger("attack");
  world.Step(30);
  EXPECT_EQ(FindByName("hero"), nullptr);
}

// ---- pose, enable, activation ----

TEST_F(AnimatorTest, FramesFollowTheClipsFrameRate) {
  EXPECT_EQ(anim->currentFrameName(), "idle_0");
  // The frame index is time x fps rounded down: 0.117 x 10 gives 1. After 25 frames, 0.417 s wraps
  // at 0.4 to 0.017 and gives 0 again.
  world.Step(7);  // 0.117 s at 10 fps
  EXPECT_EQ(anim->currentFrameName(), "idle_1");
  world.Step(18);  // 0.417 s: the loop is back at its start
  EXPECT_EQ(anim->currentFrameName(), "idle_0");
}

TEST_F(AnimatorTest, TracksMoveTheNamedChild) {
  Transform* sword = hero.transform().Find("Sword");
  anim->SetTrigger("attack");
  // The step that takes the transition leaves the new state's clock at zero, so the 0.1 s that
  // follows is exactly half way between the keys at 0 and 0.2 s: -45 degrees.
  world.Step(1);
  anim->Advance(0.1f);
  // DeltaAngle gives the signed turn from zero, so an angle reported as 315 still compares as -45.
  EXPECT_NEAR(math::DeltaAngle(0.0f, sword->localEulerAngles().z), -45.0f, 0.01f);
  // At 0.25 s the track is past its last key and keeps that key's value.
  anim->Advance(0.15f);
  EXPECT_NEAR(math::DeltaAngle(0.0f, sword->localEulerAngles().z), -90.0f, 0.01f);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPoseAndGoesOnFromThere) {
  anim->SetFloat("speed", 1);
  // One frame enters Run and seven play 0.117 s of it, so both the frame and the time differ from
  // a fresh start and a restart would be noticed.
  world.Step(8);
  ASSERT_EQ(anim->currentStateName(), "Run");
  std::string frame = anim->currentFrameName();
  float t = anim->stateTime();
  anim->SetEnabled(false);
  // Would lead back to Idle if transitions were still checked while disabled; the value is kept
  // and takes effect on the first step after enabling.
  anim->SetFloat("speed", 0);
  world.Step(30);
  EXPECT_EQ(anim->currentStateName(), "Run");
  EXPECT_EQ(anim->currentFrameName(), frame);
  EXPECT_FLOAT_EQ(anim->stateTime(), t);
  anim->SetEnabled(true);
  EXPECT_EQ(anim->currentStateName(), "Run");  // not started over
  world.Step(1);
  EXPECT_EQ(anim->currentStateName(), "Idle");  // and the parameter set meanwhile counts
}

TEST_F(AnimatorTest, AReactivatedObjectStartsInTheDefaultState) {
  anim->SetFloat("speed", 1);
  anim->SetBool("grounded", true);
  world.Step(5);
  ASSERT_EQ(anim->currentStateName(), "Run");
  hero.SetActive(false);
  world.Step(2);
  // The reset happens on activation itself: the checks below run before any further step.
  hero.SetActive(true);
  EXPECT_EQ(anim->currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(anim->stateTime(), 0.0f);
  EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 0.0f);  // parameters are back to their defaults
  // "grounded" is declared true by default, so this shows a return to the declared value and not
  // merely to false.
  EXPECT_TRUE(anim->GetBool("grounded"));
  // Had "speed" kept its 1, these steps would have led to Run again.
  world.Step(3);
  EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, FramesReachTheSpriteRenderer) {
  auto tex = Texture::Solid(4, 4, SDL_Color{255, 0, 0, 255});
  std::vector<std::shared_ptr<Sprite>> run;
  // Gives each run frame its own sprite object, so comparing pointers tells the frames apart. The
  // index is used unchecked, so the clip name has to exist.
  for (auto& f : controller->clips[static_cast<size_t>(controller->FindClip("run"))].frames) {
    f.sprite = Sprite::Create(tex, {0, 0, 4, 4});
    run.push_back(f.sprite);
  }
  auto& sr = hero.Add<SpriteRenderer>();
  anim->SetFloat("speed", 1);
  world.Step(1);
  EXPECT_EQ(sr.sprite, run[0]);
  world.Step(12);  // 0.2 s into Run
  EXPECT_EQ(anim->currentFrameName(), "run_2");
  EXPECT_EQ(sr.sprite, run[2]);
  // The next step reaches 0.217 s, still frame 2, so nothing is written and the null stays.
  sr.sprite = nullptr;  // a frame is written when it changes, not every frame
  world.Step(1);
  EXPECT_EQ(sr.sprite, nullptr);
}

TEST_F(AnimatorTest, AnInterfaceImageTakesTheFramesToo) {
  auto tex = Texture::Solid(4, 4, SDL_Color{0, 255, 0, 255});
  auto& idle = controller->clips[static_cast<size_t>(controller->FindClip("idle"))];
  for (auto& f : idle.frames) f.sprite = Sprite::Create(tex, {0, 0, 4, 4});
  auto& icon = world.Create("icon");
  auto& img = icon.Add<Image>();
  auto& a = icon.Add<Animator>();
  // A second Animator plays the same controller object as the hero; the clips are shared while
  // each Animator keeps its own clock.
  a.controller = controller;
  world.Step(7);
  EXPECT_EQ(img.sprite, idle.frames[1].sprite);
}

// ---- parameters and queries ----

TEST_F(AnimatorTest, ParametersReadBackAndUnknownOnesWarnOnce) {
  anim->SetInteger("combo", 3);
  anim->SetFloat("speed", 0.5f);
  anim->SetBool("bored", true);
  EXPECT_EQ(anim->GetInteger("combo"), 3);
  EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 0.5f);
  EXPECT_TRUE(anim->GetBool("bored"));
  EXPECT_TRUE(anim->HasParameter("attack"));
  EXPECT_FALSE(anim->HasParameter("fly"));
  // Five calls, one log line: an unknown name is reported once, not on every call.
  for (int i = 0; i < 5; ++i) anim->SetBool("fly", true);
  anim->SetFloat("combo", 1.0f);  // wrong type: ignored
  EXPECT_EQ(anim->GetInteger("combo"), 3);
  EXPECT_EQ(world.logs().Count("no parameter \"fly\""), 1);
  // The text must match the log message letter for letter, including "a int".
  EXPECT_EQ(world.logs().Count("\"combo\" is a int"), 1);
}

TEST_F(AnimatorTest, ClipLengthsByName) {
  // Length is the frame count divided by fps: 3 / 10 and 4 / 10. An unknown clip or a null
  // controller gives 0.
  EXPECT_FLOAT_EQ(anim->ClipLength("swing"), 0.3f);
  EXPECT_FLOAT_EQ(anim->ClipLength("idle"), 0.4f);
  EXPECT_FLOAT_EQ(anim->ClipLength("missing"), 0.0f);
  anim->controller = nullptr;
  EXPECT_FLOAT_EQ(anim->ClipLength("swing"), 0.0f);
}

TEST_F(AnimatorTest, WithoutAControllerNothingHappensAndNothingBreaks) {
  auto& o = world.Create("plain");
  auto& a = o.Add<Animator>();
  // Setting a parameter without a controller has to be harmless, and three steps may log the
  // complaint only once. The fixture's hero has a controller and adds nothing to that count.
  a.SetTrigger("x");
  world.Step(3);
  EXPECT_EQ(a.currentStateName(), "");
  EXPECT_FALSE(a.isInitialized());
  EXPECT_EQ(world.logs().Count("has no controller"), 1);
}

TEST_F(AnimatorTest, ScaledGameTimeStopsItAndRealTimeDoesNot) {
  Time::SetTimeScale(0.0f);
  world.Step(10);
  EXPECT_FLOAT_EQ(anim->stateTime(), 0.0f);
  anim->useRealTime = true;
  world.Step(10);
  EXPECT_NEAR(anim->stateTime(), 10.0f / 60.0f, 1e-4);
  // The time scale is global and would carry over into later tests. The checks above are EXPECTs,
  // which do not leave the function on failure, so this line is still reached.
  Time::SetTimeScale(1.0f);
}

}  // namespace
