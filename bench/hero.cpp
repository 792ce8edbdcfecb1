// One frame of the hero running back and forth on a floor: keyboard input, the velocity, the one
// Move of the frame and the camera's follow step.
#include <benchmark/benchmark.h>

#include "app/GameStart.h"
#include "core/DefaultValueKeyboard.h"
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

void BM_HeroFrame(benchmark::State& state) {
  game::RegisterAllTypes();
  testing::World world;
  SettingsStore::Instance().OpenInMemory();
  ProjectSettings::Get().Load();
  ProjectSettings::Get().Apply();
  Audio::Get().UseRecording();
  Input::Get().Reset();
  // A long floor, the camera with its follower, the keyboard bindings and the hero alone.
  SceneObject& floor = world.Create("Floor");
  floor.SetLayer(Layers::Index("Ground"));
  floor.transform().SetPosition({0.0f, -1.0f, 0.0f});
  floor.Add<BoxCollider>().SetSize({400.0f, 2.0f});
  SceneObject& cam = world.Create("Main Camera");
  cam.SetTag("MainCamera");
  cam.Add<Camera>();
  auto& follow = cam.Add<game::CameraFollow>();
  follow.limitLeft = -200.0f;
  follow.limitRight = 200.0f;
  world.Create("Keys").Add<game::DefaultValueKeyboard>();
  SceneObject* tmpl = Prefabs::Get("player/Hero1");
  if (!tmpl) {
    state.SkipWithError("no hero prefab");
    return;
  }
  auto* hero = Clone(*tmpl, vec3(0.0f), quat(1, 0, 0, 0)).Get<game::Player>();
  world.Step(2);
  hero->IPlay();
  int frame = 0;
  for (auto _ : state) {
    // Two seconds each way, with a jump now and then.
    if (frame % 240 == 0) hero->MoveRight();
    if (frame % 240 == 120) hero->MoveLeft();
    if (frame % 90 == 45) hero->Jump();
    Runtime::Get().Frame(testing::World::kFrame);
    ++frame;
  }
  benchmark::DoNotOptimize(hero->transform().position());
}
BENCHMARK(BM_HeroFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
