// libFuzzer target: the game's own data of any content — prefabs, scenes and level maps built
// with every component type the game registers, the tuning document and input timelines — loads,
// plays a few frames and goes away without a crash, a hang or a sanitizer report. The first byte
// picks the kind; the rest is the file's text. Seeds: tools/fuzz/make_corpus.py.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/GameStart.h"
#include "core/GlobalValue.h"
#include "core/JsonDatasClass.h"
#include "core/RemoteConfigManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetFiles.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneBuild.h"
#include "engine/data/TiledMap.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace {

enum Kind : uint8_t { kPrefab, kScene, kMap, kDocument, kTimeline, kKinds };

constexpr int kFrames = 3;

void Init() {
  static bool done = [] {
    engine::log::SetConsoleLevel(engine::log::Level::Error);
    game::RegisterAllTypes();
    engine::ProjectSettings::Get().Apply();
    return true;
  }();
  (void)done;
}

void Play(engine::SceneObject* root) {
  engine::Runtime& rt = engine::Runtime::Get();
  if (root) rt.Clone(*root, engine::vec3(0), engine::quat(1, 0, 0, 0));
  for (int i = 0; i < kFrames; ++i) rt.Frame(1.0f / 60.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  engine::SettingsStore::Instance().OpenInMemory();
  game::GlobalValue::levelPlaying = 1;
  switch (data[0] % kKinds) {
    case kPrefab:
      Play(engine::Prefabs::FromText(text, engine::AssetFiles::Resolve("prefabs/fuzz.prefab.json")));
      break;
    case kScene: {
      engine::SceneBuild b(engine::AssetFiles::Resolve("scenes/fuzz.scene.json"));
      if (b.OpenText(text)) b.Instantiate();
      Play(nullptr);
      break;
    }
    case kMap:
      // Beside the shipped levels, so that their tilesets resolve.
      Play(engine::TiledMap::FromText(text, engine::AssetFiles::Resolve("levels/fuzz.tmj")));
      break;
    case kDocument: {
      game::JsonDatasClass doc = game::RemoteConfigManager::BuiltIn();
      if (auto j = game::RemoteConfigManager::ParseDocument(text, "fuzz.json")) {
        doc.Overlay(*j, "fuzz.json");
        (void)doc.ToJson().dump();
      }
      break;
    }
    default: {
      engine::Json j = engine::Json::parse(text.begin(), text.end(), nullptr, false);
      if (j.is_discarded()) break;
      engine::InputScript script = engine::InputScript::FromJson(j, "fuzz.input.json");
      (void)script.ToJson().dump();
      engine::Input::Get().PlayScript(std::move(script));
      for (int i = 0; i < kFrames; ++i) engine::Runtime::Get().Frame(1.0f / 60.0f);
      engine::Input::Get().StopScript();
      engine::Input::Get().Reset();
      break;
    }
  }
  engine::Runtime::Get().Reset();
  engine::Prefabs::Clear();
  return 0;
}
