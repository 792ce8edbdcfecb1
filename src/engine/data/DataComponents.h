#pragma once
// Registers the data module's own component types by name (TileLayerHolder, MapPath, MapArea,
// TiledMapInfo) and the loader of tile layers by path ("levels/level_01.tmj#Ground"). The
// loaders call it; calling it again does nothing.
namespace engine {
void RegisterDataComponents();
}  // namespace engine
