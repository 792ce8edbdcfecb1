/*
 * Checks once, at creation, so a DefaultValue must already exist to displace this object.
 */
#include "core/DefaultValueKeyboard.h"

#include "core/DefaultValue.h"
#include "engine/core/Runtime.h"

namespace game {

void DefaultValueKeyboard::OnCreate() {
  if (DefaultValue::Instance) {
    engine::Destroy(object());
    return;
  }
  Instance = this;
}

}  // namespace game
