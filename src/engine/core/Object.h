#pragma once
// Identity of scene objects and components: an index and a generation in one table, so a handle to
// something that has been removed reads as gone rather than dangling.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Handle {
  uint32_t index = 0;  // 0 is the null handle
  uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
  explicit operator bool() const { return index != 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle handle() const { return handle_; }
  // Number that identifies this object for the whole run (never reused).
  uint64_t id() const { return (static_cast<uint64_t>(handle_.generation) << 32) | handle_.index; }

  static bool IsAlive(Handle h) {
    return h.index != 0 && h.index < Slots().size() && Slots()[h.index].generation == h.generation &&
           Slots()[h.index].object != nullptr;
  }
  static Object* Resolve(Handle h) { return IsAlive(h) ? Slots()[h.index].object : nullptr; }
  static size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
  }
  static std::vector<uint32_t>& FreeList() {
    static std::vector<uint32_t> free;
    return free;
  }
  Handle handle_;
};

}  // namespace engine
