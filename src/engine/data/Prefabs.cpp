/*
 * Turns prefab JSON into engine templates and keeps the keyed ones for reuse. Get and LoadFile
 * choose a key and a source, LoadKeyed answers from the cache or guards the load against loops,
 * and Build does the reading and resolves references. FromText and FromJson reach Build with an
 * empty key, so their templates are not remembered. The cache, the definitions and the loop guards
 * sit in one static State with no lock.
 */
#include "engine/data/Prefabs.h"

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetFiles.h"
#include "engine/data/DataComponents.h"
#include "engine/data/LoadContext.h"
#include "engine/data/ObjectReader.h"

namespace engine {

namespace {
struct State {
  std::map<std::string, Json, std::less<>> defined;
  std::map<std::string, Ref<SceneObject>, std::less<>> loaded;  // by name or by file path
  std::set<std::string, std::less<>> loading;
  int depth = 0;
};
State& S() {
  static State s;
  return s;
}

// The name becomes part of a file path, so a leading slash, a backslash or ".." anywhere is
// refused: "fx/Explosion" passes, "a..b" does not.
bool ValidName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name[0] == '/') return false;
  for (char c : name)
    if (c == '\0' || c == '\\') return false;
  return name.find("..") == std::string_view::npos;
}

SceneObject* Build(const Json& j, const std::string& label, const std::string& cacheKey) {
  RegisterDataComponents();
  State& s = S();
  LoadContext ctx(label);
  SceneObject* root = nullptr;
  {
    ObjectReader reader(ctx);
    root = reader.Build(j, nullptr);
  }
  if (!root) return nullptr;
  ctx.roots = {root};
  // Known before its references resolve, so a prefab may name its own template.
  if (!cacheKey.empty()) s.loaded[cacheKey] = root;
  ctx.ResolveDeferred();
  return root;
}

SceneObject* LoadKeyed(const std::string& key, const std::string& file, const Json* defined) {
  State& s = S();
  // The cache is asked before `loading`, because while Build resolves references the key is in
  // both and the template must win. An entry whose object is gone is dropped and built anew.
  if (auto it = s.loaded.find(key); it != s.loaded.end()) {
    if (SceneObject* o = it->second.get()) return o;
    s.loaded.erase(it);
  }
  if (s.loading.count(key)) {
    log::Warn("{}: /: the prefab is used inside itself; that copy is left out", file);
    return nullptr;
  }
  // Depth counts the loads in progress, so 32 may be open at once and the next is refused.
  if (s.depth >= 32) {
    log::Warn("{}: /: prefabs nested too deeply; left out", file);
    return nullptr;
  }
  std::optional<Json> j;
  if (defined)
    j = *defined;
  else
    j = AssetFiles::LoadJson(file);
  if (!j) return nullptr;
  s.loading.insert(key);
  ++s.depth;
  SceneObject* root = Build(*j, file, key);
  --s.depth;
  s.loading.erase(key);
  return root;
}
}  // namespace

std::string Prefabs::FileOf(std::string_view name) {
  return AssetFiles::Resolve("prefabs/" + std::string(name) + ".prefab.json");
}

bool Prefabs::Exists(std::string_view name) {
  if (!ValidName(name)) return false;
  if (S().defined.count(name)) return true;
  return AssetFiles::Exists("prefabs/" + std::string(name) + ".prefab.json");
}

SceneObject* Prefabs::Get(std::string_view name) {
  if (!ValidName(name)) return nullptr;
  State& s = S();
  std::string key(name);
  if (auto d = s.defined.find(name); d != s.defined.end()) {
    Json copy = d->second;  // the definition may be replaced while it loads
    return LoadKeyed(key, key + ".prefab.json", &copy);
  }
  if (!AssetFiles::Exists("prefabs/" + key + ".prefab.json")) return nullptr;
  return LoadKeyed(key, FileOf(name), nullptr);
}

SceneObject* Prefabs::LoadFile(const std::string& path) {
  std::string file = AssetFiles::Resolve(path);
  // The prefix keeps path keys apart from name keys, so a file reached both ways gets a template
  // for each.
  return LoadKeyed("file:" + file, file, nullptr);
}

SceneObject* Prefabs::FromText(std::string_view text, const std::string& label) {
  auto j = AssetFiles::ParseJson(text, label);
  if (!j) return nullptr;
  return FromJson(*j, label);
}

SceneObject* Prefabs::FromJson(const Json& j, const std::string& label) {
  return Build(j, label, "");
}

void Prefabs::Define(std::string name, Json j) {
  State& s = S();
  // The next Get must build from the new definition; the erase comes before `name` is moved from.
  s.loaded.erase(name);
  s.defined[std::move(name)] = std::move(j);
}

void Prefabs::Clear() {
  State& s = S();
  s.defined.clear();
  s.loaded.clear();
}

}  // namespace engine
