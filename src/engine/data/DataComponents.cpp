#include "engine/data/DataComponents.h"

#include "engine/core/TypeInfo.h"
#include "engine/data/MapArea.h"
#include "engine/data/MapPath.h"
#include "engine/data/TileLayerHolder.h"
#include "engine/data/TiledMapInfo.h"

namespace engine {

void RegisterDataComponents() {
  static bool done = [] {
    Types::Register<TileLayerHolder>("TileLayerHolder");
    Types::Register<MapPath>("MapPath");
    Types::Register<MapArea>("MapArea");
    Types::Register<TiledMapInfo>("TiledMapInfo");
    return true;
  }();
  (void)done;
}

}  // namespace engine
