#pragma once
// What a level keeps of its map file: size, tile size and the map's own custom properties.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// The map's custom properties, shared by every copy of the level.
struct MapProperties {
  static constexpr const char* kAssetKind = "MapProperties";
  std::string assetPath;
  Json values = Json::object();  // name -> value
};

class TiledMapInfo : public Component {
 public:
  std::string file;           // relative to the assets folder
  int width = 0, height = 0;  // in tiles
  int tileWidth = 32, tileHeight = 32;
  Color backgroundColor = Color::Clear();
  std::shared_ptr<const MapProperties> properties;

  static void DeclareFields(Fields<TiledMapInfo>& f) {
    f("file", &TiledMapInfo::file);
    f("width", &TiledMapInfo::width);
    f("height", &TiledMapInfo::height);
    f("tileWidth", &TiledMapInfo::tileWidth);
    f("tileHeight", &TiledMapInfo::tileHeight);
    f("backgroundColor", &TiledMapInfo::backgroundColor);
    f("properties", &TiledMapInfo::properties);
  }
  // A map property by name; null when the map has none of that name.
  const Json& Property(const std::string& name) const;
  // World size of the map (32 px = 1 unit).
  vec2 worldSize() const { return vec2(width * tileWidth, height * tileHeight) / 32.0f; }
};

}  // namespace engine
