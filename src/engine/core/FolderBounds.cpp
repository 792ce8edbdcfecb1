/*
 * Decides by comparing path text alone whether one path lies within another, without touching the
 * disk.
 */
#include "engine/core/FolderBounds.h"

#include <filesystem>

namespace engine {

bool FolderBounds::Inside(std::string_view path, std::string_view folder) {
  if (folder.empty() || path.empty()) return false;
  namespace fs = std::filesystem;
  fs::path p = fs::path(path).lexically_normal();
  fs::path f = fs::path(folder).lexically_normal();
  // A relative and an absolute path share no base to measure from, so they count as outside.
  if (p.is_absolute() != f.is_absolute()) return false;
  fs::path rel = p.lexically_relative(f);
  if (rel.empty()) return false;
  const std::string first = rel.begin()->string();
  // "levels/a" against "levels" gives "a" and passes; "levels2/a" gives "../levels2/a" and fails,
  // which a plain prefix test would miss.
  return first != "..";
}

bool FolderBounds::InsideAny(std::string_view path, std::initializer_list<std::string_view> folders) {
  for (std::string_view f : folders)
    if (Inside(path, f)) return true;
  return false;
}

std::string FolderBounds::FolderOf(std::string_view file) {
  size_t slash = file.rfind('/');
  return slash == std::string_view::npos ? std::string()
                                         : std::string(file.substr(0, slash == 0 ? 1 : slash));
}

}  // namespace engine
