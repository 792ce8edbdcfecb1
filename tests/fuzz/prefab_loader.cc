// libFuzzer target: prefab and scene text of any content builds, copies and goes away without a
// crash or a hang. The first byte picks prefab or scene.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzTypes.h"
#include "engine/core/Runtime.h"
#include "engine/data/Overlay.h"
#include "engine/data/Prefabs.h"
#include "engine/data/SceneBuild.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  engine::Runtime& rt = engine::Runtime::Get();
  switch (data[0] % 3) {
    case 0:
      if (engine::SceneObject* t = engine::Prefabs::FromText(text, "fuzz.prefab.json")) rt.Clone(*t);
      break;
    case 1: {
      engine::SceneBuild b("fuzz.scene.json");
      b.OpenText(text);
      b.Instantiate();
      break;
    }
    default: {
      fuzz::Inner record;
      engine::OverlayText(record, text, "fuzz");
      break;
    }
  }
  rt.Frame(1.0f / 60.0f);
  rt.Reset();
  engine::Prefabs::Clear();
  return 0;
}
