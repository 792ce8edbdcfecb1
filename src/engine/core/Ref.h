#pragma once
// engine::Ref<T> is the way to keep a reference to another scene object or component across
// frames: it reads as null once the target has been removed at the end of a frame.
#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  Ref(T& p) { Reset(&p); }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Reset(other.get()); }

  void Reset(T* p = nullptr) {
    ptr_ = p;
    handle_ = {};
    if (!p) return;
    const Object* o;
    if constexpr (std::is_base_of_v<Object, T>)
      o = static_cast<const Object*>(p);
    else
      o = dynamic_cast<const Object*>(p);
    if (o)
      handle_ = o->handle();
    else
      ptr_ = nullptr;
  }

  T* get() const { return Object::IsAlive(handle_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  Handle handle() const { return handle_; }
  // True when the reference was set and its target is gone (as opposed to never set).
  bool IsGone() const { return handle_.index != 0 && !Object::IsAlive(handle_); }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

 private:
  T* ptr_ = nullptr;
  Handle handle_;
};

}  // namespace engine
