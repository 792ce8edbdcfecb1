#pragma once
// Methods that may be called by name: delayed calls, messages, animation events and button
// bindings in data. A class lists them once in `static void DeclareMethods(engine::Methods<T>&)`.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

class Component;

struct MethodInfo {
  std::string name;
  std::function<void(Component&, const Value&)> call;
};

template <class T>
class Methods {
 public:
  explicit Methods(std::vector<MethodInfo>& out) : out_(out) {}

  template <class C, class R>
  requires std::is_base_of_v<C, T>
  void operator()(std::string name, R (C::*fn)()) {
    Add(std::move(name), [fn](Component& c, const Value&) { (static_cast<C&>(static_cast<T&>(c)).*fn)(); });
  }
  template <class C, class R, class A>
  requires std::is_base_of_v<C, T>
  void operator()(std::string name, R (C::*fn)(A)) {
    Add(std::move(name), [fn](Component& c, const Value& v) {
      (static_cast<C&>(static_cast<T&>(c)).*fn)(v.template As<std::remove_cvref_t<A>>());
    });
  }

 private:
  void Add(std::string name, std::function<void(Component&, const Value&)> f) {
    for (auto& m : out_)
      if (m.name == name) {
        m.call = std::move(f);
        return;
      }
    out_.push_back({std::move(name), std::move(f)});
  }
  std::vector<MethodInfo>& out_;
};

}  // namespace engine
