/*
 * Holds a local position, rotation and scale along with the links that form the hierarchy. World
 * values are computed from these through the parent chain, with the matrix cached until something
 * above or at this transform changes. Links are plain pointers, and the objects behind them are
 * deleted by their parent SceneObject. SetParent is the public way to change them.
 */
#pragma once
// Position, rotation and scale of a scene object relative to its parent, with ordered children.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  // A copy would share the owner and child links of the original, so copying is ruled out.
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return owner_; }

  vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(vec3 p);
  quat localRotation() const { return localRotation_; }
  void SetLocalRotation(quat q);
  vec3 localEulerAngles() const;
  void SetLocalEulerAngles(vec3 degrees);
  vec3 localScale() const { return localScale_; }
  void SetLocalScale(vec3 s);

  vec3 position() const;
  void SetPosition(vec3 p);
  quat rotation() const;
  void SetRotation(quat q);
  vec3 eulerAngles() const;
  void SetEulerAngles(vec3 degrees);
  void SetPositionAndRotation(vec3 p, quat q);
  vec3 lossyScale() const;

  vec3 right() const { return rotation() * vec3(1, 0, 0); }
  vec3 up() const { return rotation() * vec3(0, 1, 0); }
  vec3 forward() const { return rotation() * vec3(0, 0, 1); }

  void Translate(vec3 delta, Space space = Space::World);
  void Rotate(vec3 eulerDegrees, Space space = Space::Self);

  vec3 TransformPoint(vec3 p) const;
  vec3 InverseTransformPoint(vec3 p) const;
  // Applies rotation only, so the length of the vector is kept.
  vec3 TransformDirection(vec3 d) const { return rotation() * d; }
  vec3 InverseTransformDirection(vec3 d) const { return glm::inverse(rotation()) * d; }
  vec3 TransformVector(vec3 v) const;

  const mat4& localToWorld() const;
  mat4 worldToLocal() const { return glm::inverse(localToWorld()); }

  Transform* parent() const { return parent_; }
  Transform& root();
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  // Finds a descendant by a slash-separated path of names ("Body/FirePoint").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;  // true for itself too
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // The huge index relies on SetSiblingIndex clamping it to the end of the parent's list.
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

  // Called when the world placement of a transform may have changed (the physics layer listens).
  using MovedHook = void (*)(Transform&);
  // One plain function pointer serves all transforms: setting a hook replaces the previous one,
  // and null turns notification off.
  static void SetMovedHook(MovedHook h) { movedHook_ = h; }

 private:
  friend class SceneObject;
  friend class Runtime;
  void MarkDirty();
  // This and DetachChild change only the links. The caller must also mark the transform dirty and
  // update scene and active state, as SetParentObject does.
  void AttachChild(Transform* child, int index);
  void DetachChild(Transform* child);

  SceneObject& owner_;
  vec3 localPosition_{0.0f};
  // The identity rotation, with w first.
  quat localRotation_{1, 0, 0, 0};
  vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // Mutable because the const localToWorld fills the cache; valid only while dirty_ is false.
  mutable mat4 world_{1.0f};
  mutable bool dirty_ = true;
  static inline MovedHook movedHook_ = nullptr;
};

}  // namespace engine
