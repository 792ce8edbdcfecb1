// A frame of a level with the hero and a crowd of smart walkers patrolling a long floor: their
// probes, turns, smoothing, moves, animators and health bars. Without walkers the same frame is
// the hero alone, so the difference is what the walkers cost. A second frame holds the small kinds.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/GameStart.h"
#include "core/DefaultValueKeyboard.h"
#include "core/GameManager.h"
#include "core/SpawnSystemHelper.h"
#include "enemies/SmartEnemyGrounded.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/testing/World.h"
#include "player/CameraFollow.h"
#include "player/Player.h"

using namespace engine;

namespace {

// A long floor, the keyboard and the level's camera with its follower, as in every level, on
// in-memory settings and recorded sound.
void BuildFloorAndCamera(testing::World& world) {
  SettingsStore::Instance().OpenInMemory();
  ProjectSettings::Get().Load();
  ProjectSettings::Get().Apply();
  Audio::Get().UseRecording();
  Input::Get().Reset();
  SceneObject& floor = world.Create("Floor");
  floor.SetLayer(Layers::Index("Ground"));
  floor.transform().SetPosition({0.0f, -1.0f, 0.0f});
  floor.Add<BoxCollider>().SetSize({800.0f, 2.0f});
  world.Create("Keys").Add<game::DefaultValueKeyboard>();
  SceneObject& cam = world.Create("Main Camera");
  cam.SetTag("MainCamera");
  cam.Add<Camera>();
  auto& follow = cam.Add<game::CameraFollow>();
  follow.limitLeft = -400.0f;
  follow.limitRight = 400.0f;
}

struct HeroAndManager {
  game::Player* hero;
  game::GameManager* gm;
};

// The hero at the origin, the game manager that knows him, and the pool of hit sparks.
HeroAndManager AddHeroAndGameManager(testing::World& world, SceneObject& heroTemplate, SceneObject* spark) {
  auto* hero = Clone(heroTemplate, vec3(0.0f), quat(1, 0, 0, 0)).Get<game::Player>();
  auto& gm = world.Create("GameManager").Add<game::GameManager>();
  gm.playerLayer = LayerMask::Of(Layers::Index("Player"));
  gm.groundLayer = LayerMask::Of(Layers::Index("Ground"));
  gm.Player = hero;
  auto& pool = world.Create("Pool").Add<game::SpawnSystemHelper>();
  pool.spawns.push_back({spark, 8});
  return {hero, &gm};
}

void BM_WalkersFrame(benchmark::State& state) {
  const int walkers = static_cast<int>(state.range(0));
  game::RegisterAllTypes();
  testing::World world;
  BuildFloorAndCamera(world);
  SceneObject* heroTemplate = Prefabs::Get("player/Hero1");
  SceneObject* walkerTemplate = Prefabs::Get("enemies/ForestWalker");
  SceneObject* spark = Prefabs::Get("fx/HitSpark");
  if (!heroTemplate || !walkerTemplate || !spark) {
    state.SkipWithError("missing prefabs");
    return;
  }
  auto [hero, gm] = AddHeroAndGameManager(world, *heroTemplate, spark);
  // The walkers patrol their own stretch of floor, away from the hero, each with its own turns.
  std::vector<game::SmartEnemyGrounded*> crowd;
  for (int i = 0; i < walkers; ++i) {
    const float x = 20.0f + 7.0f * static_cast<float>(i);
    crowd.push_back(
        Clone(*walkerTemplate, vec3(x, 0.0f, 0.0f), quat(1, 0, 0, 0)).Get<game::SmartEnemyGrounded>());
  }
  world.Step(2);
  gm->StartGame();
  hero->IPlay();
  world.Step(60);  // settled on the floor and walking
  for (auto _ : state) Runtime::Get().Frame(testing::World::kFrame);
  int walking = 0;
  for (auto* w : crowd)
    if (w && w->enemyState == game::ENEMYSTATE::WALK && !w->isPlayerDetected()) ++walking;
  state.counters["walking"] = walking;
  benchmark::DoNotOptimize(hero->transform().position());
}
BENCHMARK(BM_WalkersFrame)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

// The same frame with a crowd of the small kinds instead: patrolling beetles, hopping frogs,
// sweeping wasps and spiders on their threads, a quarter each, spread along the floor.
void BM_SmallKindsFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  game::RegisterAllTypes();
  testing::World world;
  BuildFloorAndCamera(world);
  SceneObject* heroTemplate = Prefabs::Get("player/Hero1");
  const char* kinds[] = {"enemies/Beetle", "enemies/Frog", "enemies/Wasp", "enemies/Spider"};
  const float heights[] = {0.0f, 0.0f, 3.0f, 5.0f};
  SceneObject* spark = Prefabs::Get("fx/HitSpark");
  if (!heroTemplate || !spark) {
    state.SkipWithError("missing prefabs");
    return;
  }
  for (const char* k : kinds)
    if (!Prefabs::Get(k)) {
      state.SkipWithError("missing prefabs");
      return;
    }
  auto [hero, gm] = AddHeroAndGameManager(world, *heroTemplate, spark);
  for (int i = 0; i < count; ++i) {
    const float x = 20.0f + 7.0f * static_cast<float>(i);
    Clone(*Prefabs::Get(kinds[i % 4]), vec3(x, heights[i % 4], 0.0f), quat(1, 0, 0, 0));
  }
  world.Step(2);
  gm->StartGame();
  hero->IPlay();
  world.Step(60);
  for (auto _ : state) Runtime::Get().Frame(testing::World::kFrame);
  benchmark::DoNotOptimize(hero->transform().position());
}
BENCHMARK(BM_SmallKindsFrame)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
