// Animators advancing each frame, and positional sounds followed each frame.
#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

// Heroes running, each on its own sprite renderer, with the speed set every frame as the game does.
void BM_HeroAnimators(benchmark::State& state) {
  engine::testing::World w;
  auto controller = AnimatorController::Load("anim/hero1.controller.json");
  std::vector<Animator*> animators;
  for (int i = 0; i < state.range(0); ++i) {
    auto& o = w.Create("hero");
    o.Add<SpriteRenderer>();
    auto& a = o.Add<Animator>();
    a.controller = controller;
    animators.push_back(&a);
  }
  // This step runs before the timed loop, so first-frame work of the new components stays out of
  // the result.
  w.Step();
  int frame = 0;
  for (auto _ : state) {
    // Integer division holds a speed for 30 frames, half a second at this step: frames 0 to 29
    // give 0, 30 to 59 give 5, 60 to 89 give 0 again.
    float speed = (frame++ / 30) % 2 ? 5.0f : 0.0f;  // run and stop twice a second
    for (Animator* a : animators) a->SetFloat("speed", speed);
    Runtime::Get().Frame(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HeroAnimators)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_PositionalLoops(benchmark::State& state) {
  engine::testing::World w;
  Audio::Get().UseRecording();
  auto clip = AudioClip::Silence("hum", 1.0f);
  for (int i = 0; i < state.range(0); ++i) {
    auto& o = w.Create("speaker");
    // Rows of 40, one unit apart: speaker 63 stands at (23, 1) and speaker 255 at (15, 6).
    o.transform().SetPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0});
    auto& s = o.Add<AudioSource>();
    s.clip = clip;
    // Looping keeps the sources sounding however many frames the benchmark runs.
    s.loop = true;
    s.positional = true;
    s.Play();
  }
  float x = 0;
  for (auto _ : state) {
    // The listener shifts by 0.01 before each frame, so its distances to the speakers keep
    // changing.
    Audio::Get().SetListenerPosition({x += 0.01f, 0, -10});
    Runtime::Get().Frame(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PositionalLoops)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
