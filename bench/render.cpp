// Drawing offscreen at 1280x720: a busy frame (sprites, a level-sized tile layer and a screenful
// of interface widgets), and a frame of level 1 with its world drawn at its art's size (640x360)
// and scaled, against the same frame drawn whole at 1280x720.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/GameStart.h"
#include "core/GlobalValue.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

void BM_OffscreenFrame(benchmark::State& state) {
  engine::testing::World w;
  auto renderer = Renderer::CreateHeadless(1280, 720);
  UiSystem ui;
  auto& cam = w.Create("Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 0, -10});
  cam.Add<Camera>().orthographicSize = 6.0f;

  auto frames = Sprite::LoadAtlas("sprites/items");
  auto tiles = Sprite::LoadAtlas("sprites/tiles_forest");
  for (int i = 0; i < 2000; ++i) {
    auto& o = w.Create("Sprite");
    o.transform().SetPosition({(i % 50) * 0.4f - 10.0f, (i / 50) * 0.3f - 6.0f, 0});
    auto& sr = o.Add<SpriteRenderer>();
    if (!frames.empty()) sr.sprite = frames[i % frames.size()];
    sr.sortingOrder = i % 3;
  }
  auto layer = std::make_shared<TileLayer>();
  layer->width = 300;
  layer->height = 40;
  layer->origin = {-150, -20};
  layer->cells.resize(300 * 40);
  auto sets = std::make_shared<std::vector<TilesetImage>>();
  TilesetImage ts;
  ts.imagePath = "sprites/tiles_forest.png";
  ts.columns = 8;
  ts.tileCount = 40;
  sets->push_back(ts);
  layer->tilesets = sets;
  for (int k = 0; k < 8; ++k) layer->tiles.push_back(TileInfo{TileShape::Solid, 45, true, 0, k});
  for (size_t c = 0; c < layer->cells.size(); ++c) layer->cells[c] = (c * 7919) % 3 == 0 ? 0 : 1 + c % 8;
  w.Create("Ground").Add<TilemapRenderer>().SetTileLayer(layer);

  auto& canvas = w.Create("Canvas");
  canvas.Add<Canvas>();
  auto panel = Sprite::Load("sprites/ui#panel");
  for (int i = 0; i < 50; ++i) {
    auto& o = w.Create("Widget", &canvas);
    auto& rt = o.Add<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = {60.0f + (i % 10) * 120.0f, 60.0f + (i / 10) * 120.0f};
    rt.sizeDelta = {100, 100};
    auto& img = o.Add<Image>();
    img.sprite = panel;
    img.type = ImageType::Sliced;
    o.Add<Button>();
    if (i % 2 == 0) {
      auto& label = w.Create("Label", &o);
      auto& t = label.Add<Text>();
      t.text = "Play " + std::to_string(i);
      t.alignment = TextAnchor::MiddleCenter;
    }
  }
  w.Step(2);
  for (auto _ : state) Runtime::Get().Frame(1.0f / 60.0f);
  state.counters["drawCalls"] = renderer->stats().drawCalls;
  state.counters["quads"] = renderer->stats().quads;
}
BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMillisecond);

// Drawing one frame of level 1, the hero standing at its start (the simulation is not timed).
// Argument 1: the world at 640x360, scaled to the 1280x720 view; 0: the world drawn at 1280x720.
void BM_LevelFrame(benchmark::State& state) {
  const bool artSize = state.range(0) == 1;
  engine::testing::World w;
  auto renderer = Renderer::CreateHeadless(1280, 720);
  renderer->SetWorldAtArtSize(artSize);
  UiSystem ui;  // the HUD draws on this renderer
  SettingsStore::Instance().OpenInMemory();
  game::RegisterAllTypes();
  ProjectSettings::Get().Load();
  ProjectSettings::Get().Apply();
  Prefabs::Clear();
  Resources::Clear();
  SceneManager::Get().Reset();
  Audio::Get().UseRecording();
  game::GlobalValue::ResetRunValues();
  game::GlobalValue::SetLevelHighest(1);
  game::GlobalValue::levelPlaying = 1;
  if (!SceneManager::Get().LoadSceneNow("Playing")) {
    state.SkipWithError("level 1 did not load");
    return;
  }
  w.Step(180);  // past the start banner
  // SB_BENCH_SHOT=FILE keeps a picture of the frame measured, to see what it holds.
  if (const char* shot = std::getenv("SB_BENCH_SHOT"))
    renderer->SaveScreenshot(shot + std::to_string(state.range(0)) + ".png");
  for (auto _ : state) renderer->DrawFrame();
  state.counters["worldWidth"] = renderer->stats().worldWidth;
  state.counters["drawCalls"] = renderer->stats().drawCalls;
  state.counters["quads"] = renderer->stats().quads;
  SceneManager::Get().Reset();
  Prefabs::Clear();
  Resources::Clear();
}
BENCHMARK(BM_LevelFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
