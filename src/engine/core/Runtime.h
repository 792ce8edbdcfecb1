#pragma once
// The run-time world: scenes and their objects, the frame loop, creation, cloning, destruction and
// lookups. One frame:
//   1. systems' BeginFrame (input), focus changes;
//   2. physics steps of 0.02 s of game time: OnPhysicsStep, the systems' physics step (world step,
//      contacts), routines waiting for a physics step;
//   3. OnFirstFrame for components that need it, then OnFrame;
//   4. routines whose wait is over, delayed calls that are due, delayed destructions;
//   5. systems' Animate;
//   6. OnLateFrame;
//   7. systems' Render, end-of-frame routines, removal of destroyed objects.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

class Scene {
 public:
  std::string name;
  int buildIndex = -1;
  Json properties;  // per-scene flags from the build list
  const std::vector<SceneObject*>& roots() const { return roots_; }

 private:
  friend class Runtime;
  friend class SceneObject;
  std::vector<SceneObject*> roots_;
};

// Engine services that take part in the frame (physics, animation, rendering, input, audio).
class System {
 public:
  virtual ~System() = default;
  virtual void BeginFrame() {}
  virtual void PhysicsStep(float /*dt*/) {}
  virtual void Animate(float /*dt*/) {}
  virtual void Render() {}
  virtual void EndFrame() {}
  virtual void BeforeSceneUnload() {}
  // Lower runs first within a phase.
  virtual int order() const { return 0; }
};

class Runtime {
 public:
  static Runtime& Get();

  // Destroys everything (all scenes, persistent objects and templates) and resets the clock.
  void Reset();

  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return persistent_; }
  Scene& templateScene() { return templates_; }

  SceneObject& Create(std::string name, SceneObject* parent = nullptr);
  SceneObject& CreateTemplate(std::string name, SceneObject* parent = nullptr);
  SceneObject& Clone(const SceneObject& original, vec3 position, quat rotation, SceneObject* parent = nullptr,
                     bool active = true);
  SceneObject& Clone(const SceneObject& original, SceneObject* parent = nullptr, bool active = true);
  void Destroy(SceneObject& obj, float delay = 0.0f);
  void Destroy(Component& c);
  void SetActive(SceneObject& obj, bool active) { obj.SetActive(active); }
  void KeepAcrossScenes(SceneObject& obj);

  // Destroys every object of the active scene at once (callbacks run) and starts an empty scene.
  void ReplaceScene(std::string name, int buildIndex, Json properties = {});

  void Frame(float realDelta);
  void SetFocus(bool focused);
  bool focused() const { return focused_; }

  void AddSystem(System* s);
  void RemoveSystem(System* s);

  // Visits objects of the active and persistent scenes in order, depth first.
  void ForEachObject(const std::function<void(SceneObject&)>& f, bool includeInactive = false);
  template <class T>
  T* FindFirst(bool includeInactive = false);
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false);
  SceneObject* FindByName(std::string_view name, bool includeInactive = false);
  SceneObject* FindByTag(std::string_view tag);
  std::vector<SceneObject*> FindAllByTag(std::string_view tag);

  size_t liveComponentCount() const { return liveCount_; }

  // Internal: callbacks from SceneObject and Component.
  void Activate(Component& c);
  void Deactivate(Component& c);
  void AttachRoot(SceneObject& obj, Scene* scene, int index = -1);
  void DetachRoot(SceneObject& obj);
  void PropagateActive(SceneObject& obj, bool active);
  static void SetSceneRecursive(SceneObject& o, Scene* scene, bool isTemplate);

 private:
  Runtime();
  void ProcessFirstFrames();
  void Dispatch(void (Component::*fn)());
  void FlushDestroyed();
  void RemoveNow(SceneObject& obj);
  void RunDelayedDestroys();
  void CompactLive();
  void SortSystems();

  std::unique_ptr<Scene> active_;
  Scene persistent_;
  Scene templates_;
  std::vector<Component*> live_;
  size_t liveCount_ = 0;
  bool liveHoles_ = false;
  std::vector<Ref<Component>> firstFrames_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct DelayedDestroy {
    Ref<SceneObject> obj;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<System*> systems_;
  double physicsAccumulator_ = 0.0;
  bool focused_ = true;
  bool inFrame_ = false;
};

// ---- free functions for game code ----
inline SceneObject& Create(std::string name, SceneObject* parent = nullptr) {
  return Runtime::Get().Create(std::move(name), parent);
}
inline SceneObject& Clone(const SceneObject& original, vec3 position, quat rotation,
                          SceneObject* parent = nullptr, bool active = true) {
  return Runtime::Get().Clone(original, position, rotation, parent, active);
}
inline void Destroy(SceneObject& obj, float delay = 0.0f) {
  Runtime::Get().Destroy(obj, delay);
}
inline void Destroy(Component& c) {
  Runtime::Get().Destroy(c);
}
inline void KeepAcrossScenes(SceneObject& obj) {
  Runtime::Get().KeepAcrossScenes(obj);
}
template <class T>
T* FindFirst(bool includeInactive = false) {
  return Runtime::Get().FindFirst<T>(includeInactive);
}
template <class T>
std::vector<T*> FindAll(bool includeInactive = false) {
  return Runtime::Get().FindAll<T>(includeInactive);
}
inline SceneObject* FindByName(std::string_view name) {
  return Runtime::Get().FindByName(name);
}
inline SceneObject* FindByTag(std::string_view tag) {
  return Runtime::Get().FindByTag(tag);
}
RoutineHandle StartRoutine(Routine r);  // ownerless, for engine services

// Calls `fn` on every component implementing T on an active object (enabled or not). The set is
// taken first; objects destroyed or deactivated during the broadcast are skipped at their turn.
template <class T>
void Broadcast(const std::function<void(T&)>& fn);

// Calls the named method on every component of the object that declares it (none is no error).
void SendNamed(SceneObject& obj, std::string_view method, const Value& arg = {});

template <class T>
T* Runtime::FindFirst(bool includeInactive) {
  T* found = nullptr;
  ForEachObject(
      [&](SceneObject& o) {
        if (!found) found = o.Get<T>();
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<T*> Runtime::FindAll(bool includeInactive) {
  std::vector<T*> out;
  ForEachObject(
      [&](SceneObject& o) {
        for (T* t : o.GetAll<T>()) out.push_back(t);
      },
      includeInactive);
  return out;
}

template <class T>
void Broadcast(const std::function<void(T&)>& fn) {
  std::vector<Ref<T>> targets;
  for (T* t : FindAll<T>()) targets.emplace_back(t);
  for (auto& r : targets) {
    T* t = r.get();
    if (!t) continue;
    auto* c = dynamic_cast<Component*>(t);
    if (!c || c->IsDestroyed() || !c->object().activeInHierarchy()) continue;
    fn(*t);
  }
}

}  // namespace engine
