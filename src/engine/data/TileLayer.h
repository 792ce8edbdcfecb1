#pragma once
// A tile layer of a level as plain data: the loader fills it from a Tiled map, the physics layer
// builds collision from it and the renderer draws it. Header only, so both can use it freely.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Collision shape of one tile, from the tileset's per-tile properties.
enum class TileShape : uint8_t {
  Empty,    // no collision
  Solid,    // full square
  Slope,    // right triangle; see slopeAngle / slopeRising
  Through,  // one-way platform: solid from above only
};

struct TileInfo {
  TileShape shape = TileShape::Empty;
  float slopeAngle = 45.0f;  // degrees, for Slope: 45 = one tile up per tile across
  bool slopeRising = true;   // true: low on the left, high on the right
  // Image of the tile: index of its tileset in TileLayer::tilesets and the tile's id there.
  int tileset = -1;
  int localId = -1;
};

struct TilesetImage {
  std::string name;
  std::string imagePath;  // resolved path of the tileset picture (empty for picture collections)
  int tileWidth = 32, tileHeight = 32;
  int columns = 1, tileCount = 0, margin = 0, spacing = 0;
  int imageWidth = 0, imageHeight = 0;
  std::vector<std::string> tileImages;  // per-tile pictures of a collection tileset
};

struct TileLayer {
  // A tile layer is shared like an asset: copies of a level share one layer.
  static constexpr const char* kAssetKind = "TileLayer";
  std::string assetPath;  // "levels/level_01.tmj#Ground"
  std::string name;
  int width = 0, height = 0;    // in tiles
  float tileSize = 1.0f;        // world units per tile (32 px = 1 unit)
  vec2 origin{0.0f};            // world position of the bottom-left corner of cell (0, height-1)
  std::vector<uint32_t> cells;  // row-major from the top row; 0 = empty, else index into `tiles` + 1
  std::vector<TileInfo> tiles;  // distinct tiles used by the layer
  std::vector<uint8_t> flipX;   // per cell, 1 when drawn mirrored horizontally
  std::vector<uint8_t> flipY;
  std::shared_ptr<std::vector<TilesetImage>> tilesets;
  Color tint = Color::White();
  float opacity = 1.0f;
  bool collides = true;  // ground and one-way layers; decoration layers do not
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  const TileInfo* At(int x, int y) const {  // y counts rows from the top
    if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
    uint32_t c = cells[static_cast<size_t>(y) * width + x];
    return c == 0 || c > tiles.size() ? nullptr : &tiles[c - 1];
  }
  // World-space centre of a cell.
  vec2 CellCenter(int x, int y) const {
    return origin + vec2((x + 0.5f) * tileSize, (height - 1 - y + 0.5f) * tileSize);
  }
};

// Implemented by components that take a tile layer (tile collider, tile renderer).
class ITileLayerUser {
 public:
  virtual ~ITileLayerUser() = default;
  virtual void SetTileLayer(std::shared_ptr<const TileLayer> layer) = 0;
};

}  // namespace engine
