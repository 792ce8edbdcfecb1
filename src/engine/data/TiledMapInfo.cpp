/*
 * Looks up a map's custom properties by name, giving a shared null value when absent.
 */
#include "engine/data/TiledMapInfo.h"

namespace engine {

const Json& TiledMapInfo::Property(const std::string& name) const {
  static const Json none;
  if (!properties) return none;
  auto it = properties->values.find(name);
  return it == properties->values.end() ? none : *it;
}

}  // namespace engine
