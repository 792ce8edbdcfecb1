/*
 * Carries objects from creation to deletion and drives the frame. Objects hang in the root list of
 * a scene or under a parent; PropagateActive switches whole subtrees on or off and passes
 * components through Activate and Deactivate, which keep live_, the list the frame callbacks are
 * sent to. Entries of live_ are blanked instead of erased, so callbacks may change the world while
 * a loop walks it, and CompactLive closes the gaps at the end of the frame. Destroy only marks and
 * queues; FlushDestroyed and RemoveNow run the last callbacks and free the memory.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/CallScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

namespace engine {

namespace {
void CollectSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (Transform* c : o.transform().children()) CollectSubtree(c->object(), out);
}
}  // namespace

Runtime& Runtime::Get() {
  static Runtime r;
  return r;
}

Runtime::Runtime() : active_(std::make_unique<Scene>()) {
  persistent_.name = "KeepAcrossScenes";
  templates_.name = "Templates";
}

// ---------------------------------------------------------------- creation

SceneObject& Runtime::Create(std::string name, SceneObject* parent) {
  auto* o = new SceneObject(std::move(name));
  if (parent) {
    o->SetParentObject(parent, false);
  } else {
    AttachRoot(*o, active_.get());
    // Set directly, without PropagateActive: no component has been added here, so no callbacks are
    // due.
    o->activeInHierarchy_ = true;
  }
  return *o;
}

SceneObject& Runtime::CreateTemplate(std::string name, SceneObject* parent) {
  auto* o = new SceneObject(std::move(name));
  // PropagateActive keeps objects with this mark inactive, so it runs no OnCreate or OnEnable on a
  // template's components.
  o->isTemplate_ = true;
  if (parent)
    o->SetParentObject(parent, false);
  else
    AttachRoot(*o, &templates_);
  return *o;
}

void Runtime::SetSceneRecursive(SceneObject& o, Scene* scene, bool isTemplate) {
  o.scene_ = scene;
  o.isTemplate_ = isTemplate;
  for (Transform* c : o.transform().children()) SetSceneRecursive(c->object(), scene, isTemplate);
}

void Runtime::AttachRoot(SceneObject& obj, Scene* scene, int index) {
  auto& roots = scene->roots_;
  // With three roots, both -1 and 7 become 3, which appends.
  if (index < 0 || index > static_cast<int>(roots.size())) index = static_cast<int>(roots.size());
  roots.insert(roots.begin() + index, &obj);
  SetSceneRecursive(obj, scene, scene == &templates_);
}

// Leaves scene_ pointing at the old scene until AttachRoot sets the new one for the whole subtree.
void Runtime::DetachRoot(SceneObject& obj) {
  if (!obj.scene_) return;
  auto& roots = obj.scene_->roots_;
  roots.erase(std::remove(roots.begin(), roots.end(), &obj), roots.end());
}

namespace {
// Copies names, transforms and empty components, depth first. The map leads from the handle index
// of each original object or component to its copy, and comps pairs the components so that Clone
// can fill in their fields afterwards. Parts already marked destroyed are left out and have no
// entry in the map.
SceneObject* CopyTree(const SceneObject& src, RemapTable& map,
                      std::vector<std::pair<const Component*, Component*>>& comps) {
  auto* copy = new SceneObject(src.name());
  copy->SetTag(src.tag());
  copy->SetLayer(src.layer());
  map[src.handle().index] = copy;
  Transform& t = copy->transform();
  t.SetLocalPosition(src.transform().localPosition());
  t.SetLocalRotation(src.transform().localRotation());
  t.SetLocalScale(src.transform().localScale());
  for (auto& c : src.components()) {
    if (c->IsDestroyed()) continue;
    const TypeInfo& ti = Types::Of(*c);
    if (!ti.create) {
      log::Error("Cannot copy component {} of {}: the type cannot be made", ti.name, src.name());
      continue;
    }
    std::unique_ptr<Component> d = ti.create();
    d->SetEnabled(c->enabled());
    Component* raw = d.get();
    copy->AddComponent(std::move(d));  // the copy is not in a scene yet: no callbacks
    map[c->handle().index] = raw;
    comps.emplace_back(c.get(), raw);
  }
  for (Transform* child : src.transform().children()) {
    if (child->object().IsDestroyed()) continue;
    SceneObject* cc = CopyTree(child->object(), map, comps);
    cc->SetActive(child->object().activeSelf());
    cc->transform().SetParent(&copy->transform(), false);
  }
  return copy;
}
}  // namespace

SceneObject& Runtime::Clone(const SceneObject& original, SceneObject* parent, bool active) {
  return Clone(original, original.transform().position(), original.transform().rotation(), parent, active);
}

SceneObject& Runtime::Clone(const SceneObject& original, vec3 position, quat rotation, SceneObject* parent,
                            bool active) {
  RemapTable map;
  std::vector<std::pair<const Component*, Component*>> comps;
  // The copy is built detached and inactive, so no callback runs before every field is in place.
  SceneObject* copy = CopyTree(original, map, comps);
  for (auto& [s, d] : comps) {
    const TypeInfo& ti = Types::Of(*s);
    for (auto& f : ti.fields) f.copy(static_cast<void*>(d), static_cast<const void*>(s));
  }
  // Second pass, for fields that can refer to other objects: the map covers the whole copied tree
  // by now, so a reference may point up, down or sideways in it.
  for (auto& [s, d] : comps) {
    const TypeInfo& ti = Types::Of(*s);
    for (auto& f : ti.fields)
      if (f.remap) f.remap(static_cast<void*>(d), map);
  }
  // A copy of an original that is switched off stays off, even when active is true.
  copy->activeSelf_ = active && original.activeSelf();
  if (parent) {
    copy->transform_.parent_ = nullptr;
    parent->transform().AttachChild(&copy->transform_, -1);
    SetSceneRecursive(*copy, parent->scene_, parent->isTemplate_);
  } else {
    AttachRoot(*copy, active_.get());
  }
  // The pose is set after linking to the parent and before PropagateActive, so OnCreate and
  // OnEnable already see the final place.
  copy->transform().SetPosition(position);
  copy->transform().SetRotation(rotation);
  bool parentActive = parent ? parent->activeInHierarchy_ : true;
  if (!copy->isTemplate_ && copy->activeSelf_ && parentActive) PropagateActive(*copy, true);
  return *copy;
}

// ---------------------------------------------------------------- activation

void Runtime::PropagateActive(SceneObject& obj, bool active) {
  // Flags first, for the whole subtree, then the callbacks in depth-first order.
  std::vector<SceneObject*> changed;
  std::vector<SceneObject*> stack{&obj};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    bool should = active && o->activeSelf_ && !o->isTemplate_ && !o->removed_;
    // The top object is exempt because it may be the very one being switched off.
    if (o != &obj && !o->activeSelf_) continue;  // stays inactive, and so does its subtree
    // An object already in the wanted state is not entered, so its subtree gets no repeated
    // callbacks.
    if (o->activeInHierarchy_ == should) continue;
    o->activeInHierarchy_ = should;
    changed.push_back(o);
    auto& ch = o->transform().children();
    // Pushed in reverse, so the first child is popped first and the callbacks keep the order of
    // the children.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->object());
  }
  // Held as Refs because a callback may destroy components or change the list being copied.
  std::vector<Ref<Component>> comps;
  for (SceneObject* o : changed) {
    comps.clear();
    for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
      Component* c = r.get();
      if (!c || c->destroyPending_) continue;
      if (active) {
        // An earlier callback has switched the object off again; that inner call has dealt with
        // the rest of its components.
        if (!o->activeInHierarchy_) break;
        // OnCreate runs once, on a disabled component too. It may disable the component or the
        // object, which is why both are tested again before Activate.
        if (!c->created_) {
          c->created_ = true;
          c->OnCreate();
        }
        if (c->enabled_ && !c->live_ && o->activeInHierarchy_) Activate(*c);
      } else {
        if (o->activeInHierarchy_) break;
        if (c->live_) Deactivate(*c);
        // Outside the live_ test, since a disabled component can own routines as well.
        RoutineScheduler::Get().StopAll(c);
      }
    }
  }
}

// The component is entered in live_ before OnEnable, so an OnEnable that disables it again finds a
// complete entry to undo. The two first-frame flags keep it from being queued twice when it is
// switched off and on before its first frame.
void Runtime::Activate(Component& c) {
  c.live_ = true;
  c.liveIndex_ = static_cast<int32_t>(live_.size());
  live_.push_back(&c);
  ++liveCount_;
  if (!c.firstFrameDone_ && !c.firstFrameQueued_) {
    c.firstFrameQueued_ = true;
    firstFrames_.emplace_back(&c);
  }
  c.OnEnable();
}

void Runtime::Deactivate(Component& c) {
  c.live_ = false;
  if (c.liveIndex_ >= 0 && c.liveIndex_ < static_cast<int32_t>(live_.size()) && live_[c.liveIndex_] == &c) {
    // Blanked, not erased: the other components keep their liveIndex_, and a loop over live_
    // neither skips nor repeats one.
    live_[c.liveIndex_] = nullptr;
    liveHoles_ = true;
  }
  c.liveIndex_ = -1;
  --liveCount_;
  c.OnDisable();
}

void Runtime::CompactLive() {
  if (!liveHoles_) return;
  size_t w = 0;
  for (size_t r = 0; r < live_.size(); ++r) {
    if (!live_[r]) continue;
    live_[w] = live_[r];
    live_[w]->liveIndex_ = static_cast<int32_t>(w);
    ++w;
  }
  live_.resize(w);
  liveHoles_ = false;
}

void Runtime::KeepAcrossScenes(SceneObject& obj) {
  // The whole tree moves, so calling this on a child also keeps its parent and siblings.
  SceneObject& root = obj.rootObject();
  if (root.isTemplate_ || root.scene_ == &persistent_) return;
  DetachRoot(root);
  AttachRoot(root, &persistent_);
}

// ---------------------------------------------------------------- destruction

void Runtime::Destroy(SceneObject& obj, float delay) {
  if (obj.destroyPending_) return;
  if (delay > 0.0f) {
    // The object is not marked yet: it goes on running until it is due, and an immediate Destroy
    // may still come first.
    delayedDestroys_.push_back({&obj, Time::time() + delay});
    return;
  }
  std::vector<SceneObject*> all;
  CollectSubtree(obj, all);
  // The whole subtree is marked but only its top is queued; a later Destroy on a child returns at
  // once, and RemoveNow collects the subtree again.
  for (SceneObject* o : all) o->destroyPending_ = true;
  destroyQueue_.emplace_back(&obj);
}

void Runtime::Destroy(Component& c) {
  if (c.destroyPending_) return;
  c.destroyPending_ = true;
  componentDestroyQueue_.emplace_back(&c);
}

void Runtime::RunDelayedDestroys() {
  if (delayedDestroys_.empty()) return;
  double now = Time::time();
  // Raw pointers are enough here, since Destroy without a delay only marks and queues.
  std::vector<SceneObject*> due;
  auto& d = delayedDestroys_;
  for (auto it = d.begin(); it != d.end();) {
    if (!it->obj) {
      it = d.erase(it);
    } else if (now >= it->due) {
      due.push_back(it->obj.get());
      it = d.erase(it);
    } else {
      ++it;
    }
  }
  for (SceneObject* o : due) Destroy(*o);
}

// Removes a subtree in fixed steps: deactivate it while it is still intact, mark all of it as
// removed so that PropagateActive cannot switch it on again, give each component its last
// callbacks, unlink the top, then delete it.
void Runtime::RemoveNow(SceneObject& obj) {
  if (obj.removed_) return;
  if (obj.activeInHierarchy_) PropagateActive(obj, false);
  std::vector<SceneObject*> all;
  CollectSubtree(obj, all);
  for (SceneObject* o : all) {
    o->removed_ = true;
    o->destroyPending_ = true;
    o->activeInHierarchy_ = false;
  }
  for (SceneObject* o : all) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      // Catches components that callbacks during the deactivation have left live.
      if (c->live_) Deactivate(*c);
      RoutineScheduler::Get().StopAll(c);
      CallScheduler::Get().Cancel(*c);
      // Only a component that had OnCreate gets OnDestroy, and clearing the flag first keeps it
      // from coming twice.
      if (c->created_) {
        c->created_ = false;
        c->OnDestroy();
      }
    }
  }
  if (obj.transform_.parent_)
    obj.transform_.parent_->DetachChild(&obj.transform_);
  else
    DetachRoot(obj);
  delete &obj;
}

void Runtime::FlushDestroyed() {
  // Last callbacks may queue further destructions, which the next round takes. After 64 rounds the
  // remainder stays queued for the next flush, so objects that keep destroying new ones cannot
  // hang the frame.
  for (int round = 0; round < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& r : comps) {
      Component* c = r.get();
      if (!c) continue;
      if (c->live_) Deactivate(*c);
      RoutineScheduler::Get().StopAll(c);
      CallScheduler::Get().Cancel(*c);
      if (c->created_) {
        c->created_ = false;
        c->OnDestroy();
      }
      // Searched only now, because OnDestroy may have changed the component list.
      auto& list = c->object_->components_;
      for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
          list.erase(it);
          break;
        }
    }
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : objs)
      if (SceneObject* o = r.get()) RemoveNow(*o);
  }
}

void Runtime::ReplaceScene(std::string name, int buildIndex, Json properties) {
  // Systems hear of the change while the old objects still exist.
  for (System* s : systems_) s->BeforeSceneUnload();
  FlushDestroyed();
  // A copy, as RemoveNow takes each root out of roots_ during the loop. Persistent objects and
  // templates are not touched.
  auto roots = active_->roots_;
  for (SceneObject* r : roots) RemoveNow(*r);
  // A delayed destruction or first-frame entry for a removed object reads as gone already.
  active_ = std::make_unique<Scene>();
  active_->name = std::move(name);
  active_->buildIndex = buildIndex;
  active_->properties = std::move(properties);
}

void Runtime::Reset() {
  FlushDestroyed();
  RoutineScheduler::Get().Clear();
  CallScheduler::Get().Clear();
  for (Scene* s : {active_.get(), &persistent_, &templates_}) {
    auto roots = s->roots_;
    for (SceneObject* r : roots) RemoveNow(*r);
  }
  // The callbacks run by the removal may have queued destructions, routines or calls of their own,
  // so everything is emptied a second time. Registered systems stay.
  FlushDestroyed();
  RoutineScheduler::Get().Clear();
  CallScheduler::Get().Clear();
  active_ = std::make_unique<Scene>();
  live_.clear();
  liveCount_ = 0;
  liveHoles_ = false;
  firstFrames_.clear();
  delayedDestroys_.clear();
  physicsAccumulator_ = 0.0;
  focused_ = true;
  Time::Reset();
}

// ---------------------------------------------------------------- frame

void Runtime::AddSystem(System* s) {
  if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
  SortSystems();
}

void Runtime::RemoveSystem(System* s) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end());
}

void Runtime::SortSystems() {
  // Stable, so systems of equal order run in the order they were added.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](System* a, System* b) { return a->order() < b->order(); });
}

void Runtime::SetFocus(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  // Components that become live during the loop are not told; they can read focused() instead.
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = live_[i]) c->OnFocus(focused);
}

void Runtime::ProcessFirstFrames() {
  // An OnFirstFrame may bring further components to life, and they get theirs in the next round.
  // What is left after 16 rounds waits for the next call.
  for (int round = 0; round < 16 && !firstFrames_.empty(); ++round) {
    auto batch = std::move(firstFrames_);
    firstFrames_.clear();
    for (auto& r : batch) {
      Component* c = r.get();
      if (!c) continue;
      c->firstFrameQueued_ = false;
      // A component switched off while queued is dropped here, and Activate queues it again when
      // it comes back.
      if (!c->live_ || c->firstFrameDone_) continue;
      c->firstFrameDone_ = true;
      c->OnFirstFrame();
    }
  }
}

// Components that become live during the loop lie beyond n, and those still without their
// OnFirstFrame are passed over.
void Runtime::Dispatch(void (Component::*fn)()) {
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->firstFrameDone_) (c->*fn)();
  }
}

void Runtime::Frame(float realDelta) {
  inFrame_ = true;
  Time::SetInFrame(true);
  Time::BeginFrame(realDelta);
  // Iterated as a copy, so a system may be added or removed during the frame; the change takes
  // effect in the next one.
  auto systems = systems_;
  for (System* s : systems) s->BeginFrame();

  physicsAccumulator_ += Time::deltaTime();
  int steps = 0;
  constexpr int kMaxSteps = 8;
  // With steps of 0.02 s, a delta of 0.05 s gives two steps and carries 0.01 s over. The small
  // tolerance lets a sum that rounding has left just under a full step still count.
  while (physicsAccumulator_ >= Time::kFixedStep - 1e-6 && steps < kMaxSteps) {
    physicsAccumulator_ -= Time::kFixedStep;
    ++steps;
    Time::SetInPhysicsStep(true);
    Time::AdvanceFixed();
    // Inside the loop, so a component has its OnFirstFrame before its first OnPhysicsStep.
    ProcessFirstFrames();
    Dispatch(&Component::OnPhysicsStep);
    for (System* s : systems) s->PhysicsStep(Time::kFixedStep);
    RoutineScheduler::Get().ResumeAfterPhysicsStep();
    Time::SetInPhysicsStep(false);
  }
  // Drops the backlog after a long stall: a delta of 1 s runs eight steps, 0.16 s, and forgets the
  // rest instead of slowing the following frames too.
  if (steps == kMaxSteps) physicsAccumulator_ = 0.0;

  // Needed again for components that came to life in the last step, and for frames without a
  // physics step.
  ProcessFirstFrames();
  Dispatch(&Component::OnFrame);

  RoutineScheduler::Get().ResumeFrame();
  CallScheduler::Get().RunDue();
  RunDelayedDestroys();

  for (System* s : systems) s->Animate(Time::deltaTime());

  Dispatch(&Component::OnLateFrame);

  for (System* s : systems) s->Render();
  RoutineScheduler::Get().ResumeEndOfFrame();
  FlushDestroyed();
  for (System* s : systems) s->EndFrame();
  // After the flush, which blanks further entries, and outside the frame's own loops over live_.
  CompactLive();
  Time::EndFrame();
  Time::SetInFrame(false);
  inFrame_ = false;
}

// ---------------------------------------------------------------- lookups

namespace {
void Visit(SceneObject& o, const std::function<void(SceneObject&)>& f, bool includeInactive) {
  if (o.IsDestroyed()) return;
  // Leaves out the whole subtree, not just this object.
  if (!includeInactive && !o.activeInHierarchy()) return;
  f(o);
  // Children may change during the visit; walk a copy.
  auto children = o.transform().children();
  for (Transform* c : children) Visit(c->object(), f, includeInactive);
}
}  // namespace

// Templates are never visited, so no lookup built on this returns one.
void Runtime::ForEachObject(const std::function<void(SceneObject&)>& f, bool includeInactive) {
  for (Scene* s : {active_.get(), &persistent_}) {
    auto roots = s->roots_;
    for (SceneObject* r : roots) Visit(*r, f, includeInactive);
  }
}

SceneObject* Runtime::FindByName(std::string_view name, bool includeInactive) {
  SceneObject* found = nullptr;
  // The walk does not stop at a match; the test on found keeps the first one in depth-first order.
  ForEachObject(
      [&](SceneObject& o) {
        if (!found && o.name() == name) found = &o;
      },
      includeInactive);
  return found;
}

SceneObject* Runtime::FindByTag(std::string_view tag) {
  SceneObject* found = nullptr;
  // Inactive objects are left out here by the default argument.
  ForEachObject([&](SceneObject& o) {
    if (!found && o.CompareTag(tag)) found = &o;
  });
  return found;
}

std::vector<SceneObject*> Runtime::FindAllByTag(std::string_view tag) {
  std::vector<SceneObject*> out;
  ForEachObject([&](SceneObject& o) {
    if (o.CompareTag(tag)) out.push_back(&o);
  });
  return out;
}

void SendNamed(SceneObject& obj, std::string_view method, const Value& arg) {
  // Taken as Refs first, because a called method may destroy or add components.
  std::vector<Ref<Component>> comps;
  for (auto& c : obj.components()) comps.emplace_back(c.get());
  for (auto& r : comps)
    if (Component* c = r.get())
      if (!c->IsDestroyed()) c->Call(method, arg);
}

RoutineHandle StartRoutine(Routine r) {
  // Without an owner StopAll does not reach it; it runs until it ends, is stopped by its handle,
  // or Clear is called.
  return RoutineScheduler::Get().Start(nullptr, std::move(r));
}

}  // namespace engine
