/*
 * Makes the data module's types known by name and teaches AssetLoaders to fetch one tile layer out
 * of a map. The layer loader builds the whole map, takes a shared pointer to the wanted layer and
 * destroys the map again.
 */
#include "engine/data/DataComponents.h"

#include <set>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/AssetLoaders.h"
#include "engine/data/MapArea.h"
#include "engine/data/MapPath.h"
#include "engine/data/TileLayerHolder.h"
#include "engine/data/TiledMap.h"
#include "engine/data/TiledMapInfo.h"

namespace engine {

void RegisterDataComponents() {
  // The initialiser of a static runs once, which makes repeated calls harmless.
  static bool done = [] {
    Types::Register<TileLayerHolder>("TileLayerHolder");
    Types::Register<MapPath>("MapPath");
    Types::Register<MapArea>("MapArea");
    Types::Register<TiledMapInfo>("TiledMapInfo");
    // "levels/level_01.tmj#Ground": that tile layer of that map.
    AssetLoaders::Register<TileLayer>([](const std::string& path) -> std::shared_ptr<TileLayer> {
      size_t hash = path.rfind('#');
      if (hash == std::string::npos) return nullptr;
      // A map that names a layer of itself would load forever.
      static std::set<std::string> loading;
      std::string file = path.substr(0, hash);
      // The file stays in the set while its map loads, so a loop through a second map is caught
      // too; the inner request gets null.
      if (!loading.insert(file).second) return nullptr;
      SceneObject* level = TiledMap::Load(file);
      // Erased before the null check, so a failed load does not block later tries.
      loading.erase(file);
      if (!level) return nullptr;
      std::shared_ptr<TileLayer> found;
      for (TileLayerHolder* h : level->GetAllInChildren<TileLayerHolder>(true))
        if (h->layer && h->object().name() == path.substr(hash + 1)) {
          // The shared pointer keeps the layer alive once the map's objects are destroyed below,
          // so it must be taken first.
          found = h->layer;
          break;
        }
      Runtime::Get().Destroy(*level);
      return found;
    });
    return true;
  }();
  (void)done;
}

}  // namespace engine
