/*
 * Maps logical resource paths to files and loads prefabs and level maps as shared templates. The
 * map is read on the first lookup; Lookup tries the exact entries, then the patterns in file
 * order, and FileOf, Exists and Load all go through it. Load then resolves the file, checks its
 * folder, and either returns the cached template or picks a loader by the file's ending. The map,
 * the templates and the set of running loads share one static State, and after Clear the next
 * lookup reads the map again.
 */
#include "engine/data/Resources.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetFiles.h"
#include "engine/data/Prefabs.h"
#include "engine/data/TiledMap.h"

namespace engine {

namespace {
struct Pattern {
  std::string prefix, file;
};
struct State {
  bool loaded = false;
  std::string mapFile;
  std::map<std::string, std::string, std::less<>> exact;
  std::vector<Pattern> patterns;
  std::map<std::string, Ref<SceneObject>, std::less<>> templates;  // by file
  std::set<std::string, std::less<>> loading;                      // files being built now
};
State& S() {
  static State s;
  return s;
}

void Ensure() {
  if (!S().loaded) Resources::LoadMap();
}

bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// "{n}" or "{n:W}" in `file` replaced by `number`.
std::optional<std::string> Substitute(const std::string& file, const std::string& number) {
  // Only the first placeholder is replaced, and a file without one comes back unchanged.
  // "level_{n:2}.tmj" with "3" gives the spec ":2", width 2 and "level_03.tmj"; a number longer
  // than the width is not cut.
  size_t open = file.find("{n");
  if (open == std::string::npos) return file;
  size_t close = file.find('}', open);
  if (close == std::string::npos) return std::nullopt;
  std::string spec = file.substr(open + 2, close - open - 2);
  size_t width = 0;
  if (!spec.empty()) {
    // A colon and one or two digits, which keeps the width at 99 or less and stoul within range.
    if (spec[0] != ':' || spec.size() < 2 || spec.size() > 3) return std::nullopt;
    for (size_t i = 1; i < spec.size(); ++i)
      if (spec[i] < '0' || spec[i] > '9') return std::nullopt;
    width = std::stoul(spec.substr(1));
  }
  std::string n = number;
  if (n.size() < width) n.insert(0, width - n.size(), '0');
  return file.substr(0, open) + n + file.substr(close + 1);
}
}  // namespace

bool Resources::LoadMap(const std::string& file) {
  State& s = S();
  // Set before reading, so a missing or broken map is not read again on each lookup.
  s.loaded = true;
  s.exact.clear();
  s.patterns.clear();
  s.mapFile = AssetFiles::Resolve(file);
  auto j = AssetFiles::LoadJson(s.mapFile);
  if (!j) return false;
  FieldContext ctx;
  ctx.file = s.mapFile;
  if (!j->is_object()) {
    ctx.Warn("the resources map is an object");
    return false;
  }
  for (auto it = j->begin(); it != j->end(); ++it) {
    ctx.path = {it.key()};
    if (it.key() == "resources") {
      if (!it->is_object()) {
        ctx.Warn("\"resources\" takes an object of path -> file");
        continue;
      }
      for (auto e = it->begin(); e != it->end(); ++e) {
        ctx.path = {"resources", e.key()};
        if (e->is_string() && !e->get_ref<const std::string&>().empty())
          s.exact[e.key()] = e->get<std::string>();
        else
          ctx.Warn("a resource maps to a file name");
      }
    } else if (it.key() == "patterns") {
      if (!it->is_array()) {
        ctx.Warn("\"patterns\" takes a list");
        continue;
      }
      for (size_t i = 0; i < it->size(); ++i) {
        ctx.path = {"patterns", std::to_string(i)};
        const Json& p = (*it)[i];
        // The trial Substitute rejects a malformed placeholder here, once, rather than at each
        // lookup.
        if (!p.is_object() || !p.contains("prefix") || !p["prefix"].is_string() || !p.contains("file") ||
            !p["file"].is_string() || !Substitute(p["file"].get<std::string>(), "1")) {
          ctx.Warn("a pattern has a \"prefix\" and a \"file\" with {n}");
          continue;
        }
        s.patterns.push_back({p["prefix"].get<std::string>(), p["file"].get<std::string>()});
      }
    } else {
      ctx.Warn("unknown key \"" + it.key() + "\"");
    }
  }
  return true;
}

void Resources::Clear() {
  State& s = S();
  s.loaded = false;
  s.exact.clear();
  s.patterns.clear();
  s.templates.clear();
}

namespace {
std::string Lookup(std::string_view path) {
  Ensure();
  State& s = S();
  if (auto it = s.exact.find(path); it != s.exact.end()) return it->second;
  for (auto& p : s.patterns) {
    // The path must be longer than the prefix, so at least one character is left for the number.
    if (path.size() <= p.prefix.size() || path.compare(0, p.prefix.size(), p.prefix) != 0) continue;
    std::string number(path.substr(p.prefix.size()));
    // Nine digits at most fit an unsigned long, so stoul cannot throw. Going through a number
    // drops leading zeros: "007" becomes "7" before any padding.
    if (number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos) continue;
    if (auto f = Substitute(p.file, std::to_string(std::stoul(number)))) return *f;
  }
  return {};
}
}  // namespace

std::string Resources::FileOf(std::string_view path) {
  std::string file = Lookup(path);
  if (file.empty()) log::Warn("Resources: no resource at \"{}\" in {}", path, S().mapFile);
  return file;
}

bool Resources::Exists(std::string_view path) {
  std::string file = Lookup(path);
  return !file.empty() && AssetFiles::Exists(file);
}

SceneObject* Resources::Load(std::string_view path) {
  std::string file = FileOf(path);
  if (file.empty()) return nullptr;
  State& s = S();
  std::string abs = AssetFiles::Resolve(file);
  if (!AssetFiles::InGameFolders(abs, s.mapFile)) {
    log::Warn("Resources: \"{}\" maps to {}, which lies outside the game's folders; refused", path, file);
    return nullptr;
  }
  // Keyed by resolved file, so different logical paths to one file share a template; a dead
  // reference is dropped and the file loaded again.
  if (auto it = s.templates.find(abs); it != s.templates.end()) {
    if (SceneObject* o = it->second.get()) return o;
    s.templates.erase(it);
  }
  if (s.loading.count(abs)) {
    log::Warn("Resources: \"{}\" ({}) is used while it loads; left out", path, file);
    return nullptr;
  }
  // Marked only while the loader runs, so a file that leads back to itself ends in the warning
  // above instead of endless recursion.
  s.loading.insert(abs);
  SceneObject* t = nullptr;
  // Tested first, since a prefab file also ends in ".json" and would go to TiledMap.
  if (EndsWith(abs, ".prefab.json"))
    t = Prefabs::LoadFile(abs);
  else if (EndsWith(abs, ".tmj") || EndsWith(abs, ".json"))
    t = TiledMap::Load(abs);
  else
    log::Warn("Resources: \"{}\" maps to {}, which is not a prefab or a level", path, file);
  s.loading.erase(abs);
  if (!t) return nullptr;  // the loader has said why
  s.templates[abs] = t;
  return t;
}

}  // namespace engine
