/*
 * Ties each GamepadButton to its spelling in data through one table indexed by the enum's value;
 * the lookups in both directions and the registration with EnumNames read that same table.
 */
#include "engine/input/GamepadButton.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

namespace {
// The order must match the enum's: a button inserted at different places in the two would shift
// the names after it.
constexpr const char* kNames[] = {"A",
                                  "B",
                                  "X",
                                  "Y",
                                  "Back",
                                  "Guide",
                                  "Start",
                                  "LeftStick",
                                  "RightStick",
                                  "LeftShoulder",
                                  "RightShoulder",
                                  "DPadUp",
                                  "DPadDown",
                                  "DPadLeft",
                                  "DPadRight",
                                  "LeftStickLeft",
                                  "LeftStickRight",
                                  "LeftStickUp",
                                  "LeftStickDown",
                                  "LeftTrigger",
                                  "RightTrigger"};
// Stops the build on a missing or extra name, though not on two names swapped.
static_assert(std::size(kNames) == static_cast<size_t>(GamepadButton::Count));
}  // namespace

void RegisterGamepadButtonNames() {
  std::vector<std::pair<std::string, GamepadButton>> names;
  for (size_t i = 0; i < std::size(kNames); ++i) names.emplace_back(kNames[i], static_cast<GamepadButton>(i));
  EnumNames<GamepadButton>::Set(std::move(names));
}

// Count and values outside the enum give "None".
const char* GamepadButtonName(GamepadButton b) {
  auto i = static_cast<size_t>(b);
  return i < std::size(kNames) ? kNames[i] : "None";
}

// The match is exact and case-sensitive; out keeps its old value when the name is unknown.
bool GamepadButtonFromName(std::string_view name, GamepadButton& out) {
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (name == kNames[i]) {
      out = static_cast<GamepadButton>(i);
      return true;
    }
  return false;
}

}  // namespace engine
