/*
 * Covers the ways in which code runs later or on other objects: coroutine routines, delayed calls
 * by method name, messages, broadcasts and events. A routine runs inside StartRoutine up to its
 * first wait; after that the World's steps resume it when its condition is met. Routines end when
 * their object is deactivated, whereas delayed calls go on until they are cancelled or the object
 * is destroyed. The later tests check that destroying, deactivating or unsubscribing from within a
 * callback is respected by the loop that is running it.
 */
#include <gtest/gtest.h>

#include "engine/core/CallScheduler.h"
#include "engine/core/Event.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

// Offers one routine for each kind of wait. The fields show how far a routine got: steps counts
// resumptions in most of them, and finished is set on the last line, so it stays false if the
// routine was ended early.
class Host : public Component {
 public:
  bool flag = false;
  int steps = 0;
  bool finished = false;
  RoutineHandle handle;

  Routine SetsFlagFirst() {
    flag = true;
    co_await WaitSeconds(1.0f);
    ++steps;
    finished = true;
  }
  Routine GameWait(float s) {
    co_await WaitSeconds(s);
    finished = true;
  }
  Routine RealWait(float s) {
    co_await WaitRealSeconds(s);
    finished = true;
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame();
      ++steps;
    }
    finished = true;
  }
  Routine StopsItself() {
    ++steps;
    // Stops the routine that is executing. The call returns into its body, which runs on to the
    // next co_await, so its state must outlive this call.
    StopAllRoutines();
    co_await NextFrame();  // never resumes
    ++steps;
  }
  Routine Inner() {
    co_await NextFrame();
    ++steps;
  }
  Routine Outer() {
    co_await Inner();
    co_await Inner();
    finished = true;
  }
  // The predicate is taken by value and so lives in the coroutine, but what it captures by
  // reference must outlive the wait.
  Routine Until(std::function<bool()> p) {
    co_await WaitUntil(std::move(p));
    finished = true;
  }
  Routine Physics() {
    co_await NextPhysicsStep();
    // Stores whether the resumption happened within a physics step, so being resumed at another
    // time fails the test too.
    finished = Time::inPhysicsStep();
  }
  Routine AtEnd() {
    co_await EndOfFrame();
    finished = true;
  }
};

struct Fixture : ::testing::Test {
  engine::testing::World w;
  // Must be declared after w, which creates it.
  Host& host = w.Create("host").Add<Host>();
};

TEST_F(Fixture, StartRunsUpToTheFirstWaitInsideTheCall) {
  host.handle = host.StartRoutine(host.SetsFlagFirst());
  EXPECT_TRUE(host.flag);
  EXPECT_TRUE(host.handle.Running());
  w.StepSeconds(1.1f);
  EXPECT_TRUE(host.finished);
  EXPECT_FALSE(host.handle.Running());
}

TEST_F(Fixture, GameTimeStandsStillAtTimeScaleZeroWhileRealTimeAndFramesGoOn) {
  auto& other = w.Create("o").Add<Host>();
  auto& frames = w.Create("f").Add<Host>();
  host.StartRoutine(host.GameWait(0.5f));
  other.StartRoutine(other.RealWait(0.5f));
  frames.StartRoutine(frames.Frames(3));
  // Set after the three routines have started their waits, so it has to affect waits already under
  // way.
  Time::SetTimeScale(0.0f);
  w.StepSeconds(1.0f);
  EXPECT_FALSE(host.finished);
  EXPECT_TRUE(other.finished);
  EXPECT_TRUE(frames.finished);
  Time::SetTimeScale(1.0f);
  w.StepSeconds(0.6f);
  EXPECT_TRUE(host.finished);
}

TEST_F(Fixture, FrameWaitsResumeOnceAFrame) {
  host.StartRoutine(host.Frames(3));
  EXPECT_EQ(host.steps, 0);
  w.Step();
  EXPECT_EQ(host.steps, 1);
  // The third resumption leaves the loop and sets finished in the same frame, so three waits take
  // exactly three frames.
  w.Step(2);
  EXPECT_TRUE(host.finished);
}

TEST_F(Fixture, DeactivationEndsRoutinesAndReactivationDoesNotResume) {
  host.StartRoutine(host.Frames(5));
  w.Step();
  host.object().SetActive(false);
  // Checked without a step: deactivation removes the routine at once. The 10 steps after
  // reactivation then leave the count at 1.
  EXPECT_EQ(RoutineScheduler::Get().ActiveCount(), 0u);
  host.object().SetActive(true);
  w.Step(10);
  EXPECT_EQ(host.steps, 1);
  EXPECT_FALSE(host.finished);
  // and a routine cannot start on an inactive object
  host.object().SetActive(false);
  EXPECT_FALSE(host.StartRoutine(host.Frames(1)).Running());
}

TEST_F(Fixture, DestructionEndsRoutines) {
  host.StartRoutine(host.Frames(5));
  Destroy(host.object());
  w.Step(3);
  EXPECT_EQ(RoutineScheduler::Get().ActiveCount(), 0u);
}

TEST_F(Fixture, ComponentStoppingItsOwnRoutinesFromInside) {
  auto h = host.StartRoutine(host.StopsItself());
  EXPECT_EQ(host.steps, 1);
  EXPECT_FALSE(h.Running());
  w.Step(3);
  EXPECT_EQ(host.steps, 1);
}

TEST_F(Fixture, StopOneRoutineLeavesOthers) {
  auto a = host.StartRoutine(host.Frames(3));
  auto b = host.StartRoutine(host.GameWait(10));
  host.StopRoutine(b);
  EXPECT_TRUE(a.Running());
  EXPECT_FALSE(b.Running());
  w.Step(3);
  // This can come only from a, as b was stopped and three frames are far short of its 10 s.
  EXPECT_TRUE(host.finished);
}

TEST_F(Fixture, NestedRoutinesRunInSequence) {
  host.StartRoutine(host.Outer());
  w.Step();
  // Outer continues after the first Inner ends and enters the second, which waits for a frame of
  // its own.
  EXPECT_EQ(host.steps, 1);
  EXPECT_FALSE(host.finished);
  w.Step(3);
  EXPECT_EQ(host.steps, 2);
  EXPECT_TRUE(host.finished);
}

TEST_F(Fixture, WaitUntilPhysicsStepAndEndOfFrame) {
  bool go = false;
  host.StartRoutine(host.Until([&] { return go; }));
  w.Step(5);
  EXPECT_FALSE(host.finished);
  go = true;
  w.Step();
  EXPECT_TRUE(host.finished);

  // New hosts are used for the remaining waits because finished is already true on the first one.
  auto& p = w.Create().Add<Host>();
  p.StartRoutine(p.Physics());
  w.Step(3);  // 3 frames of 1/60 s hold at least two 0.02 s steps
  EXPECT_TRUE(p.finished);

  auto& e = w.Create().Add<Host>();
  e.StartRoutine(e.AtEnd());
  EXPECT_FALSE(e.finished);
  w.Step();
  EXPECT_TRUE(e.finished);
}

// ---- delayed calls ----

class Caller : public Component {
 public:
  int hits = 0;
  int ticks = 0;
  void Hit() { ++hits; }
  void Tick() { ++ticks; }
  void Add(int n) { hits += n; }
  // Delayed calls and messages find a method by the names listed here; one that is not listed
  // cannot be reached by name.
  static void DeclareMethods(Methods<Caller>& m) {
    m("Hit", &Caller::Hit);
    m("Tick", &Caller::Tick);
    m("Add", &Caller::Add);
  }
};

TEST(DelayedCalls, DelayZeroRunsOnTheNextFrameNotInsideTheCall) {
  engine::testing::World w;
  auto& c = w.Create().Add<Caller>();
  c.CallLater("Hit", 0.0f);
  EXPECT_EQ(c.hits, 0);
  EXPECT_TRUE(c.IsCallPending("Hit"));
  w.Step();
  EXPECT_EQ(c.hits, 1);
  // Without a name this asks whether a call to some method is still waiting on the component.
  EXPECT_FALSE(c.IsCallPending());
}

TEST(DelayedCalls, CancelByNameAndAll) {
  engine::testing::World w;
  auto& c = w.Create().Add<Caller>();
  c.CallLater("Hit", 0.1f);
  c.CallLater("Tick", 0.1f);
  c.CancelCalls("Hit");
  EXPECT_FALSE(c.IsCallPending("Hit"));
  EXPECT_TRUE(c.IsCallPending("Tick"));
  w.StepSeconds(0.2f);
  EXPECT_EQ(c.hits, 0);
  EXPECT_EQ(c.ticks, 1);
  c.CallRepeating("Tick", 0.0f, 0.1f);
  c.CallLater("Hit", 1.0f);
  // Cancels both calls before a frame has run. Without it the 1.5 s below would raise both
  // counters.
  c.CancelCalls();
  w.StepSeconds(1.5f);
  EXPECT_EQ(c.ticks, 1);
  EXPECT_EQ(c.hits, 0);
}

TEST(DelayedCalls, RepeatingCallsKeepTheirPeriodAndSurviveDeactivation) {
  engine::testing::World w;
  auto& c = w.Create().Add<Caller>();
  c.CallRepeating("Tick", 0.5f, 0.25f);
  w.StepSeconds(0.45f);
  EXPECT_EQ(c.ticks, 0);
  w.StepSeconds(0.55f);  // t = 1.0: at 0.5, 0.75, 1.0
  EXPECT_EQ(c.ticks, 3);
  c.object().SetActive(false);
  // The object is inactive, yet the calls due at 1.25 and 1.5 s still run, taking the count from 3
  // to 5.
  w.StepSeconds(0.5f);
  EXPECT_EQ(c.ticks, 5);
  Destroy(c.object());
  w.StepSeconds(1.0f);
  EXPECT_EQ(CallScheduler::Get().Count(), 0u);
}

TEST(DelayedCalls, UnknownMethodIsReportedAndNothingRuns) {
  engine::testing::World w;
  auto& c = w.Create().Add<Caller>();
  c.CallLater("Nope", 0.0f);
  // Read before a step is taken, so the unknown name is reported by CallLater itself and not when
  // the call would be due.
  EXPECT_TRUE(w.logs().Contains("Nope"));
  EXPECT_FALSE(c.IsCallPending());
}

TEST(Messages, SendNamedReachesEveryDeclaringComponentWithItsArgument) {
  engine::testing::World w;
  auto& o = w.Create();
  auto& a = o.Add<Caller>();
  auto& b = o.Add<Caller>();
  o.Add<Component>();  // declares nothing: not an error
  SendNamed(o, "Add", Value(4));
  SendNamed(o, "Missing");
  EXPECT_EQ(a.hits, 4);
  EXPECT_EQ(b.hits, 4);
}

// ---- refs and broadcast ----

struct IListen {
  virtual ~IListen() = default;
  virtual void Ping() = 0;
};

class Listener : public Component, public IListen {
 public:
  int pings = 0;
  std::function<void()> onPing;
  void Ping() override {
    ++pings;
    if (onPing) onPing();
  }
};

TEST(Broadcast, SkipsListenersDestroyedEarlierInTheSameBroadcastAndReachesNewOnes) {
  engine::testing::World w;
  auto& a = w.Create("a").Add<Listener>();
  auto& b = w.Create("b").Add<Listener>();
  auto& off = w.Create("off").Add<Listener>();
  off.SetEnabled(false);  // disabled components still hear broadcasts
  // Relies on a being reached before b. The object of b still exists until the end of the frame,
  // so the broadcast has to skip it because it is marked; this also keeps b.pings readable below.
  a.onPing = [&] { Destroy(b.object()); };
  Broadcast<IListen>([](IListen& l) { l.Ping(); });
  EXPECT_EQ(a.pings, 1);
  EXPECT_EQ(b.pings, 0);
  EXPECT_EQ(off.pings, 1);
  w.Step();
  auto& c = w.Create("c").Add<Listener>();
  // The handler refers to b, which the step above removed, so it must be cleared before a is
  // pinged again.
  a.onPing = nullptr;
  Broadcast<IListen>([](IListen& l) { l.Ping(); });
  EXPECT_EQ(c.pings, 1);
  EXPECT_EQ(a.pings, 2);
}

// Unlike a disabled component, one on an inactive object is skipped, even when the object was
// switched off after the broadcast had begun.
TEST(Broadcast, SkipsObjectsDeactivatedDuringIt) {
  engine::testing::World w;
  auto& a = w.Create("a").Add<Listener>();
  auto& b = w.Create("b").Add<Listener>();
  a.onPing = [&] { b.object().SetActive(false); };
  Broadcast<IListen>([](IListen& l) { l.Ping(); });
  EXPECT_EQ(b.pings, 0);
}

TEST(Refs, ReadNullAfterEndOfFrameDestructionEvenWhenTheSlotIsReused) {
  engine::testing::World w;
  auto& o = w.Create("x");
  Ref<SceneObject> r(o);
  Ref<Listener> rl(o.Add<Listener>());
  Destroy(o);
  w.Step();
  EXPECT_FALSE(r);
  EXPECT_FALSE(rl);
  EXPECT_TRUE(r.IsGone());
  for (int i = 0; i < 10; ++i) w.Create("y");  // reuse the freed slots
  // The Ref must not pick up a new object that took over the old slot.
  EXPECT_EQ(r.get(), nullptr);
}

TEST(Events, HandlersMayUnsubscribeThemselvesDuringRaise) {
  Event<int> e;
  int sum = 0;
  // Declared ahead of Subscribe because the handler captures it by reference and needs the id that
  // is assigned after the call returns.
  Event<int>::Id self = 0;
  self = e.Subscribe([&](int v) {
    sum += v;
    e.Unsubscribe(self);
  });
  auto second = e.Subscribe([&](int v) { sum += 10 * v; });
  // The first raise adds 1 and 10, as removing the first handler must not make the loop skip the
  // second. The next raise adds 10 more, which gives 21.
  e.Raise(1);
  e.Raise(1);
  EXPECT_EQ(sum, 21);
  e.Unsubscribe(second);
  e.Raise(1);
  EXPECT_EQ(sum, 21);
}

}  // namespace
