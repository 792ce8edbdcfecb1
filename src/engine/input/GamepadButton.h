#pragma once
// Buttons of a game controller (SDL's standard layout, Xbox-style names by position), plus the
// directions of the left stick and the two analogue triggers read as buttons, so every one of
// them can stand for a keyboard key. Data spells them by the names below ("A", "DPadLeft",
// "LeftStickUp", "RightTrigger").
#include <string_view>

namespace engine {

enum class GamepadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  // analogue inputs past their threshold
  LeftStickLeft,
  LeftStickRight,
  LeftStickUp,
  LeftStickDown,
  LeftTrigger,
  RightTrigger,
  Count  // not a button
};

// Registers the names with engine::EnumNames<GamepadButton> for fields read from data.
void RegisterGamepadButtonNames();
const char* GamepadButtonName(GamepadButton b);
bool GamepadButtonFromName(std::string_view name, GamepadButton& out);

}  // namespace engine
