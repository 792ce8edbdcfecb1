/*
 * Calls wait in one list until RunDue finds their time reached, then run by method name through
 * Component::Call. Cancelling only marks an entry, and RunDue sweeps marked entries out at its
 * end, so a running method may schedule or cancel without shifting the entries being walked.
 */
#include "engine/core/CallScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

namespace engine {

CallScheduler& CallScheduler::Get() {
  static CallScheduler s;
  return s;
}

void CallScheduler::Schedule(Component& c, std::string_view method, float delay, float period,
                             bool repeating) {
  if (!c.type().FindMethod(method)) {
    log::Error("{} has no method \"{}\" to call later", c.type().name, method);
    return;
  }
  // A negative delay counts as 0. The frame stamp holds the call back until a later frame even
  // when it is already due.
  calls_.push_back({&c, c.handle(), std::string(method), Time::time() + std::max(0.0f, delay), period,
                    Time::schedulingFrame(), repeating, false});
}

void CallScheduler::Cancel(const Component& c) {
  for (auto& call : calls_)
    if (call.handle == c.handle()) call.cancelled = true;
}

void CallScheduler::Cancel(const Component& c, std::string_view method) {
  for (auto& call : calls_)
    if (call.handle == c.handle() && call.method == method) call.cancelled = true;
}

bool CallScheduler::Pending(const Component& c) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& call) { return call.handle == c.handle() && Live(call); });
}

bool CallScheduler::Pending(const Component& c, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
    return call.handle == c.handle() && call.method == method && Live(call);
  });
}

void CallScheduler::RunDue() {
  const int64_t frame = Time::frameCount();
  const double now = Time::time();
  // Calls added while this loop runs land past n and wait for a later RunDue.
  size_t n = calls_.size();
  for (size_t i = 0; i < n; ++i) {
    // Liveness is tested through the handle before the target pointer is used.
    if (!Live(calls_[i])) {
      calls_[i].cancelled = true;
      continue;
    }
    if (calls_[i].frame >= frame || now < calls_[i].due) continue;
    Component* target = calls_[i].target;
    // Copied because the vector may reallocate during the call.
    std::string method = calls_[i].method;
    if (calls_[i].repeating) {
      calls_[i].frame = frame;
      // At most one run a frame; a call that fell behind does not catch up in a burst.
      Call& c = calls_[i];
      // With due 1.0, period 0.5 and now 1.1, the next due is 1.5, keeping the rhythm. With now
      // 2.2, 1.5 has passed, so it becomes 2.7.
      c.due = c.period > 0.0f ? c.due + c.period : now;
      if (c.period > 0.0f && c.due <= now) c.due = now + c.period;
    } else {
      calls_[i].cancelled = true;
    }
    target->Call(method);  // may schedule or cancel calls; `calls_` may grow
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
               calls_.end());
}

}  // namespace engine
