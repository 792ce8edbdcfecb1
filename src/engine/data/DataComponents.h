#pragma once
// Registers the data module's own component types by name (TileLayerHolder, MapPath, MapArea,
// TiledMapInfo). The loaders call it; calling it again does nothing.
namespace engine {
void RegisterDataComponents();
}  // namespace engine
