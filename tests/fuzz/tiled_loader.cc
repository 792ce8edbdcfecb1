// libFuzzer target: level maps of any content build, copy and go away without a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzTypes.h"
#include "engine/core/Runtime.h"
#include "engine/data/TiledMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // Next to the fixture, so external tilesets named in the input may resolve.
  std::string file = engine::AssetFiles::Resolve("levels/fuzz.tmj");
  if (engine::SceneObject* level = engine::TiledMap::FromText(text, file)) {
    engine::SceneObject& copy =
        engine::Runtime::Get().Clone(*level, engine::vec3(0), engine::quat(1, 0, 0, 0));
    engine::Runtime::Get().Destroy(copy);
  }
  engine::Runtime::Get().Frame(1.0f / 60.0f);
  engine::Runtime::Get().Reset();
  return 0;
}
