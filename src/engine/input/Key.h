#pragma once
// Keyboard keys by their place on the keyboard (a US layout names them). Data spells them by the
// names below ("A", "Digit1", "Space", "LeftArrow", "Escape", "F3").
#include <SDL_scancode.h>

#include <string>
#include <string_view>

namespace engine {

enum class Key {
  None,
  // letters
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  // digits of the main block
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  // editing and whitespace
  Space,
  Return,
  Escape,
  Tab,
  Backspace,
  Delete,
  Insert,
  Home,
  End,
  PageUp,
  PageDown,
  // arrows
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  // modifiers
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  CapsLock,
  // function keys
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  // punctuation
  Minus,
  Equals,
  LeftBracket,
  RightBracket,
  Backslash,
  Semicolon,
  Quote,
  BackQuote,
  Comma,
  Period,
  Slash,
  // keypad
  Keypad0,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad4,
  Keypad5,
  Keypad6,
  Keypad7,
  Keypad8,
  Keypad9,
  KeypadPeriod,
  KeypadDivide,
  KeypadMultiply,
  KeypadMinus,
  KeypadPlus,
  KeypadEnter,
  Count  // not a key: the number of values above
};

// Registers the key names with engine::EnumNames<Key>, so fields of type Key read from data. Safe
// to call more than once.
void RegisterKeyNames();

// The data name of a key ("LeftArrow"); "None" for Key::None and for values out of range.
const char* KeyName(Key k);
// The key of a data name; false (and `out` untouched) when no key has that name.
bool KeyFromName(std::string_view name, Key& out);

SDL_Scancode ToScancode(Key k);     // SDL_SCANCODE_UNKNOWN for None
Key FromScancode(SDL_Scancode sc);  // Key::None for keys this list does not name

}  // namespace engine
