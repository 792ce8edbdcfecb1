#pragma once
// Timed routines as C++20 coroutines:
//   engine::Routine Blink() { co_await engine::WaitSeconds(0.1f); ... }
//   StartRoutine(Blink());
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Component;
struct RoutineState;

enum class WaitKind : uint8_t {
  None,
  Seconds,
  RealSeconds,
  NextFrame,
  EndOfFrame,
  PhysicsStep,
  Until,
  Child
};

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

  // `co_await Other()` inside a routine runs Other at once and continues when it has ended.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  Handle h_;
};

// Identifies a started routine; reads as finished once it has ended or been stopped.
struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool Running() const;
  explicit operator bool() const { return Running(); }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
void SetWait(RoutineState* s, WaitKind kind, double amount);
void SetWaitUntil(RoutineState* s, std::function<bool()> pred);
bool StartChild(RoutineState* parent, Routine child);  // true when the child is still running
bool WaitOn(RoutineState* s, RoutineHandle other);     // true when `other` is still running
}  // namespace detail

template <WaitKind K>
struct BasicWait {
  double amount = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h.promise().state, K, amount); }
  void await_resume() const noexcept {}
};

// Waits this many seconds of game time (stands still while the time scale is 0).
inline BasicWait<WaitKind::Seconds> WaitSeconds(float s) {
  return {s};
}
// Waits this many seconds of real time.
inline BasicWait<WaitKind::RealSeconds> WaitRealSeconds(float s) {
  return {s};
}
// Resumes on the next frame.
inline BasicWait<WaitKind::NextFrame> NextFrame() {
  return {};
}
// Resumes after this frame has been drawn.
inline BasicWait<WaitKind::EndOfFrame> EndOfFrame() {
  return {};
}
// Resumes after the next physics step.
inline BasicWait<WaitKind::PhysicsStep> NextPhysicsStep() {
  return {};
}

struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Routine::Handle h) { detail::SetWaitUntil(h.promise().state, std::move(predicate)); }
  void await_resume() const noexcept {}
};
inline WaitUntil WaitWhile(std::function<bool()> p) {
  return WaitUntil([p = std::move(p)] { return !p(); });
}

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child; }
  bool await_suspend(Routine::Handle h) { return detail::StartChild(h.promise().state, std::move(child)); }
  void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && {
  return ChildAwaiter{std::move(*this)};
}

// Waits until a routine started elsewhere has ended.
struct WaitFor {
  RoutineHandle other;
  bool await_ready() const { return !other.Running(); }
  bool await_suspend(Routine::Handle h) { return detail::WaitOn(h.promise().state, other); }
  void await_resume() const noexcept {}
};

}  // namespace engine
