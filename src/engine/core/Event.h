#pragma once
// A multicast event. Raising it calls a copy of the handler list, so a handler may unsubscribe
// itself (or others) while it runs; handlers removed during a raise are not called afterwards.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = uint64_t;

  Id Subscribe(Handler h) {
    Id id = ++nextId_;
    handlers_->push_back({id, std::make_shared<Handler>(std::move(h))});
    return id;
  }
  void Unsubscribe(Id id) {
    auto& v = *handlers_;
    for (auto& e : v)
      if (e.id == id) e.fn.reset();
    v.erase(std::remove_if(v.begin(), v.end(), [](const Entry& e) { return !e.fn; }), v.end());
  }
  void Clear() {
    for (auto& e : *handlers_) e.fn.reset();
    handlers_->clear();
  }
  void Raise(Args... args) const {
    std::vector<std::weak_ptr<Handler>> copy;
    copy.reserve(handlers_->size());
    for (auto& e : *handlers_) copy.push_back(e.fn);
    for (auto& w : copy)
      if (auto fn = w.lock()) (*fn)(args...);
  }
  size_t Count() const { return handlers_->size(); }

 private:
  struct Entry {
    Id id;
    std::shared_ptr<Handler> fn;
  };
  std::shared_ptr<std::vector<Entry>> handlers_ = std::make_shared<std::vector<Entry>>();
  Id nextId_ = 0;
};

}  // namespace engine
