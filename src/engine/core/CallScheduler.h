#pragma once
// Delayed and repeating calls of methods by name, in game time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

class CallScheduler {
 public:
  static CallScheduler& Get();

  void Schedule(Component& c, std::string_view method, float delay, float period, bool repeating);
  void Cancel(const Component& c);
  void Cancel(const Component& c, std::string_view method);
  bool Pending(const Component& c) const;
  bool Pending(const Component& c, std::string_view method) const;
  void RunDue();
  void Clear() { calls_.clear(); }
  size_t Count() const { return calls_.size(); }

 private:
  struct Call {
    Component* target;
    Handle handle;
    std::string method;
    double due;
    float period;
    int64_t frame;  // frame it was scheduled or last ran in
    bool repeating;
    bool cancelled;
  };
  bool Live(const Call& c) const { return !c.cancelled && Object::IsAlive(c.handle); }
  std::vector<Call> calls_;
};

}  // namespace engine
