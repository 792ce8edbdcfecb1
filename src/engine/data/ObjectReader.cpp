/*
 * Turns JSON object descriptions into template objects, recursing through their children. Build
 * makes or copies an object, then Apply walks its keys and passes transforms, components and
 * children to their own methods; ApplyChildren calls Build or Apply again one level deeper. Bad
 * input is logged through the shared LoadContext and skipped, so the rest of the object is still
 * read. That context also carries the JSON path for messages and the current object for relative
 * references, and both must be restored after each step. References are only queued here, so the
 * context's ResolveDeferred has to run after building.
 */
#include "engine/data/ObjectReader.h"

#include <map>

#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/LoadContext.h"
#include "engine/data/Prefabs.h"

namespace engine {

namespace {
// Adds one step to the JSON path for the length of a scope. The destructor removes it on every
// early `continue` or `return`, so later warnings still name the right place.
struct PathPush {
  LoadContext& ctx;
  PathPush(LoadContext& c, std::string part) : ctx(c) { ctx.path.push_back(std::move(part)); }
  ~PathPush() { ctx.path.pop_back(); }
};
}  // namespace

// Copies that became roots were detached in CopyTemplate, so they outlive the holder.
ObjectReader::~ObjectReader() {
  if (SceneObject* h = holder_.get()) Runtime::Get().Destroy(*h);
}

SceneObject& ObjectReader::CopyTemplate(const SceneObject& tpl, SceneObject* parent) {
  Runtime& rt = Runtime::Get();
  SceneObject* under = parent;
  if (!under) {
    // Made on first need and reused for later root copies.
    if (!holder_) holder_ = &rt.CreateTemplate("<copies>");
    under = holder_.get();
  }
  SceneObject& copy = rt.Clone(tpl, under, true);
  if (!parent) copy.SetParentObject(nullptr, false);  // stays among the templates
  // Written after the reparenting, so the copy ends with tpl's local values whatever the moves did
  // to them.
  copy.transform().SetLocalPosition(tpl.transform().localPosition());
  copy.transform().SetLocalRotation(tpl.transform().localRotation());
  copy.transform().SetLocalScale(tpl.transform().localScale());
  return copy;
}

// A missing or wrong prefab does not stop the build: a plain object is made instead and the
// remaining keys still apply to it. `fromPrefab` then stays false, so child entries are added
// rather than matched by name.
SceneObject* ObjectReader::Build(const Json& j, SceneObject* parent, int depth) {
  if (!j.is_object()) {
    ctx_.Warn("expected an object");
    return nullptr;
  }
  SceneObject* obj = nullptr;
  bool fromPrefab = false;
  if (auto p = j.find("prefab"); p != j.end()) {
    PathPush pp(ctx_, "prefab");
    if (!p->is_string()) {
      ctx_.Warn("\"prefab\" takes a prefab name");
    } else if (SceneObject* tpl = Prefabs::Get(p->get<std::string>())) {
      obj = &CopyTemplate(*tpl, parent);
      fromPrefab = true;
    } else if (!Prefabs::Exists(p->get<std::string>())) {
      ctx_.Warn("unknown prefab \"" + p->get<std::string>() + "\"");
    }  // else the prefab's own file was at fault, and its loader has said so
  }
  if (!obj) obj = &Runtime::Get().CreateTemplate("Object", parent);
  Apply(*obj, j, fromPrefab, depth);
  return obj;
}

// Keys that are absent leave the object as it is, which is what lets the same method fill a new
// object and override a copy. `fromPrefab` matters only to the children.
void ObjectReader::Apply(SceneObject& obj, const Json& j, bool fromPrefab, int depth) {
  if (!j.is_object()) {
    ctx_.Warn("expected an object");
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    PathPush pp(ctx_, key);
    if (key == "prefab") continue;  // taken by Build
    if (key == "name") {
      if (v.is_string())
        obj.SetName(v.get<std::string>());
      else
        ctx_.Warn("\"name\" takes a string");
    } else if (key == "tag") {
      if (!v.is_string()) {
        ctx_.Warn("\"tag\" takes a string");
      } else {
        // An unknown tag is logged but still set.
        if (!Layers::IsTag(v.get<std::string>())) ctx_.Warn("unknown tag \"" + v.get<std::string>() + "\"");
        obj.SetTag(v.get<std::string>());
      }
    } else if (key == "layer") {
      // Stays -1 for an unknown name or a number outside 0 to 31, and the object then keeps its
      // layer.
      int index = -1;
      if (v.is_string()) {
        index = ctx_.LayerIndex(v.get<std::string>());
        if (index < 0) ctx_.Warn("unknown layer \"" + v.get<std::string>() + "\"");
      } else if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < 32) {
        index = static_cast<int>(v.get<int64_t>());
      } else {
        ctx_.Warn("\"layer\" takes a layer name");
      }
      if (index >= 0) obj.SetLayer(index);
    } else if (key == "active") {
      if (v.is_boolean())
        obj.SetActive(v.get<bool>());
      else
        ctx_.Warn("\"active\" takes true or false");
    } else if (key == "transform") {
      ApplyTransform(obj, v);
    } else if (key == "components") {
      ApplyComponents(obj, v);
    } else if (key == "children") {
      ApplyChildren(obj, v, fromPrefab, depth);
    } else {
      ctx_.Warn("unknown key \"" + key + "\"");
    }
  }
}

void ObjectReader::ApplyTransform(SceneObject& obj, const Json& t) {
  if (!t.is_object()) {
    ctx_.Warn("\"transform\" takes an object");
    return;
  }
  Transform& tr = obj.transform();
  for (auto it = t.begin(); it != t.end(); ++it) {
    PathPush pp(ctx_, it.key());
    const std::string& key = it.key();
    if (key == "position") {
      // Reading starts from the present position, so a part the read does not write keeps its
      // value.
      vec3 p = tr.localPosition();
      if (FieldTraits<vec3>::Read(p, it.value(), ctx_))
        tr.SetLocalPosition(p);
      else
        ctx_.Warn("\"position\" takes [x, y] or [x, y, z]");
    } else if (key == "rotation") {
      vec3 e = tr.localEulerAngles();
      float z = 0.0f;
      if (it.value().is_number()) {
        // A single number replaces all three angles: an object at [0, 180, 0] given 90 ends at [0,
        // 0, 90], not [0, 180, 90].
        if (FieldTraits<float>::Read(z, it.value(), ctx_))
          tr.SetLocalEulerAngles(vec3(0, 0, z));
        else
          ctx_.Warn("\"rotation\" out of range");
      } else if (FieldTraits<vec3>::Read(e, it.value(), ctx_)) {
        tr.SetLocalEulerAngles(e);
      } else {
        ctx_.Warn("\"rotation\" takes degrees about z or [x, y, z] in degrees");
      }
    } else if (key == "scale") {
      vec3 s = tr.localScale();
      float k = 1.0f;
      // One number scales all axes alike, 2 giving [2, 2, 2]. A number that does not fit a float
      // falls through to the vector read.
      if (it.value().is_number() && FieldTraits<float>::Read(k, it.value(), ctx_)) {
        tr.SetLocalScale(vec3(k));
      } else if (FieldTraits<vec3>::Read(s, it.value(), ctx_)) {
        tr.SetLocalScale(s);
      } else {
        ctx_.Warn("\"scale\" takes a number or [x, y, z]");
      }
    } else {
      ctx_.Warn("unknown key \"" + key + "\"");
    }
  }
}

// `nth` counts from 0 over live components of exactly this type; a derived type does not count.
// With one such component on the object, nth 0 returns it, while nth 1 finds no match and adds a
// new one.
Component* ObjectReader::ComponentFor(SceneObject& obj, const TypeInfo& type, int nth) {
  int seen = 0;
  for (auto& c : obj.components()) {
    if (c->IsDestroyed() || Types::Of(*c).type != type.type) continue;
    if (seen++ == nth) return c.get();
  }
  if (!type.create) return nullptr;
  return &obj.AddComponent(type.create());
}

void ObjectReader::ReadComponentFields(Component& c, const TypeInfo& type, const Json& fields) {
  // LoadContext stores `current` with each queued reference, so it must be this component's object
  // during the read. The earlier value is put back for the caller.
  SceneObject* saved = ctx_.current;
  ctx_.current = &c.object();
  ReadFields(static_cast<void*>(&c), type.fields, fields, ctx_);
  ctx_.current = saved;
}

void ObjectReader::ApplyComponents(SceneObject& obj, const Json& list) {
  if (!list.is_array()) {
    ctx_.Warn("\"components\" takes a list");
    return;
  }
  // Counts the entries used so far for each type, which pairs the n-th entry with the n-th
  // component. Entries rejected before the count is raised do not shift the pairing.
  std::map<const TypeInfo*, int> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    PathPush pp(ctx_, std::to_string(i));
    const Json& e = list[i];
    if (!e.is_object()) {
      ctx_.Warn("a component entry is an object with a \"type\"");
      continue;
    }
    auto t = e.find("type");
    if (t == e.end() || !t->is_string()) {
      ctx_.Warn("a component entry needs a \"type\"");
      continue;
    }
    const std::string& typeName = t->get_ref<const std::string&>();
    const TypeInfo* type = Types::Find(typeName);
    if (!type) {
      PathPush pt(ctx_, "type");
      ctx_.Warn("unknown component type \"" + typeName + "\"");
      continue;
    }
    if (!type->create) {
      PathPush pt(ctx_, "type");
      ctx_.Warn("component type \"" + typeName + "\" cannot be made");
      continue;
    }
    Component* c = ComponentFor(obj, *type, seen[type]++);
    if (!c) continue;
    // One object of field values, read once, so every reference lands in its final place.
    Json fields = Json::object();
    for (auto it = e.begin(); it != e.end(); ++it) {
      const std::string& k = it.key();
      if (k == "type" || k == "fields") continue;
      // "enabled" switches the component itself unless the type declares a field of that name, in
      // which case it is treated like other fields.
      if (k == "enabled" && !type->FindField("enabled")) {
        if (it.value().is_boolean()) {
          c->SetEnabled(it.value().get<bool>());
        } else {
          PathPush pe(ctx_, k);
          ctx_.Warn("\"enabled\" takes true or false");
        }
        continue;
      }
      fields[k] = it.value();
    }
    if (auto f = e.find("fields"); f != e.end()) {
      if (f->is_object()) {
        // Runs after the outer keys are copied, so a value in "fields" wins over the same key
        // beside "type".
        for (auto it = f->begin(); it != f->end(); ++it) fields[it.key()] = it.value();
      } else {
        PathPush pf(ctx_, "fields");
        ctx_.Warn("\"fields\" takes an object");
      }
    }
    ReadComponentFields(*c, *type, fields);
  }
}

void ObjectReader::ApplyChildren(SceneObject& obj, const Json& list, bool fromPrefab, int depth) {
  if (!list.is_array()) {
    ctx_.Warn("\"children\" takes a list");
    return;
  }
  // The root is at depth 0 and each child one deeper, so an object at depth 48 is still made but
  // its children are dropped. This bounds the recursion between Build, Apply and this method.
  if (depth >= kMaxDepth) {
    ctx_.Warn("objects nested too deeply; children left out");
    return;
  }
  // Taken before the loop, so entries match only children the copy already had, not ones added by
  // this list. For a plain object it stays empty and each entry builds a new child.
  std::vector<SceneObject*> unmatched;
  if (fromPrefab)
    for (Transform* t : obj.transform().children()) unmatched.push_back(&t->object());
  for (size_t i = 0; i < list.size(); ++i) {
    PathPush pp(ctx_, std::to_string(i));
    const Json& e = list[i];
    SceneObject* existing = nullptr;
    // An entry with its own "prefab" is built as a new child even when its name matches.
    if (e.is_object() && !e.contains("prefab"))
      if (auto n = e.find("name"); n != e.end() && n->is_string())
        for (auto it = unmatched.begin(); it != unmatched.end(); ++it)
          if ((*it)->name() == n->get_ref<const std::string&>()) {
            existing = *it;
            // Each child is matched once, so with two children named "Gun" the first such entry
            // changes the first and the next entry the second. A third adds a new child.
            unmatched.erase(it);
            break;
          }
    if (existing)
      Apply(*existing, e, true, depth + 1);
    else
      Build(e, &obj, depth + 1);
  }
}

}  // namespace engine
