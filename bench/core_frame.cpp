// Frame dispatch, routines and delayed calls of the engine core.
#include <benchmark/benchmark.h>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

class Spin : public Component {
 public:
  float angle = 0;
  void OnFrame() override { angle += Time::deltaTime(); }
};

void BM_FrameLoop10kObjects(benchmark::State& state) {
  engine::testing::World w;
  for (int i = 0; i < 10000; ++i) w.Create("o").Add<Spin>();
  w.Step();
  for (auto _ : state) Runtime::Get().Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameLoop10kObjects)->Unit(benchmark::kMicrosecond);

class Host : public Component {
 public:
  int n = 0;
  // The first increment comes before the wait, the second when a frame resumes the routine.
  // BM_RoutineStart runs no frames, so its routines never reach the second.
  Routine Body() {
    ++n;
    co_await NextFrame();
    ++n;
  }
};

void BM_RoutineStart(benchmark::State& state) {
  engine::testing::World w;
  auto& h = w.Create().Add<Host>();
  std::vector<RoutineHandle> started;
  // Room for a full batch is taken up front, and clear() keeps it, so push_back does not
  // reallocate inside the timed part.
  started.reserve(1 << 16);
  for (auto _ : state) {
    started.push_back(h.StartRoutine(h.Body()));
    // Started routines pile up because no frame finishes them. At 65,536 they are dropped with the
    // clock paused, which bounds memory without charging the cleanup to the start cost.
    if (started.size() == (1 << 16)) {
      state.PauseTiming();
      h.StopAllRoutines();
      started.clear();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_RoutineStart)->Unit(benchmark::kNanosecond);

// Resuming: a frame where 1000 routines each resume once (divide by 1000 for one resume).
void BM_RoutineResume1000(benchmark::State& state) {
  engine::testing::World w;
  auto& h = w.Create().Add<Host>();
  struct Looper : Component {
    Routine Loop() {
      for (;;) co_await NextFrame();
    }
  };
  auto& l = w.Create().Add<Looper>();
  for (int i = 0; i < 1000; ++i) l.StartRoutine(l.Loop());
  (void)h;
  // Driving the scheduler directly leaves out the rest of Runtime::Frame; EndFrame closes the
  // frame before the next resume.
  for (auto _ : state) RoutineScheduler::Get().ResumeFrame(), Time::EndFrame();
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RoutineResume1000)->Unit(benchmark::kMicrosecond);

}  // namespace
