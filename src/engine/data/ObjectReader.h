#pragma once
// Builds scene objects from the one object format that prefabs, scenes and level overrides share:
//   {
//     "name": "Walker", "tag": "Enemy", "layer": "Enemy", "active": true,
//     "prefab": "enemies/Walker",                   // start from a copy of this prefab
//     "transform": {"position": [1, 2, 0], "rotation": [0, 180, 0], "scale": [1, 1, 1]},
//     "components": [{"type": "SmartEnemyGrounded", "speed": 3, "target": "../Player"}],
//     "children": [{"name": "FirePoint", "transform": {"position": [0.5, 0]}}]
//   }
// Rotation is Euler degrees (a single number turns about z). A component entry's keys other than
// "type" and "enabled" are fields; a component whose own fields are called "type" or "enabled"
// gets them through a nested "fields" object. On an object made from a prefab, the n-th entry of
// a type overrides the fields of the n-th component of that type the copy already has (more
// entries add components), and a child entry whose "name" matches a child of the copy changes
// that child instead of adding one. Everything is built as templates; nothing runs until a copy
// is made into a scene.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace engine {

class SceneObject;
class Component;
class LoadContext;
struct TypeInfo;

class ObjectReader {
 public:
  explicit ObjectReader(LoadContext& ctx) : ctx_(ctx) {}
  ~ObjectReader();
  ObjectReader(const ObjectReader&) = delete;
  ObjectReader& operator=(const ObjectReader&) = delete;

  // Builds the object `j` describes (ctx.path must name `j`) under `parent`, or as a root template.
  // Null only when `j` is not an object.
  SceneObject* Build(const Json& j, SceneObject* parent, int depth = 0);
  // Changes an existing object as `j` says (the override of a prefab copy).
  void Apply(SceneObject& obj, const Json& j, bool fromPrefab, int depth = 0);
  // A template copy of `tpl` under `parent` (a root template when null), keeping tpl's local placement.
  SceneObject& CopyTemplate(const SceneObject& tpl, SceneObject* parent);
  // Reads `fields` (an object of field values) into `c`, with relative references from its object.
  void ReadComponentFields(Component& c, const TypeInfo& type, const Json& fields);
  // The component of `type` to write overrides into: the `nth` of that type on `obj`, or a new one.
  static Component* ComponentFor(SceneObject& obj, const TypeInfo& type, int nth);

  static constexpr int kMaxDepth = 48;

 private:
  void ApplyTransform(SceneObject& obj, const Json& t);
  void ApplyComponents(SceneObject& obj, const Json& list);
  void ApplyChildren(SceneObject& obj, const Json& list, bool fromPrefab, int depth);
  LoadContext& ctx_;
  Ref<SceneObject> holder_;  // parent of copies that become root templates
};

}  // namespace engine
