// Settings store: a committed write to the file, and a read from memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"

namespace {

// Owns a fresh directory for one benchmark run. Declare it before the store that uses it: locals
// are destroyed in reverse order, so the store goes first and the folder is removed last.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    char tmpl[] = "/tmp/sb-bench-store-XXXXXX";
    // mkdtemp overwrites the six X's in place, so the template has to be a writable array and not
    // a pointer to a literal.
    path = mkdtemp(tmpl);
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(path, ec);
  }
};

void BM_StoreWriteInt(benchmark::State& state) {
  TempFolder dir;
  engine::SettingsStore store;
  if (!store.Open(dir.path)) {
    state.SkipWithError("store could not be opened");
    return;
  }
  // A realistic store: the game keeps a few dozen keys.
  for (int i = 0; i < 60; ++i) store.SetInt("AteScroll" + std::to_string(i) + "1", 1);
  // Counts up across iterations, so each write carries a value that differs from the stored one.
  int coins = 0;
  for (auto _ : state) {
    if (!store.SetInt("Coins", ++coins)) state.SkipWithError("write failed");
  }
}
// Rates are taken from wall-clock time, because time spent waiting on the file is not CPU time.
BENCHMARK(BM_StoreWriteInt)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

void BM_StoreWriteFloat(benchmark::State& state) {
  TempFolder dir;
  engine::SettingsStore store;
  if (!store.Open(dir.path)) {
    state.SkipWithError("store could not be opened");
    return;
  }
  // A step of 0.25 is exact in binary, so the values run 0.25, 0.5, 0.75 without rounding.
  float power = 0.0f;
  for (auto _ : state) store.SetFloat("swordUpgradeItemPower", power += 0.25f);
}
BENCHMARK(BM_StoreWriteFloat)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

void BM_StoreCachedRead(benchmark::State& state) {
  TempFolder dir;
  engine::SettingsStore store;
  store.Open(dir.path);
  for (int i = 0; i < 60; ++i) store.SetInt("AteScroll" + std::to_string(i) + "1", 1);
  store.SetInt("Bullets", 5);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("Bullets", 3));
}
BENCHMARK(BM_StoreCachedRead)->Repetitions(5)->ReportAggregatesOnly(true);

// The composed keys are built per read ("AteScroll" + level + scroll), so measure that too.
void BM_StoreComposedKeyRead(benchmark::State& state) {
  engine::SettingsStore store;
  store.OpenInMemory();
  for (int i = 0; i < 60; ++i) store.SetInt("AteScroll" + std::to_string(i) + "1", 1);
  int level = 0;
  for (auto _ : state) {
    // Cycles through the 60 keys stored above: "AteScroll01" to "AteScroll591", then back to the
    // first. The string is built inside the timed loop on purpose.
    std::string key = "AteScroll" + std::to_string(level++ % 60) + "1";
    benchmark::DoNotOptimize(store.GetInt(key));
  }
}
BENCHMARK(BM_StoreComposedKeyRead)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
