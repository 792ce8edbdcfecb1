// Input timelines: loading a long one whose entries are out of frame order (as a merged or
// hand-edited file may be) from its file, parse included.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"

namespace {

// `n` entries over n / 2 frames, shuffled, so most frames have two entries to merge.
std::string WriteTimeline(int n) {
  engine::Json frames = engine::Json::array();
  const char* keys[] = {"Space", "LeftArrow", "RightArrow", "J", "K"};
  for (int i = 0; i < n; ++i) {
    engine::Json e = {{"frame", i / 2}};
    e[i % 2 == 0 ? "down" : "up"] = {keys[i % 5]};
    frames.push_back(std::move(e));
  }
  std::mt19937 rng(7);
  std::shuffle(frames.begin(), frames.end(), rng);
  std::string path = (std::filesystem::temp_directory_path() /
                      ("sb-bench-timeline-" + std::to_string(getpid()) + "-" + std::to_string(n) + ".json"))
                         .string();
  std::ofstream(path) << engine::Json{{"seed", 1}, {"frames", frames}}.dump();
  return path;
}

void BM_LoadShuffledTimeline(benchmark::State& state) {
  engine::log::SetConsoleLevel(engine::log::Level::Error);
  const int n = static_cast<int>(state.range(0));
  const std::string path = WriteTimeline(n);
  for (auto _ : state) {
    auto script = engine::InputScript::Load(path);
    if (!script || script->frames.size() != static_cast<size_t>(n / 2))
      state.SkipWithError("timeline not loaded");
    benchmark::DoNotOptimize(script);
  }
  state.SetItemsProcessed(state.iterations() * n);
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadShuffledTimeline)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
