/*
 * Keeps an object's place in the hierarchy, its scene and its active state in step when any of
 * them changes. Parent links live in the transforms, while the runtime is asked to attach or
 * detach scene roots and to spread a changed active state. Reparenting therefore runs in a fixed
 * order: read the world pose, unlink, link, restore the pose, then compare the active state.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Children are owned by their parent.
  auto children = transform_.children();
  // Deletes through a copy of the child list. Nothing here unlinks this object from its own
  // parent, so whoever deletes a single child must detach it first.
  for (Transform* c : children) delete &c->object();
  components_.clear();
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // For a template, a removed object or one outside a scene only the flag is stored, and nothing
  // is propagated.
  if (isTemplate_ || removed_ || !scene_) return;
  bool parentActive = parent() ? parent()->activeInHierarchy_ : true;
  bool now = active && parentActive;
  if (now != activeInHierarchy_) Runtime::Get().PropagateActive(*this, now);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> c) {
  Component& ref = *c;
  c->object_ = this;
  components_.push_back(std::move(c));
  // On an inactive object the component is only stored. Otherwise OnCreate runs first, and since
  // it may disable or destroy the component or deactivate the object, all of that is checked again
  // before activation.
  if (activeInHierarchy_) {
    ref.created_ = true;
    ref.OnCreate();
    if (ref.enabled_ && !ref.live_ && activeInHierarchy_ && !ref.destroyPending_)
      Runtime::Get().Activate(ref);
  }
  return ref;
}

SceneObject* SceneObject::Find(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? &t->object() : nullptr;
}

void SceneObject::SetParentObject(SceneObject* parent, bool worldPositionStays) {
  // A parentless object that has no scene yet passes this test even for a null parent, so the call
  // can make it a root.
  if (parent == this->parent() && (parent || scene_)) return;
  // IsChildOf also holds for the object itself, so this refuses self-parenting as well as cycles.
  if (parent && parent->transform_.IsChildOf(transform_)) {
    log::Error("Cannot make {} a child of its own descendant {}", name_, parent->name_);
    return;
  }
  // The world pose must be read before unlinking, because it is computed through the old parent
  // chain.
  vec3 wp = transform_.position();
  quat wr = transform_.rotation();
  vec3 ws = transform_.lossyScale();
  Scene* oldScene = scene_;
  if (transform_.parent_)
    transform_.parent_->DetachChild(&transform_);
  else if (scene_)
    Runtime::Get().DetachRoot(*this);
  if (parent) {
    parent->transform_.AttachChild(&transform_, -1);
    Runtime::SetSceneRecursive(*this, parent->scene_, parent->isTemplate_);
  } else {
    // An object leaving its parent stays in its scene; one without a scene joins the active scene.
    Scene* target = oldScene ? oldScene : &Runtime::Get().activeScene();
    Runtime::Get().AttachRoot(*this, target);
  }
  if (worldPositionStays) {
    transform_.SetRotation(wr);
    vec3 ps = parent ? parent->transform_.lossyScale() : vec3(1.0f);
    vec3 ls = ws;
    // World scale 2 under a parent scale of 4 gives local scale 0.5. An axis where the parent
    // scale is zero keeps the world value, which avoids dividing by zero.
    for (int i = 0; i < 3; ++i) ls[i] = ps[i] != 0.0f ? ws[i] / ps[i] : ws[i];
    transform_.SetLocalScale(ls);
    transform_.SetPosition(wp);
  } else {
    // The local values stay but the world pose changes, so the flag is cleared to stop MarkDirty
    // from returning early.
    transform_.dirty_ = false;
    transform_.MarkDirty();
  }
  if (!scene_ || removed_) return;
  bool parentActive = parent ? parent->activeInHierarchy_ : !isTemplate_;
  bool now = activeSelf_ && parentActive && !isTemplate_;
  if (now != activeInHierarchy_) Runtime::Get().PropagateActive(*this, now);
}

// Returns 0 both for the first root and for an object that is not among the roots.
int SceneObject::RootIndex() const {
  if (!scene_) return 0;
  auto& r = scene_->roots();
  for (size_t i = 0; i < r.size(); ++i)
    if (r[i] == this) return static_cast<int>(i);
  return 0;
}

void SceneObject::SetRootIndex(int index) {
  if (!scene_ || parent()) return;
  Scene* s = scene_;
  Runtime::Get().DetachRoot(*this);
  Runtime::Get().AttachRoot(*this, s, index);
}

}  // namespace engine
