// Darts in flight: 200 straight shots each sweeping its path every frame across a field of
// enemies and ground, as in a busy boss fight.
#include <benchmark/benchmark.h>

#include "core/SpawnSystemHelper.h"
#include "enemies/SimpleProjectile.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/ProjectSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/testing/World.h"
#include "player/Projectile.h"

using namespace engine;

namespace {

void BM_ProjectilesInFlight(benchmark::State& state) {
  engine::testing::World w;
  ProjectSettings::Get().Load();
  ProjectSettings::Get().Apply();
  Physics::ResetSettings();
  Types::Register<game::Projectile>("Projectile");
  Types::Register<game::SimpleProjectile, game::Projectile>("SimpleProjectile");
  const int enemy = Layers::Index("Enemy"), ground = Layers::Index("Ground");
  // Ground tiles and enemies well above the darts' lanes, so nothing ends a flight.
  for (int i = 0; i < 400; ++i) {
    auto& o = w.Create("tile");
    o.SetLayer(ground);
    o.transform().SetPosition({static_cast<float>(i), -2.0f, 0.0f});
    o.Add<BoxCollider>().SetSize({1.0f, 1.0f});
  }
  for (int i = 0; i < 100; ++i) {
    auto& o = w.Create("enemy");
    o.SetLayer(enemy);
    o.transform().SetPosition({static_cast<float>(i * 4), 30.0f, 0.0f});
    o.Add<BoxCollider>().SetSize({0.6f, 1.0f});
  }
  auto& t = w.runtime().CreateTemplate("Dart");
  auto& p = t.Add<game::SimpleProjectile>();
  // The sweep has to look for both layers, though the flights meet neither.
  p.LayerCollision = LayerMask::Of(enemy) | LayerMask::Of(ground);
  // Long enough that no dart expires during the run, so the number in flight stays at n.
  p.timeToLive = 1e9f;
  auto& pool = w.Create("Pool").Add<game::SpawnSystemHelper>();
  const int n = static_cast<int>(state.range(0));
  // The entry is added before the world steps, and asks for n copies, one for each GetNextObject
  // call below.
  pool.spawns.push_back({&t, n});
  w.Step();
  for (int i = 0; i < n; ++i) {
    SceneObject* d = pool.GetNextObject(t, false);
    // Rows of 20, half a unit apart: with 200 darts the last is at (19, 4.5). The lanes thus stay
    // between the tile tops at -1.5 and the enemies' lower edges at 29.5.
    d->transform().SetPosition({static_cast<float>(i % 20), static_cast<float>(i / 20) * 0.5f, 0.0f});
    d->Get<game::SimpleProjectile>()->Initialize(nullptr, {1.0f, 0.0f}, {0, 0}, false, false, 30, 0.5f);
    // Activation comes last, so a dart has its place and launch values before its first active
    // frame.
    d->SetActive(true);
  }
  for (auto _ : state) Runtime::Get().Frame(1.0f / 60.0f);
  // Counted per dart, so the rate can be compared between different values of n.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ProjectilesInFlight)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
