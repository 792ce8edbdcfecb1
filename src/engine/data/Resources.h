#pragma once
// The game's logical resource paths ("HealthBar", "LevelMap/Final Level/Level Map 3") mapped to
// files by assets/resources.json:
//   {
//     "resources": {"HealthBar": "prefabs/ui/HealthBar.prefab.json"},
//     "patterns": [{"prefix": "LevelMap/Final Level/Level Map ", "file": "levels/level_{n}.tmj"}]
//   }
// A pattern takes paths of its prefix followed by a whole number n and substitutes it for "{n}"
// ("{n:2}" pads it with zeros to two digits). Exact entries win over patterns. Prefab files
// (.prefab.json) and level maps (.tmj) load as templates, loaded once and shared; any other file
// goes through the asset loaders (Load<T>).
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/AssetLoaders.h"

namespace engine {

class SceneObject;

class Resources {
 public:
  // The template at that logical path; null, with one log line, when the path is not mapped or
  // its file cannot be loaded.
  static SceneObject* Load(std::string_view path);
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    std::string file = FileOf(path);
    if (file.empty()) return nullptr;
    return AssetLoaders::Load<T>(file);
  }
  // The file a logical path maps to (relative to the assets folder); empty and logged when none.
  static std::string FileOf(std::string_view path);
  // Whether a logical path maps to a file that is there (a level number past the last level
  // maps to a file that is not); says nothing in the log.
  static bool Exists(std::string_view path);

  // Reads the map (assets/resources.json by default); reports problems and keeps good entries.
  static bool LoadMap(const std::string& file = "resources.json");
  // Forgets the map and the loaded templates.
  static void Clear();
};

}  // namespace engine
