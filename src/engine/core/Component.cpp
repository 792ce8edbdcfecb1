/*
 * The shared part of a behaviour: it keeps the enabled flag in step with the live state and
 * forwards routines and delayed calls to their schedulers, with itself as owner. Methods are found
 * by name through the type's declared list, which is also how scheduled calls come back in through
 * Call.
 */
#include "engine/core/Component.h"

#include "engine/core/CallScheduler.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeInfo.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
  return object_->transform();
}

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // The flag is already stored here, so a change made on an inactive object is remembered, though
  // no callback runs now.
  if (!object_ || !object_->activeInHierarchy() || !created_ || destroyPending_) return;
  if (e && !live_)
    Runtime::Get().Activate(*this);
  else if (!e && live_)
    Runtime::Get().Deactivate(*this);
}

// Reports the live state, not the flag: an enabled component on an inactive object need not be
// live.
bool Component::isActiveAndEnabled() const {
  return live_;
}

bool Component::IsDestroyed() const {
  return destroyPending_ || !object_ || object_->IsDestroyed();
}

RoutineHandle Component::StartRoutine(Routine r) {
  // Like the engine it mirrors, a routine cannot start on an inactive object.
  if (!object_ || !object_->activeInHierarchy() || IsDestroyed()) return {};
  return RoutineScheduler::Get().Start(this, std::move(r));
}

void Component::StopRoutine(RoutineHandle h) {
  RoutineState* s = RoutineScheduler::Get().State(h);
  // A handle to another component's routine is ignored.
  if (s && s->owner == this) RoutineScheduler::Get().Stop(h);
}

void Component::StopAllRoutines() {
  RoutineScheduler::Get().StopAll(this);
}

void Component::CallLater(std::string_view method, float delay) {
  // Period 0 goes unused, since a call that does not repeat is removed after it runs.
  CallScheduler::Get().Schedule(*this, method, delay, 0.0f, false);
}

void Component::CallRepeating(std::string_view method, float firstDelay, float period) {
  CallScheduler::Get().Schedule(*this, method, firstDelay, period, true);
}

void Component::CancelCalls() {
  CallScheduler::Get().Cancel(*this);
}
void Component::CancelCalls(std::string_view method) {
  CallScheduler::Get().Cancel(*this, method);
}
bool Component::IsCallPending(std::string_view method) const {
  return CallScheduler::Get().Pending(*this, method);
}
bool Component::IsCallPending() const {
  return CallScheduler::Get().Pending(*this);
}

bool Component::Call(std::string_view method, const Value& arg) {
  // The lookup uses the type found by Types::Of for this object.
  const MethodInfo* m = type().FindMethod(method);
  if (!m) return false;
  m->call(*this, arg);
  return true;
}

const TypeInfo& Component::type() const {
  return Types::Of(*this);
}

}  // namespace engine
