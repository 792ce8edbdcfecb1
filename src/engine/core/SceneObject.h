/*
 * Ties a name, tag and layer to one embedded transform and a list of owned components. Component
 * lookups scan that list by dynamic type, and the hierarchy lookups repeat the scan while walking
 * the transform's children or parents. The runtime and Component are friends because they share
 * the state flags kept here. The template bodies that need complete types from other headers
 * follow the class.
 */
#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class SceneObject : public Object {
 public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  // A layer outside 0 to 31 falls back to 0, so 40 is stored as 0.
  void SetLayer(int l) { layer_ = (l >= 0 && l < 32) ? l : 0; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* parent() const { return transform_.parent() ? &transform_.parent()->object() : nullptr; }
  SceneObject& rootObject() { return transform_.root().object(); }
  Scene* scene() const { return scene_; }
  // Objects of a template (prefab) never run; they are copied by Clone.
  bool isTemplate() const { return isTemplate_; }
  // Marked by Destroy; removed at the end of the frame.
  bool IsDestroyed() const { return destroyPending_; }

  template <class T, class... A>
  T& Add(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    // The reference is taken before the pointer is moved away; it stays valid because the
    // component itself does not move on the heap.
    T& ref = *c;
    // Must come before AddComponent, which may run OnCreate at once and so needs the full type
    // entry in place.
    TypeOf<T>();  // make the type known for cloning
    AddComponent(std::move(c));
    return ref;
  }
  Component& AddComponent(std::unique_ptr<Component> c);

  template <class T>
  T* Get() const {
    // Components are tried in the order they were added, and a base class or interface as T
    // matches derived components too. Those waiting to be destroyed are skipped.
    for (auto& c : components_)
      if (!c->destroyPending_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyPending_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first. Inactive ones only when asked.
  template <class T>
  T* GetInChildren(bool includeInactive = false) const {
    // Template objects are exempt from the active test here and below, so a prefab can be searched
    // without asking for inactive objects.
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (T* t = Get<T>()) return t;
    for (Transform* c : transform_.children())
      if (includeInactive || c->object().activeInHierarchy_ || isTemplate_)
        if (T* t = c->object().template GetInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive, true);
    return out;
  }
  template <class T>
  T* GetInParent() const {
    // The search starts at this object, not at its parent, and ignores whether the objects are
    // active.
    for (const SceneObject* o = this; o; o = o->parent())
      if (T* t = o->Get<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Descendant by path ("Body/FirePoint"); ".." steps up.
  SceneObject* Find(std::string_view path) const;

  // Internal: used by Transform and the runtime.
  void SetParentObject(SceneObject* parent, bool worldPositionStays);
  int RootIndex() const;
  void SetRootIndex(int index);

 private:
  friend class Runtime;
  friend class Component;

  // Appends matches parent before child, in sibling order. An inactive object that fails the test
  // ends the walk for its whole subtree.
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool top) const {
    if (!top && !includeInactive && !activeInHierarchy_ && !isTemplate_) return;
    if (top && !includeInactive && !activeInHierarchy_ && !isTemplate_) return;
    for (T* t : GetAll<T>()) out.push_back(t);
    for (Transform* c : transform_.children())
      c->object().template CollectInChildren<T>(out, includeInactive, false);
  }
  template <class T>
  static void TypeOf();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  // The object's own switch. It can be true while activeInHierarchy_ is false, for example under
  // an inactive parent.
  bool activeSelf_ = true;
  // The effective state, which starts false, so components added before the object becomes active
  // wait for their OnCreate.
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool destroyPending_ = false;
  bool removed_ = false;
  // Not owned; null while the object belongs to no scene.
  Scene* scene_ = nullptr;
  // Receives *this during construction, which works because the Transform constructor only binds
  // the reference.
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/TypeInfo.h"

// Defined after the TypeInfo.h include because the body needs the complete Types class.
template <class T>
void engine::SceneObject::TypeOf() {
  engine::Types::Of<T>();
}

// Lives here because it needs the complete SceneObject; it searches the component's own object.
template <class T>
T* engine::Component::Get() const {
  return object_->template Get<T>();
}
