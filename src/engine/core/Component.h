#pragma once
// The base of every behaviour attached to a scene object.
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Value.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool isActiveAndEnabled() const;
  // Marked by Destroy (of this component or its object); removed at the end of the frame.
  bool IsDestroyed() const;

  template <class T>
  T* Get() const;

  // ---- callbacks, in the order of a frame (see Runtime) ----
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnFirstFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnFocus(bool /*focused*/) {}

  // ---- routines ----
  // Runs the routine at once up to its first wait. Routines end when the object is deactivated or
  // destroyed, or when stopped here.
  RoutineHandle StartRoutine(Routine r);
  void StopRoutine(RoutineHandle h);
  void StopAllRoutines();

  // ---- methods by name ----
  // Delay 0 runs on the next frame, never inside this call. Calls survive deactivation and end
  // with destruction or cancellation.
  void CallLater(std::string_view method, float delay);
  void CallRepeating(std::string_view method, float firstDelay, float period);
  void CancelCalls();
  void CancelCalls(std::string_view method);
  bool IsCallPending(std::string_view method) const;
  bool IsCallPending() const;
  // Calls a declared method of this component; false when it declares none of that name.
  bool Call(std::string_view method, const Value& arg = {});

  const TypeInfo& type() const;

 private:
  friend class SceneObject;
  friend class Runtime;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;  // OnCreate has run
  bool live_ = false;     // OnEnable has run and OnDisable not since
  bool firstFrameDone_ = false;
  bool firstFrameQueued_ = false;
  bool destroyPending_ = false;
  int32_t liveIndex_ = -1;
};

}  // namespace engine

// Component::Get<T> reads the object's components, so its body lives with SceneObject.
#include "engine/core/SceneObject.h"
