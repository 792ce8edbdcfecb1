#pragma once
// Reading fields from a prefab, scene or level file. Object references are kept until the whole
// hierarchy of the file exists and are then resolved in one pass (ResolveDeferred).
//
// How a reference is written in data:
//   null or ""                   no object
//   "../FirePoint", "Body/Gun"   a path from the object that holds the field ("." is that object,
//                                ".." its parent); tried first
//   "/Player/Body"               a path from the file's roots: the first name is a root object
//   "Player"                     when no object is found from the holder, the same from the roots
//   "fx/Explosion"               when no object of the file matches either, the prefab of that
//                                name (a template)
//   {"path": "../FirePoint"}     only an object of the file, never a prefab
//   {"prefab": "fx/Explosion"}   only a prefab
//   {"resource": "HealthBar"}    a template through the resources map
//   {"mapObject": 12}            the object made from the level editor's object 12 (level files)
// A component reference names the object the same way and takes its first component of the
// wanted type. A reference that finds nothing logs one line naming the file and the JSON path.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

class SceneObject;

class LoadContext : public FieldContext {
 public:
  explicit LoadContext(std::string fileName) { file = std::move(fileName); }
  ~LoadContext() override = default;

  // The object whose components are being read; relative paths start here.
  SceneObject* current = nullptr;
  // Root objects of the file, for "/..." paths and names of other roots.
  std::vector<SceneObject*> roots;
  // Objects made from the level editor's object ids.
  std::unordered_map<int, SceneObject*> mapObjects;

  void ResolveObject(const Json& value, std::function<void(SceneObject*)> set) override;
  void ResolveComponent(const Json& value, const std::type_info& type,
                        std::function<bool(Component*)> set) override;
  std::shared_ptr<void> LoadAsset(const std::type_info& type, const std::string& path) override;

  // Resolves every reference read so far. Call once the file's objects all exist.
  void ResolveDeferred();
  size_t pendingCount() const { return pending_.size(); }

 private:
  struct Pending {
    SceneObject* from = nullptr;
    Json value;
    std::vector<std::string> path;
    std::function<void(SceneObject*)> setObject;
    std::function<bool(Component*)> setComponent;
  };
  // The object `value` names, or null (with `why` filled) when it names nothing.
  SceneObject* Find(const Pending& p, std::string& why);
  SceneObject* FindInFile(SceneObject* from, const std::string& path);
  std::vector<Pending> pending_;
};

}  // namespace engine
