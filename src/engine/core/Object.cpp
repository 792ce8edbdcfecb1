/*
 * Registers each object in a slot table on construction and frees its slot on destruction, reusing
 * the latest freed slot first.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeList();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[index].object = this;
  handle_ = {index, slots[index].generation};
}

Object::~Object() {
  auto& slots = Slots();
  Slot& s = slots[handle_.index];
  s.object = nullptr;
  // Outdates existing handles before the slot is reused: a handle with generation 1 no longer
  // matches 2.
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  FreeList().push_back(handle_.index);
}

size_t Object::LiveCount() {
  size_t n = 0;
  for (auto& s : Slots())
    if (s.object) ++n;
  return n;
}

}  // namespace engine
