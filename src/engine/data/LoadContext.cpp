/*
 * Collects the object and component references met while a file is read and settles them once its
 * objects exist. ResolveObject and ResolveComponent queue each non-empty reference with its
 * setter, its holder and its JSON path. ResolveDeferred later runs the queue through Find and
 * hands each setter a result or null. Assets do not wait: LoadAsset fetches them at once through
 * AssetLoaders.
 */
#include "engine/data/LoadContext.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/AssetFiles.h"
#include "engine/data/AssetLoaders.h"
#include "engine/data/Prefabs.h"
#include "engine/data/Resources.h"

namespace engine {

// Null and "" call the setter at once and never enter the queue, so Find can read the first
// character of a string reference without a length check.
void LoadContext::ResolveObject(const Json& value, std::function<void(SceneObject*)> set) {
  if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
    set(nullptr);
    return;
  }
  Pending p;
  // `current` and `path` change as reading goes on, so both are copied now; ResolveDeferred needs
  // them to search from the right object and to name the right place in a warning.
  p.from = current;
  p.value = value;
  p.path = path;
  p.setObject = std::move(set);
  pending_.push_back(std::move(p));
}

// The type argument is not needed: the setter returns true when it accepts a component, and
// ResolveDeferred relies on that answer to pick one.
void LoadContext::ResolveComponent(const Json& value, const std::type_info&,
                                   std::function<bool(Component*)> set) {
  if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
    set(nullptr);
    return;
  }
  Pending p;
  p.from = current;
  p.value = value;
  p.path = path;
  p.setComponent = std::move(set);
  pending_.push_back(std::move(p));
}

std::shared_ptr<void> LoadContext::LoadAsset(const std::type_info& type, const std::string& p) {
  if (p.empty()) return nullptr;
  // Assets come from the game's folders (or from beside the file that names them) only.
  std::string target = AssetFiles::Resolve(std::string_view(p).substr(0, p.find('#')));
  if (!AssetFiles::InGameFolders(target, file)) {
    Warn("asset \"" + p + "\" lies outside the game's folders; refused");
    return nullptr;
  }
  bool noLoader = false;
  auto asset = AssetLoaders::Load(type, p, &noLoader);
  if (noLoader) {
    // Falls back to the compiler's type name when the asset type is not registered by name.
    const TypeInfo* t = Types::Find(type);
    Warn("no loader for assets of type " + std::string(t ? t->name : type.name()) + " (\"" + p + "\")");
  } else if (!asset) {
    Warn("cannot load asset \"" + p + "\"");
  }
  return asset;
}

SceneObject* LoadContext::FindInFile(SceneObject* from, const std::string& p) {
  if (!p.empty() && p[0] == '/') {
    std::string rest = p.substr(1);
    size_t slash = rest.find('/');
    std::string first = rest.substr(0, slash);
    // Roots may share a name: when the rest of the path is not found under one, the search goes on
    // with the next. For "/Player/Body", first is "Player" and "Body" is looked up below it.
    for (SceneObject* r : roots)
      if (r && r->name() == first) {
        if (slash == std::string::npos) return r;
        if (SceneObject* o = r->Find(rest.substr(slash + 1))) return o;
      }
    return nullptr;
  }
  if (from)
    if (SceneObject* o = from->Find(p)) return o;
  // A relative path that fails from the holder is tried once more from the roots, "Player"
  // becoming "/Player". The added slash takes the branch above, so the recursion is one level
  // deep.
  return FindInFile(nullptr, "/" + p);
}

SceneObject* LoadContext::Find(const Pending& p, std::string& why) {
  const Json& v = p.value;
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if (SceneObject* o = FindInFile(p.from, s)) return o;
    // A leading '/' or '.' marks a path to an object, so such strings never fall back to a prefab.
    if (s[0] != '/' && s[0] != '.' && Prefabs::Exists(s))
      if (SceneObject* t = Prefabs::Get(s)) return t;
    why = "no object or prefab \"" + s + "\"";
    return nullptr;
  }
  if (!v.is_object() || v.size() != 1) {
    why = "a reference is a path, or an object with one of \"path\", \"prefab\", \"resource\", \"mapObject\"";
    return nullptr;
  }
  auto it = v.begin();
  const std::string& key = it.key();
  const Json& arg = it.value();
  if (key == "mapObject") {
    if (!arg.is_number_integer()) {
      why = "\"mapObject\" takes an object id";
      return nullptr;
    }
    // Id 0 means no object. `why` stays empty, which keeps ResolveDeferred from logging a dangling
    // reference.
    if (arg.get<int64_t>() == 0) return nullptr;
    auto m = mapObjects.find(static_cast<int>(arg.get<int64_t>()));
    if (m == mapObjects.end() || !m->second) {
      why = "no map object with id " + arg.dump();
      return nullptr;
    }
    return m->second;
  }
  if (!arg.is_string() || arg.get_ref<const std::string&>().empty()) {
    why = "\"" + key + "\" takes a name";
    return nullptr;
  }
  const std::string& s = arg.get_ref<const std::string&>();
  if (key == "path") {
    if (SceneObject* o = FindInFile(p.from, s)) return o;
    why = "no object at \"" + s + "\"";
  } else if (key == "prefab") {
    if (SceneObject* t = Prefabs::Get(s)) return t;
    why = "unknown prefab \"" + s + "\"";
  } else if (key == "resource") {
    if (SceneObject* t = Resources::Load(s)) return t;
    why = "unknown resource \"" + s + "\"";
  } else {
    why = "unknown reference kind \"" + key + "\"";
  }
  return nullptr;
}

void LoadContext::ResolveDeferred() {
  // Resolving may load prefabs, which use their own contexts; entries added meanwhile (none are
  // expected) are handled by the loop as well.
  for (size_t i = 0; i < pending_.size(); ++i) {
    // Moved out of the vector because Find or a setter may add entries, and a reallocation would
    // leave a reference into it dangling.
    Pending p = std::move(pending_[i]);
    std::string why;
    SceneObject* o = Find(p, why);
    auto saved = path;
    // Warn reports the current path, so the one saved with the reference is put back while it is
    // handled.
    path = p.path;
    if (p.setObject) {
      p.setObject(o);
      if (!o && !why.empty()) Warn("dangling reference: " + why);
    } else if (p.setComponent) {
      bool found = false;
      // Components are offered in order and the first one the setter accepts wins; destroyed ones
      // are passed over.
      if (o)
        for (auto& c : o->components())
          if (!c->IsDestroyed() && p.setComponent(c.get())) {
            found = true;
            break;
          }
      if (!found) {
        // The setter is still called with null, so the field ends up empty instead of keeping an
        // earlier value.
        p.setComponent(nullptr);
        if (o) why = "\"" + o->name() + "\" has no component of the wanted type";
        if (!why.empty()) Warn("dangling reference: " + why);
      }
    }
    path = std::move(saved);
  }
  pending_.clear();
}

}  // namespace engine
