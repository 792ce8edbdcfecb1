/*
 * Turns path text into files, and files into text or JSON, around one changeable root folder held
 * in a function-local static. Resolve, Sibling and Relative build or compare strings and pass them
 * through Normalize, so equal spellings compare equal and no disk access is needed. Exists
 * resolves its argument against the root, while ReadText and LoadJson open the path exactly as
 * given, so callers resolve first. Failures come back as false or an empty optional.
 */
#include "engine/data/AssetFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/FolderBounds.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// A function-local static is built on first use, so static initialisers in other source files can
// ask for the root in whatever order they run.
std::string& RootStorage() {
  static std::string root = SB_ASSETS_DIR;
  return root;
}
}  // namespace

const std::string& AssetFiles::Root() {
  return RootStorage();
}
void AssetFiles::SetRoot(std::string root) {
  RootStorage() = std::move(root);
}
void AssetFiles::ResetRoot() {
  RootStorage() = SB_ASSETS_DIR;
}

// Works on text alone, with a stack of parts. "/a/../../b" pushes a, pops it, drops the second
// ".." because nothing lies above "/", and gives "/b". A relative "../a/.." keeps its leading ".."
// and gives "..", while "a/.." gives an empty string.
std::string AssetFiles::Normalize(std::string_view path) {
  bool absolute = !path.empty() && path[0] == '/';
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == ".." && !parts.empty() && parts.back() != "..") {
      parts.pop_back();
      continue;
    }
    if (part == ".." && absolute) continue;
    parts.push_back(part);
  }
  std::string out = absolute ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += '/';
    out += parts[i];
  }
  return out;
}

std::string AssetFiles::Resolve(std::string_view path) {
  if (!path.empty() && path[0] == '/') return Normalize(path);
  return Normalize(Root() + "/" + std::string(path));
}

// The folder keeps its trailing slash: "levels/a.tmj" with "../tiles/g.tsj" joins to
// "levels/../tiles/g.tsj" and gives "tiles/g.tsj". A relative `file` gives a relative result; the
// root is not added.
std::string AssetFiles::Sibling(std::string_view file, std::string_view path) {
  if (!path.empty() && path[0] == '/') return Normalize(path);
  size_t slash = file.rfind('/');
  std::string dir = slash == std::string_view::npos ? std::string() : std::string(file.substr(0, slash + 1));
  return Normalize(dir + std::string(path));
}

std::string AssetFiles::Relative(std::string_view absolute) {
  std::string root = Normalize(Root());
  std::string p = Normalize(absolute);
  // The character after the prefix must be a slash, or with root "/assets" the path "/assets2/x"
  // would count as inside. The root itself comes back unchanged.
  if (p.size() > root.size() && p.compare(0, root.size(), root) == 0 && p[root.size()] == '/')
    return p.substr(root.size() + 1);
  return p;
}

bool AssetFiles::InGameFolders(std::string_view path, std::string_view namingFile) {
  return FolderBounds::InsideAny(
      Resolve(path), {Resolve(""), Normalize(SB_ASSETS_DIR),
                      namingFile.empty() ? std::string() : FolderBounds::FolderOf(Resolve(namingFile))});
}

bool AssetFiles::Exists(std::string_view path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(Resolve(path), ec);
}

// `out` is written only on success. An empty file succeeds with empty text.
bool AssetFiles::ReadText(const std::string& path, std::string& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Empty text is a syntax error and gives nullopt, while the text "null" gives an optional that
// holds a JSON null.
std::optional<Json> AssetFiles::ParseJson(std::string_view text, const std::string& label) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    log::Warn("{}: /: malformed JSON: {}", label, e.what());
    return std::nullopt;
  }
}

std::optional<Json> AssetFiles::LoadJson(const std::string& path) {
  std::string text;
  if (!ReadText(path, text)) {
    log::Warn("{}: /: cannot read file", path);
    return std::nullopt;
  }
  return ParseJson(text, path);
}

}  // namespace engine
