// Queries and the box mover on a level of about 2,000 merged tile rectangles.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TilemapCollider.h"
#include "engine/testing/World.h"
#include "player/Controller2D.h"

using namespace engine;

namespace {

constexpr int kGround = 8;
// The odd height matters: platforms fill rows 0, 2 and so on up to 38, row 39 stays empty and row
// 40 is the floor. With an even height the last platform row would touch the floor.
constexpr int kWidth = 400, kHeight = 41;

// Even rows from the top hold 100 platforms of three tiles each (2,000 rectangles, none of
// which can merge with another); the bottom row is one long floor.
std::shared_ptr<TileLayer> Level() {
  auto l = std::make_shared<TileLayer>();
  l->name = "Ground";
  l->width = kWidth;
  l->height = kHeight;
  l->tiles = {TileInfo{TileShape::Solid}};
  l->cells.assign(static_cast<size_t>(kWidth) * kHeight, 0);
  // Columns 0 to 2 of each four are filled and column 3 is a gap, so a row of 400 gives 100
  // platforms, and there are 20 such rows.
  for (int y = 0; y < kHeight - 1; y += 2)
    for (int x = 0; x < kWidth; ++x)
      if (x % 4 != 3) l->cells[static_cast<size_t>(y) * kWidth + x] = 1;
  for (int x = 0; x < kWidth; ++x) l->cells[static_cast<size_t>(kHeight - 1) * kWidth + x] = 1;
  return l;
}

struct LevelWorld {
  engine::testing::World world;
  TilemapCollider* tiles = nullptr;
  LevelWorld() {
    SceneObject& g = world.Create("Level");
    g.SetLayer(kGround);
    tiles = &g.Add<TilemapCollider>();
    tiles->SetTileLayer(Level());
  }
  game::Controller2D& Walker(float x) {
    SceneObject& o = world.Create("Walker");
    o.transform().SetPosition({x, 1.45f, 0});  // standing on the floor (top at y 1)
    o.Add<BoxCollider>().SetSize({0.8f, 0.8f});
    auto& c = o.Add<game::Controller2D>();
    c.collisionMask = LayerMask::Of(kGround);
    return c;
  }
};

// One walking step: gravity, a turn at walls, the Move and the landing bookkeeping.
struct Gait {
  vec3 velocity{5.0f, 0.0f, 0.0f};
  void Step(game::Controller2D& c) {
    constexpr float dt = 1.0f / 60.0f;
    velocity.y -= 30.0f * dt;
    c.Move(velocity * dt, false);
    // Gravity takes 0.5 off the speed each step. Clearing it on contact stops it building up while
    // the walker stands, and the next step's 0.5 presses down again to find the floor.
    if (c.collisions.below || c.collisions.above) velocity.y = 0.0f;
    if (c.collisions.left || c.collisions.right) velocity.x = -velocity.x;
    float x = c.transform().position().x;
    // The sign test keeps a walker past the limit from flipping back: at x 398.5 a velocity of 5
    // becomes -5, and the next step, still beyond 398, leaves it alone.
    if ((x > kWidth - 2 && velocity.x > 0) || (x < 2 && velocity.x < 0)) velocity.x = -velocity.x;
  }
};

void BM_Controller2DMove(benchmark::State& state) {
  LevelWorld lw;
  auto& c = lw.Walker(50.0f);
  lw.world.Step();
  Gait g;
  for (auto _ : state) g.Step(c);
  state.counters["rects"] = static_cast<double>(lw.tiles->solidRects().size());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Controller2DMove)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_500WalkingBodiesOneFrame(benchmark::State& state) {
  LevelWorld lw;
  std::vector<game::Controller2D*> bodies;
  // Starts run from 2 to about 396.2, inside the turning limits. At 0.79 apart the 0.8 wide boxes
  // overlap slightly, but the walkers' mask holds only the ground layer, so they do not block each
  // other.
  for (int i = 0; i < 500; ++i) bodies.push_back(&lw.Walker(2.0f + i * 0.79f));
  lw.world.Step();
  std::vector<Gait> gaits(bodies.size());
  for (auto _ : state)
    for (size_t i = 0; i < bodies.size(); ++i) gaits[i].Step(*bodies[i]);
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_500WalkingBodiesOneFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RaycastAllOneUnit(benchmark::State& state) {
  LevelWorld lw;
  // A fixed seed repeats the same rays each run, and drawing them here keeps the generator out of
  // the timing. The loop wraps its index with 1023, so the count must stay a power of two, one
  // above that mask.
  Random::Seed(7);
  std::vector<vec2> origins;
  for (int i = 0; i < 1024; ++i)
    origins.push_back({Random::Range(1.0f, kWidth - 1.0f), Random::Range(1.0f, kHeight - 1.0f)});
  std::vector<RaycastHit> hits;
  size_t i = 0, total = 0;
  for (auto _ : state) {
    total += Physics::RaycastAll(origins[i++ & 1023], {0, -1}, 1.0f, LayerMask::Of(kGround), hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hitsPerRay"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAllOneUnit)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RaycastFirstLong(benchmark::State& state) {
  LevelWorld lw;
  Random::Seed(7);
  std::vector<vec2> origins;
  // Rays start one unit above the level. At x 5.5 one stops on the top row; at x 7.5 it drops
  // through the aligned gaps to the floor, so short and long casts are mixed.
  for (int i = 0; i < 1024; ++i) origins.push_back({Random::Range(1.0f, kWidth - 1.0f), kHeight + 1.0f});
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Physics::Raycast(origins[i++ & 1023], {0, -1}, 100.0f));
}
BENCHMARK(BM_RaycastFirstLong)->Unit(benchmark::kNanosecond);

void BM_OverlapBox(benchmark::State& state) {
  LevelWorld lw;
  std::vector<Collider*> out;
  float x = 0;
  for (auto _ : state) {
    // Steps of 1.3 do not match the four-tile pattern, so the box meets platforms and gaps at
    // changing offsets; past 396 it starts again at 0.
    x = x > kWidth - 4 ? 0.0f : x + 1.3f;
    benchmark::DoNotOptimize(Physics::OverlapBoxAll({x, 20.0f}, {2, 2}, 0, LayerMask::Everything(), out));
  }
}
BENCHMARK(BM_OverlapBox)->Unit(benchmark::kNanosecond);

void BM_CircleCast(benchmark::State& state) {
  LevelWorld lw;
  float x = 0;
  for (auto _ : state) {
    x = x > kWidth - 4 ? 0.0f : x + 1.3f;
    // Height 39.5 is the middle of the empty row under the top platforms, so the circle starts
    // clear of tiles.
    benchmark::DoNotOptimize(Physics::CircleCast({x, 39.5f}, 0.25f, {1, -1}, 5.0f));
  }
}
BENCHMARK(BM_CircleCast)->Unit(benchmark::kNanosecond);

}  // namespace
