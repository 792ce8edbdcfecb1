/*
 * Finds the holder of the key bindings afresh on each call and reads one key from it through a
 * member pointer, without caching either.
 */
#include "core/KeyBindings.h"

#include "core/DefaultValue.h"
#include "core/DefaultValueKeyboard.h"

namespace game {

const KeyBindings* CurrentKeyBindings() {
  if (DefaultValue* d = DefaultValue::Instance.get()) return d;
  if (DefaultValueKeyboard* k = DefaultValueKeyboard::Instance.get()) return k;
  return nullptr;
}

engine::Key BoundKey(engine::Key KeyBindings::*binding) {
  const KeyBindings* b = CurrentKeyBindings();
  return b ? b->*binding : engine::Key::None;
}

}  // namespace game
