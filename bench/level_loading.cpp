// Loading a level from its map file to the end of its first frame: a 300 x 40 tile map with
// ground, one-way and decoration layers, and 500 placed objects made from a prefab with field
// overrides, generated here and written to a temporary file; and the largest level the game
// ships, with the game's own prefabs and types.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/GameStart.h"
#include "app/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/AssetFiles.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/TiledMap.h"

using namespace engine;

namespace {

constexpr int kWidth = 300, kHeight = 40, kObjects = 500;

class BenchPickup : public Component {
 public:
  int amount = 1;
  float speed = 1.0f;
  std::string label;
  Ref<SceneObject> target;
  std::vector<vec3> points;
  int frames = 0;
  static void DeclareFields(Fields<BenchPickup>& f) {
    f("amount", &BenchPickup::amount);
    f("speed", &BenchPickup::speed);
    f("label", &BenchPickup::label);
    f("target", &BenchPickup::target);
    f("points", &BenchPickup::points);
  }
  void OnFrame() override { ++frames; }
};

Json Prop(const char* name, const char* type, Json value) {
  return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

std::string MakeMap() {
  Json tiles = Json::array();
  tiles.push_back({{"id", 0}, {"properties", Json::array({Prop("solid", "bool", true)})}});
  tiles.push_back(
      {{"id", 1},
       {"properties", Json::array({Prop("slope", "bool", true), Prop("slopeAngle", "float", 45)})}});
  tiles.push_back({{"id", 2}, {"properties", Json::array({Prop("through", "bool", true)})}});
  Json ground = Json::array(), oneWay = Json::array(), decor = Json::array();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      bool floor = y >= kHeight - 3 || (y % 6 == 0 && x % 10 < 6);
      bool slope = y == kHeight - 4 && x % 25 == 0;
      ground.push_back(slope ? 2 : floor ? 1 : 0);
      oneWay.push_back(y % 6 == 3 && x % 12 < 4 ? 3 : 0);
      decor.push_back((x * 7 + y * 3) % 5 == 0 ? 4 : 0);
    }
  Json objects = Json::array();
  for (int i = 0; i < kObjects; ++i) {
    Json o = {{"id", i + 1},
              {"name", "Pickup " + std::to_string(i)},
              {"type", "bench/Pickup"},
              {"x", (i % 100) * 96 + 16},
              {"y", (i / 100) * 200 + 40},
              {"width", 0},
              {"height", 0},
              {"rotation", 0},
              {"visible", true},
              {"point", true}};
    o["properties"] = Json::array({Prop("BenchPickup.amount", "int", i % 7), Prop("speed", "float", 2.5),
                                   Prop("BenchPickup.target", "object", i == 0 ? 1 : i)});
    objects.push_back(std::move(o));
  }
  auto layer = [](const char* name, int id, Json data) {
    return Json{{"type", "tilelayer"},
                {"name", name},
                {"id", id},
                {"width", kWidth},
                {"height", kHeight},
                {"x", 0},
                {"y", 0},
                {"opacity", 1},
                {"visible", true},
                {"data", std::move(data)}};
  };
  Json map = {{"type", "map"},
              {"version", "1.8"},
              {"orientation", "orthogonal"},
              {"renderorder", "right-down"},
              {"width", kWidth},
              {"height", kHeight},
              {"tilewidth", 32},
              {"tileheight", 32},
              {"infinite", false},
              {"nextlayerid", 5},
              {"nextobjectid", kObjects + 1}};
  map["tilesets"] = Json::array({{{"firstgid", 1},
                                  {"name", "bench"},
                                  {"tilewidth", 32},
                                  {"tileheight", 32},
                                  {"tilecount", 40},
                                  {"columns", 8},
                                  {"image", std::string(SB_ASSETS_DIR) + "/sprites/tiles_forest.png"},
                                  {"imagewidth", 256},
                                  {"imageheight", 160},
                                  {"margin", 0},
                                  {"spacing", 0},
                                  {"tiles", tiles}}});
  map["layers"] = Json::array({layer("Ground", 1, ground),
                               layer("OneWay", 2, oneWay),
                               layer("Decor", 3, decor),
                               {{"type", "objectgroup"},
                                {"name", "Objects"},
                                {"id", 4},
                                {"objects", objects},
                                {"opacity", 1},
                                {"visible", true},
                                {"x", 0},
                                {"y", 0}}});
  map["properties"] = Json::array({Prop("music", "string", "forest")});
  return map.dump();
}

struct Setup {
  std::string file;
  Setup() {
    log::SetConsoleLevel(log::Level::Error);
    ProjectSettings::Get().Apply();
    Types::Register<BenchPickup>("BenchPickup");
    Prefabs::Define("bench/Pickup", Json::parse(R"({"name": "Pickup", "tag": "Coin", "layer": "Item",
      "components": [{"type": "BenchPickup", "label": "coin"}],
      "children": [{"name": "Glow", "transform": {"position": [0, 0.5]}}]})"));
    file = (std::filesystem::temp_directory_path() / ("sb_bench_level_" + std::to_string(getpid()) + ".tmj"))
               .string();
    std::ofstream(file) << MakeMap();
  }
  ~Setup() { std::remove(file.c_str()); }
};

Setup& S() {
  static Setup s;
  return s;
}

void LoadToFirstFrame(benchmark::State& state) {
  Runtime& rt = Runtime::Get();
  for (auto _ : state) {
    SceneObject* level = TiledMap::Load(S().file);
    SceneObject& copy = rt.Clone(*level, vec3(0), quat(1, 0, 0, 0));
    rt.Frame(1.0f / 60.0f);
    benchmark::DoNotOptimize(&copy);
    state.PauseTiming();
    rt.Reset();
    Prefabs::Clear();
    Prefabs::Define("bench/Pickup", Json::parse(R"({"name": "Pickup", "tag": "Coin", "layer": "Item",
      "components": [{"type": "BenchPickup", "label": "coin"}],
      "children": [{"name": "Glow", "transform": {"position": [0, 0.5]}}]})"));
    state.ResumeTiming();
  }
}

// The level data alone: tiles handed to no collider or renderer.
void BM_LevelLoading_Data(benchmark::State& state) {
  S();
  LoadToFirstFrame(state);
}
BENCHMARK(BM_LevelLoading_Data)->Unit(benchmark::kMillisecond);

// With the game's collider and renderer types registered, as in a run of the game.
void BM_LevelLoading_WithTileUsers(benchmark::State& state) {
  S();
  RegisterPhysicsTypes();
  RegisterRenderTypes();
  LoadToFirstFrame(state);
}
BENCHMARK(BM_LevelLoading_WithTileUsers)->Unit(benchmark::kMillisecond);

// How much a level holds: the scene objects its load makes (prefab children included) and their
// components, which is where a load spends its time; the tile grid is about the same size in
// every level and costs little a cell. The map file's size would say more about its formatting.
size_t ContentOf(const SceneObject& level) {
  size_t n = 0;
  std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
    n += 1 + o.components().size();
    for (Transform* c : o.transform().children()) walk(c->object());
  };
  walk(level);
  return n;
}

struct LargestLevel {
  std::string file;
  size_t content = 0;
};

// Every shipped level is loaded once to weigh it; the heaviest is the one measured.
LargestLevel FindLargestShippedLevel() {
  LargestLevel best;
  Runtime& rt = Runtime::Get();
  for (int n = 1; n <= 99; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/level_%02d.tmj", n);
    if (!AssetFiles::Exists(name)) continue;
    if (SceneObject* level = TiledMap::Load(name)) {
      const size_t content = ContentOf(*level);
      if (content > best.content) best = {name, content};
    }
    rt.Reset();
    Prefabs::Clear();
  }
  return best;
}

// The largest shipped level (most objects and components), loaded with every game type and the shipped
// prefabs, its objects started and their first frame run. With Arg(1) every load reads its
// prefabs again, as the first level of a run does; with Arg(0) they are already read, as for every
// later level (the level map itself is read again each time).
void BM_LevelLoading_LargestShippedLevel(benchmark::State& state) {
  const bool coldPrefabs = state.range(0) != 0;
  log::SetConsoleLevel(log::Level::Error);
  game::RegisterAllTypes();
  ProjectSettings::Get().Load();
  ProjectSettings::Get().Apply();
  Runtime& rt = Runtime::Get();
  rt.Reset();
  Prefabs::Clear();
  static const LargestLevel largest = FindLargestShippedLevel();
  if (largest.file.empty()) {
    state.SkipWithError("no shipped level map");
    return;
  }
  for (auto _ : state) {
    SceneObject* level = TiledMap::Load(largest.file);
    if (!level) {
      state.SkipWithError("the largest level did not load");
      return;
    }
    SceneObject& copy = rt.Clone(*level, vec3(0), quat(1, 0, 0, 0));
    rt.Frame(1.0f / 60.0f);
    benchmark::DoNotOptimize(&copy);
    state.PauseTiming();
    if (coldPrefabs) {
      rt.Reset();
      Prefabs::Clear();
    } else {
      // as a scene change does: the scene's objects go, the prefabs stay
      rt.ReplaceScene("Level", 0);
      rt.Destroy(*level);
      rt.Frame(1.0f / 60.0f);
    }
    state.ResumeTiming();
  }
  state.SetLabel(largest.file.substr(largest.file.rfind('/') + 1) + ", " + std::to_string(largest.content) +
                 " objects and components");
  rt.Reset();
  Prefabs::Clear();
}
BENCHMARK(BM_LevelLoading_LargestShippedLevel)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
