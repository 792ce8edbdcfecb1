#pragma once
// Where the game's data files live and how they are read: one place that turns a path written in
// data ("prefabs/fx/Explosion.prefab.json", "levels/level_01.tmj") into a file, reads it and parses
// JSON with a clear log line when something is wrong.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace engine {

class AssetFiles {
 public:
  // The assets folder; tests point it at their own data.
  static const std::string& Root();
  static void SetRoot(std::string root);
  static void ResetRoot();

  // Absolute paths stay as they are; others are taken relative to the assets folder.
  static std::string Resolve(std::string_view path);
  // `path` relative to the folder of `file` ("../tiles/ground.tsj" next to a map), normalised.
  static std::string Sibling(std::string_view file, std::string_view path);
  // The path relative to the assets folder when it lies inside it, else the path itself.
  static std::string Relative(std::string_view absolute);
  // "a/./b/../c" -> "a/c".
  static std::string Normalize(std::string_view path);
  static bool Exists(std::string_view path);
  // True when a file named in data lies inside the game's folders: the assets folder (also the
  // shipped one while tests point the assets folder elsewhere) or the folder of `namingFile`, the
  // data file that names it, and below. Relative paths are taken from the assets folder. Data
  // never reads other places ("../../etc/passwd"), so callers refuse such a path with one line.
  static bool InGameFolders(std::string_view path, std::string_view namingFile = {});

  // Reads a whole file; false when it cannot be read.
  static bool ReadText(const std::string& path, std::string& out);
  // Parses JSON text. A syntax error logs one line "<label>: /: malformed JSON: ..." and yields
  // nothing.
  static std::optional<Json> ParseJson(std::string_view text, const std::string& label);
  // Reads and parses a file; a missing file logs "<label>: /: cannot read file".
  static std::optional<Json> LoadJson(const std::string& path);
};

}  // namespace engine
