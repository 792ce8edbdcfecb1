#pragma once
// Whether a file named in data stays inside the folders the game reads from. Data files name other
// files by path (a map its tilesets, an atlas its picture, a prefab its sprites); a path that climbs
// out ("../../../../etc/passwd") or names some other absolute place is refused, never read.
// The test is on the written path (".." and "." resolved), not on links in the file system.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class FolderBounds {
 public:
  // True when `path` is `folder` itself or lies below it. Both are absolute, or both relative to
  // the same place; an empty folder holds nothing.
  static bool Inside(std::string_view path, std::string_view folder);
  // True when `path` lies inside any of `folders` (empty ones are skipped).
  static bool InsideAny(std::string_view path, std::initializer_list<std::string_view> folders);
  // The folder part of a file's path ("levels/level_01.tmj" -> "levels"); empty without one.
  static std::string FolderOf(std::string_view file);
};

}  // namespace engine
