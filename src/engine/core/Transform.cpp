/*
 * Stores each pose relative to the parent and derives world values on demand. Setters write a
 * local value and mark the subtree dirty, which notifies the moved hook; localToWorld later
 * rebuilds the cached matrix through the parent chain. World setters convert into the parent's
 * space and then use the local setters. Parent changes go through the owning SceneObject, since
 * scene and active state depend on them.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

void Transform::MarkDirty() {
  // A dirty transform's descendants are dirty too, so the walk stops at the first dirty one.
  if (dirty_) return;
  dirty_ = true;
  // Called after the flag is set, so a listener that reads the world matrix gets the new one, not
  // the stale cache.
  if (movedHook_) movedHook_(*this);
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(vec3 p) {
  localPosition_ = p;
  dirty_ = false;  // force the notification even when already dirty
  MarkDirty();
}

void Transform::SetLocalRotation(quat q) {
  // Keeps the stored rotation at unit length, so repeated multiplication does not let it drift and
  // bring scaling into the matrix.
  localRotation_ = glm::normalize(q);
  dirty_ = false;
  MarkDirty();
}

vec3 Transform::localEulerAngles() const {
  return math::ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(vec3 d) {
  SetLocalRotation(math::Euler(d));
}

void Transform::SetLocalScale(vec3 s) {
  localScale_ = s;
  dirty_ = false;
  MarkDirty();
}

const mat4& Transform::localToWorld() const {
  if (dirty_) {
    mat4 local = glm::translate(mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(mat4(1.0f), localScale_);
    // Asking the parent first also cleans every dirty ancestor. That upholds the rule MarkDirty
    // relies on: nothing below a dirty transform is clean.
    world_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

vec3 Transform::position() const {
  return vec3(localToWorld()[3]);
}

void Transform::SetPosition(vec3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

quat Transform::rotation() const {
  // Multiplies rotations along the chain instead of decomposing the matrix, so scale does not
  // affect the result.
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(quat q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

vec3 Transform::eulerAngles() const {
  return math::ToEuler(rotation());
}
void Transform::SetEulerAngles(vec3 d) {
  SetRotation(math::Euler(d));
}

// Each of the two setters notifies separately, so the moved hook runs twice for this transform.
void Transform::SetPositionAndRotation(vec3 p, quat q) {
  SetRotation(q);
  SetPosition(p);
}

vec3 Transform::lossyScale() const {
  vec3 s = localScale_;
  // Multiplies axis by axis and ignores rotations between levels: (2,1,1) under (3,3,3) gives
  // (6,3,3). With rotated, unevenly scaled parents it is only an approximation.
  for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::Translate(vec3 delta, Space space) {
  if (space == Space::World)
    SetPosition(position() + delta);
  else
    SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(vec3 eulerDegrees, Space space) {
  quat q = math::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world axes.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

vec3 Transform::TransformPoint(vec3 p) const {
  return vec3(localToWorld() * vec4(p, 1.0f));
}

vec3 Transform::InverseTransformPoint(vec3 p) const {
  return vec3(glm::inverse(localToWorld()) * vec4(p, 1.0f));
}

vec3 Transform::TransformVector(vec3 v) const {
  // The zero w drops the translation but keeps rotation and scale, unlike TransformDirection,
  // which only rotates.
  return vec3(localToWorld() * vec4(v, 0.0f));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::AttachChild(Transform* child, int index) {
  // Any index out of range appends; reparenting passes -1 for this.
  if (index < 0 || index > static_cast<int>(children_.size())) index = static_cast<int>(children_.size());
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
}

void Transform::DetachChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
  child->parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_.SetParentObject(parent ? &parent->object() : nullptr, worldPositionStays);
}

Transform* Transform::GetChild(int i) const {
  return i >= 0 && i < static_cast<int>(children_.size()) ? children_[i] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  // For "Body/FirePoint" the first pass looks up "Body" and the second "FirePoint" below it. Empty
  // parts and "." are skipped, so an empty path returns this transform.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      t = t->parent_;
      if (!t) return nullptr;
      continue;
    }
    const Transform* next = nullptr;
    // Only direct children are compared, and the first in sibling order wins when names repeat.
    // Inactive children count too.
    for (Transform* c : t->children_)
      if (c->object().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
  }
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return owner_.RootIndex();
  auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    owner_.SetRootIndex(index);
    return;
  }
  auto& c = parent_->children_;
  // The index counts positions after removal: with A, B, C, moving A to 1 gives B, A, C. World
  // poses do not change, so nothing is marked dirty.
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
}

}  // namespace engine
