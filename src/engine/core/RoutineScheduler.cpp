/*
 * Runs coroutines in slots: Start takes over a coroutine frame and resumes it up to its first
 * wait, and the Resume calls continue it in the phase its wait belongs to. The awaiters write the
 * wait into the RoutineState through the detail functions, Ready reads it back, and Finish frees
 * slot and frame. Slots are reused, so a handle counts only while its generation matches. Finished
 * entries of the active list are blanked and closed up by Compact after the pass.
 */
#include "engine/core/RoutineScheduler.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

RoutineScheduler& RoutineScheduler::Get() {
  static RoutineScheduler s;
  return s;
}

// States live behind unique_ptr, so the raw pointers in active_ and in each promise stay valid
// when slots_ grows. The generation is left alone here because Finish has already advanced it.
RoutineState* RoutineScheduler::Alloc() {
  RoutineState* s;
  if (!free_.empty()) {
    s = slots_[free_.back()].get();
    free_.pop_back();
  } else {
    slots_.push_back(std::make_unique<RoutineState>());
    s = slots_.back().get();
    s->index = static_cast<uint32_t>(slots_.size());  // index 0 stays the null handle
  }
  s->inUse = true;
  s->running = s->stopped = false;
  s->wait = WaitKind::None;
  s->predicate = nullptr;
  s->target = {};
  s->listPos = static_cast<int32_t>(active_.size());
  active_.push_back(s);
  ++activeCount_;
  return s;
}

RoutineState* RoutineScheduler::State(RoutineHandle h) const {
  if (h.index == 0 || h.index > slots_.size()) return nullptr;
  RoutineState* s = slots_[h.index - 1].get();
  return (s->inUse && s->generation == h.generation) ? s : nullptr;
}

bool RoutineScheduler::Running(RoutineHandle h) const {
  return State(h) != nullptr;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine r) {
  Routine::Handle h = r.Release();
  if (!h) return {};
  RoutineState* s = Alloc();
  s->h = h;
  s->owner = owner;
  s->ownerHandle = owner ? owner->handle() : Handle{};
  h.promise().state = s;
  // Taken before the first resume: a routine that ends without waiting has its generation raised
  // by Finish, so this handle then reads as ended.
  RoutineHandle handle{s->index, s->generation};
  Resume(s);  // runs up to the first wait, inside this call
  return handle;
}

void RoutineScheduler::Resume(RoutineState* s) {
  s->running = true;
  s->wait = WaitKind::None;
  s->h.resume();
  s->running = false;
  if (s->stopped || s->h.done()) Finish(s);
}

// The slot is given back before the frame is destroyed, because destructors of the routine's
// locals may start or stop routines and even reuse this slot. After that point only the local h is
// used.
void RoutineScheduler::Finish(RoutineState* s) {
  if (!s->inUse) return;
  s->inUse = false;
  Routine::Handle h = s->h;
  s->h = {};
  s->predicate = nullptr;
  ++s->generation;
  if (s->generation == 0) s->generation = 1;
  if (s->listPos >= 0 && s->listPos < static_cast<int32_t>(active_.size()) && active_[s->listPos] == s)
    active_[s->listPos] = nullptr;
  s->listPos = -1;
  needsCompact_ = true;
  --activeCount_;
  free_.push_back(s->index - 1);
  if (h) h.destroy();  // locals of the routine are destroyed here
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  RoutineState* s = State(handle);
  if (!s) return;
  if (s->running)
    s->stopped = true;  // ends at its next wait; a running frame cannot be destroyed from inside
  else
    Finish(s);
}

void RoutineScheduler::StopAll(Component* owner) {
  if (!owner) return;
  // The owner's handle is compared as well as its address, since a later component may be placed
  // at the same address.
  for (size_t i = 0; i < active_.size(); ++i) {
    RoutineState* s = active_[i];
    if (s && s->owner == owner && s->ownerHandle == owner->handle()) Stop({s->index, s->generation});
  }
}

// Physics and end-of-frame waits answer only to their own phase; the others are looked at in the
// frame pass. A wait recorded with waitFrame 10 is not ready before frame 11, so even
// WaitSeconds(0) gives up one frame.
bool RoutineScheduler::Ready(RoutineState* s, WaitKind phase) const {
  int64_t frame = Time::frameCount();
  switch (s->wait) {
    case WaitKind::PhysicsStep:
      return phase == WaitKind::PhysicsStep && physicsSteps_ > s->waitStep;
    case WaitKind::EndOfFrame:
      return phase == WaitKind::EndOfFrame;
    default:
      break;
  }
  if (phase != WaitKind::NextFrame || frame <= s->waitFrame) return false;
  switch (s->wait) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      return Time::time() >= s->until;
    case WaitKind::RealSeconds:
      return Time::unscaledTime() >= s->until;
    case WaitKind::Until:
      return !s->predicate || s->predicate();
    case WaitKind::Child:
      return !Running(s->target);
    default:
      return false;
  }
}

void RoutineScheduler::Pass(WaitKind phase) {
  // Routines started during the pass land beyond n; Start has already run them to their first
  // wait, so they are not resumed again here.
  size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState* s = active_[i];
    if (!s || s->running) continue;
    if (s->owner && !Object::IsAlive(s->ownerHandle)) {
      Finish(s);
      continue;
    }
    if (Ready(s, phase)) Resume(s);
  }
  if (needsCompact_) Compact();
}

void RoutineScheduler::Compact() {
  size_t w = 0;
  for (size_t r = 0; r < active_.size(); ++r) {
    if (!active_[r]) continue;
    active_[w] = active_[r];
    active_[w]->listPos = static_cast<int32_t>(w);
    ++w;
  }
  active_.resize(w);
  needsCompact_ = false;
}

void RoutineScheduler::ResumeAfterPhysicsStep() {
  // Counted before the pass: a wait recorded at 7 is due at 8, and a routine that waits again
  // during this pass records 8 and stays until 9.
  ++physicsSteps_;
  Pass(WaitKind::PhysicsStep);
}
void RoutineScheduler::ResumeFrame() {
  Pass(WaitKind::NextFrame);
}
void RoutineScheduler::ResumeEndOfFrame() {
  Pass(WaitKind::EndOfFrame);
}

void RoutineScheduler::Clear() {
  for (size_t i = 0; i < active_.size(); ++i)
    if (active_[i]) {
      active_[i]->running = false;
      Finish(active_[i]);
    }
  Compact();
}

namespace detail {

void SetWait(RoutineState* s, WaitKind kind, double amount) {
  if (!s) return;
  s->wait = kind;
  s->waitFrame = Time::schedulingFrame();
  if (kind == WaitKind::Seconds) s->until = Time::time() + amount;
  if (kind == WaitKind::RealSeconds) s->until = Time::unscaledTime() + amount;
  if (kind == WaitKind::PhysicsStep) s->waitStep = RoutineScheduler::Get().physicsSteps();
}

void SetWaitUntil(RoutineState* s, std::function<bool()> pred) {
  if (!s) return;
  s->wait = WaitKind::Until;
  s->waitFrame = Time::schedulingFrame();
  s->predicate = std::move(pred);
}

// The child becomes a routine of its own with the parent's owner, so StopAll ends both, while Stop
// on the parent alone leaves the child running.
bool StartChild(RoutineState* parent, Routine child) {
  RoutineHandle h = RoutineScheduler::Get().Start(parent ? parent->owner : nullptr, std::move(child));
  return WaitOn(parent, h);
}

bool WaitOn(RoutineState* s, RoutineHandle other) {
  if (!RoutineScheduler::Get().Running(other)) return false;  // continue without suspending
  s->wait = WaitKind::Child;
  s->target = other;
  s->waitFrame = Time::schedulingFrame() - 1;  // may resume in this frame's pass once the other ends
  return true;
}

}  // namespace detail

bool RoutineHandle::Running() const {
  return RoutineScheduler::Get().Running(*this);
}

// Staying suspended at the end keeps the frame alive, so Resume can still ask done() before Finish
// destroys it.
void Routine::promise_type::Final::await_suspend(std::coroutine_handle<promise_type>) noexcept {}

void Routine::promise_type::unhandled_exception() {
  // Rethrown only to learn its type; the exception does not travel on into Resume, and a routine
  // waiting for this one simply continues.
  try {
    throw;
  } catch (const std::exception& e) {
    log::Error("A routine stopped on an error: {}", e.what());
  } catch (...) {
    log::Error("A routine stopped on an unknown error");
  }
  if (state) state->stopped = true;
}

}  // namespace engine
