// What the online services add to a frame: delivering the HTTP client's finished requests, and
// laying a fetched tuning document over the one in force.
#include <benchmark/benchmark.h>

#include "core/RemoteConfigManager.h"
#include "engine/services/HttpClient.h"
#include "engine/testing/World.h"

namespace {

// A frame start with nothing finished: the cost every frame pays.
void BM_HttpDeliverIdle(benchmark::State& state) {
  engine::HttpClient client;
  for (auto _ : state) benchmark::DoNotOptimize(client.Deliver());
}
BENCHMARK(BM_HttpDeliverIdle);

// A frame start that hands over one finished result.
void BM_HttpDeliverOne(benchmark::State& state) {
  engine::HttpClient client;
  int delivered = 0;
  for (auto _ : state) {
    client.Post([&] { ++delivered; });
    benchmark::DoNotOptimize(client.Deliver());
  }
  benchmark::DoNotOptimize(delivered);
}
BENCHMARK(BM_HttpDeliverOne);

// The whole shipped document laid over the one in force, with its list checks.
void BM_ApplyShippedDocument(benchmark::State& state) {
  engine::testing::World world;
  auto& manager = world.Create("RemoteConfig").Add<game::RemoteConfigManager>();
  std::string doc = game::RemoteConfigManager::BuiltIn().ToJson().dump();
  for (auto _ : state) benchmark::DoNotOptimize(manager.ApplyDocumentText(doc, "bench"));
}
BENCHMARK(BM_ApplyShippedDocument);

}  // namespace
