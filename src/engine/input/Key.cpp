/*
 * Ties each key to its data name and its SDL scancode through a single constant table. Lookups
 * that start from a key use its number as the row index, which the compile-time checks below keep
 * valid. Lookups by name walk the rows, and lookups by scancode use a reverse table built from the
 * same rows on first use. A new key therefore needs just one row, at the place its enumeration
 * value gives.
 */
#include "engine/input/Key.h"

#include <array>

#include "engine/core/Fields.h"

namespace engine {

namespace {

// The name is what timeline files contain, so changing one makes files that use the old name lose
// that key with an "unknown key" warning.
struct KeyRow {
  Key key;
  const char* name;
  SDL_Scancode scancode;
};

// In the order of the enumeration, so a key's row is at its own index.
constexpr KeyRow kKeys[] = {
    {Key::None, "None", SDL_SCANCODE_UNKNOWN},
    {Key::A, "A", SDL_SCANCODE_A},
    {Key::B, "B", SDL_SCANCODE_B},
    {Key::C, "C", SDL_SCANCODE_C},
    {Key::D, "D", SDL_SCANCODE_D},
    {Key::E, "E", SDL_SCANCODE_E},
    {Key::F, "F", SDL_SCANCODE_F},
    {Key::G, "G", SDL_SCANCODE_G},
    {Key::H, "H", SDL_SCANCODE_H},
    {Key::I, "I", SDL_SCANCODE_I},
    {Key::J, "J", SDL_SCANCODE_J},
    {Key::K, "K", SDL_SCANCODE_K},
    {Key::L, "L", SDL_SCANCODE_L},
    {Key::M, "M", SDL_SCANCODE_M},
    {Key::N, "N", SDL_SCANCODE_N},
    {Key::O, "O", SDL_SCANCODE_O},
    {Key::P, "P", SDL_SCANCODE_P},
    {Key::Q, "Q", SDL_SCANCODE_Q},
    {Key::R, "R", SDL_SCANCODE_R},
    {Key::S, "S", SDL_SCANCODE_S},
    {Key::T, "T", SDL_SCANCODE_T},
    {Key::U, "U", SDL_SCANCODE_U},
    {Key::V, "V", SDL_SCANCODE_V},
    {Key::W, "W", SDL_SCANCODE_W},
    {Key::X, "X", SDL_SCANCODE_X},
    {Key::Y, "Y", SDL_SCANCODE_Y},
    {Key::Z, "Z", SDL_SCANCODE_Z},
    {Key::Digit0, "Digit0", SDL_SCANCODE_0},
    {Key::Digit1, "Digit1", SDL_SCANCODE_1},
    {Key::Digit2, "Digit2", SDL_SCANCODE_2},
    {Key::Digit3, "Digit3", SDL_SCANCODE_3},
    {Key::Digit4, "Digit4", SDL_SCANCODE_4},
    {Key::Digit5, "Digit5", SDL_SCANCODE_5},
    {Key::Digit6, "Digit6", SDL_SCANCODE_6},
    {Key::Digit7, "Digit7", SDL_SCANCODE_7},
    {Key::Digit8, "Digit8", SDL_SCANCODE_8},
    {Key::Digit9, "Digit9", SDL_SCANCODE_9},
    {Key::Space, "Space", SDL_SCANCODE_SPACE},
    {Key::Return, "Return", SDL_SCANCODE_RETURN},
    {Key::Escape, "Escape", SDL_SCANCODE_ESCAPE},
    {Key::Tab, "Tab", SDL_SCANCODE_TAB},
    {Key::Backspace, "Backspace", SDL_SCANCODE_BACKSPACE},
    {Key::Delete, "Delete", SDL_SCANCODE_DELETE},
    {Key::Insert, "Insert", SDL_SCANCODE_INSERT},
    {Key::Home, "Home", SDL_SCANCODE_HOME},
    {Key::End, "End", SDL_SCANCODE_END},
    {Key::PageUp, "PageUp", SDL_SCANCODE_PAGEUP},
    {Key::PageDown, "PageDown", SDL_SCANCODE_PAGEDOWN},
    {Key::LeftArrow, "LeftArrow", SDL_SCANCODE_LEFT},
    {Key::RightArrow, "RightArrow", SDL_SCANCODE_RIGHT},
    {Key::UpArrow, "UpArrow", SDL_SCANCODE_UP},
    {Key::DownArrow, "DownArrow", SDL_SCANCODE_DOWN},
    {Key::LeftShift, "LeftShift", SDL_SCANCODE_LSHIFT},
    {Key::RightShift, "RightShift", SDL_SCANCODE_RSHIFT},
    {Key::LeftControl, "LeftControl", SDL_SCANCODE_LCTRL},
    {Key::RightControl, "RightControl", SDL_SCANCODE_RCTRL},
    {Key::LeftAlt, "LeftAlt", SDL_SCANCODE_LALT},
    {Key::RightAlt, "RightAlt", SDL_SCANCODE_RALT},
    {Key::CapsLock, "CapsLock", SDL_SCANCODE_CAPSLOCK},
    {Key::F1, "F1", SDL_SCANCODE_F1},
    {Key::F2, "F2", SDL_SCANCODE_F2},
    {Key::F3, "F3", SDL_SCANCODE_F3},
    {Key::F4, "F4", SDL_SCANCODE_F4},
    {Key::F5, "F5", SDL_SCANCODE_F5},
    {Key::F6, "F6", SDL_SCANCODE_F6},
    {Key::F7, "F7", SDL_SCANCODE_F7},
    {Key::F8, "F8", SDL_SCANCODE_F8},
    {Key::F9, "F9", SDL_SCANCODE_F9},
    {Key::F10, "F10", SDL_SCANCODE_F10},
    {Key::F11, "F11", SDL_SCANCODE_F11},
    {Key::F12, "F12", SDL_SCANCODE_F12},
    {Key::Minus, "Minus", SDL_SCANCODE_MINUS},
    {Key::Equals, "Equals", SDL_SCANCODE_EQUALS},
    {Key::LeftBracket, "LeftBracket", SDL_SCANCODE_LEFTBRACKET},
    {Key::RightBracket, "RightBracket", SDL_SCANCODE_RIGHTBRACKET},
    {Key::Backslash, "Backslash", SDL_SCANCODE_BACKSLASH},
    {Key::Semicolon, "Semicolon", SDL_SCANCODE_SEMICOLON},
    {Key::Quote, "Quote", SDL_SCANCODE_APOSTROPHE},
    {Key::BackQuote, "BackQuote", SDL_SCANCODE_GRAVE},
    {Key::Comma, "Comma", SDL_SCANCODE_COMMA},
    {Key::Period, "Period", SDL_SCANCODE_PERIOD},
    {Key::Slash, "Slash", SDL_SCANCODE_SLASH},
    {Key::Keypad0, "Keypad0", SDL_SCANCODE_KP_0},
    {Key::Keypad1, "Keypad1", SDL_SCANCODE_KP_1},
    {Key::Keypad2, "Keypad2", SDL_SCANCODE_KP_2},
    {Key::Keypad3, "Keypad3", SDL_SCANCODE_KP_3},
    {Key::Keypad4, "Keypad4", SDL_SCANCODE_KP_4},
    {Key::Keypad5, "Keypad5", SDL_SCANCODE_KP_5},
    {Key::Keypad6, "Keypad6", SDL_SCANCODE_KP_6},
    {Key::Keypad7, "Keypad7", SDL_SCANCODE_KP_7},
    {Key::Keypad8, "Keypad8", SDL_SCANCODE_KP_8},
    {Key::Keypad9, "Keypad9", SDL_SCANCODE_KP_9},
    {Key::KeypadPeriod, "KeypadPeriod", SDL_SCANCODE_KP_PERIOD},
    {Key::KeypadDivide, "KeypadDivide", SDL_SCANCODE_KP_DIVIDE},
    {Key::KeypadMultiply, "KeypadMultiply", SDL_SCANCODE_KP_MULTIPLY},
    {Key::KeypadMinus, "KeypadMinus", SDL_SCANCODE_KP_MINUS},
    {Key::KeypadPlus, "KeypadPlus", SDL_SCANCODE_KP_PLUS},
    {Key::KeypadEnter, "KeypadEnter", SDL_SCANCODE_KP_ENTER},
};
// The array takes its size from its rows, so a key added to the enumeration without a row stops
// the build here.
static_assert(std::size(kKeys) == static_cast<size_t>(Key::Count), "every key needs a row");

// The count alone would not notice two swapped rows: with A and B exchanged it stays the same, yet
// KeyName(Key::A) would give "B".
constexpr bool RowsInOrder() {
  for (size_t i = 0; i < std::size(kKeys); ++i)
    if (static_cast<size_t>(kKeys[i].key) != i) return false;
  return true;
}
static_assert(RowsInOrder(), "rows follow the enumeration");

// Built once, on the first call, and then shared. C++ guarantees that a local static is
// initialised only once even when several threads arrive together.
const std::array<Key, SDL_NUM_SCANCODES>& ScancodeTable() {
  static const std::array<Key, SDL_NUM_SCANCODES> table = [] {
    std::array<Key, SDL_NUM_SCANCODES> t{};
    // Scancodes that no row mentions must read as None.
    t.fill(Key::None);
    // The bounds keep the write inside the array and skip the row of None, whose scancode is the
    // unknown one. Should two rows ever share a scancode, the later row would win.
    for (const KeyRow& r : kKeys)
      if (r.scancode > SDL_SCANCODE_UNKNOWN && r.scancode < SDL_NUM_SCANCODES) t[r.scancode] = r.key;
    return t;
  }();
  return table;
}

}  // namespace

// Copies the names out of the table into the EnumNames registry for Key, so both use the same
// spelling. The row of None is included.
void RegisterKeyNames() {
  std::vector<std::pair<std::string, Key>> names;
  names.reserve(std::size(kKeys));
  for (const KeyRow& r : kKeys) names.emplace_back(r.name, r.key);
  EnumNames<Key>::Set(std::move(names));
}

// A negative value turns into a huge size_t, so the single comparison covers both ends of the
// range; Key::Count also ends up as "None". The returned text is a string literal and stays valid
// for the whole run.
const char* KeyName(Key k) {
  auto i = static_cast<size_t>(k);
  return i < std::size(kKeys) ? kKeys[i].name : "None";
}

// The match is exact, including upper and lower case: "Space" is found and "space" is not. `out`
// is left as it was when nothing matches. "None" counts as a match, so a caller that needs a real
// key has to test for it, as ReadKeys does in the timeline reader.
bool KeyFromName(std::string_view name, Key& out) {
  for (const KeyRow& r : kKeys)
    if (name == r.name) {
      out = r.key;
      return true;
    }
  return false;
}

// Uses the same index check as KeyName. Key::None and values outside the table both give the
// unknown scancode.
SDL_Scancode ToScancode(Key k) {
  auto i = static_cast<size_t>(k);
  return i < std::size(kKeys) ? kKeys[i].scancode : SDL_SCANCODE_UNKNOWN;
}

// A scancode names a physical place on the keyboard, not the letter printed there, so Key::A is
// the same place under every layout.
Key FromScancode(SDL_Scancode sc) {
  // The value becomes an array index below, so it must be in range first. A scancode within range
  // but without a row, such as the one for Print Screen, passes this test and reads None from the
  // table.
  if (sc <= SDL_SCANCODE_UNKNOWN || sc >= SDL_NUM_SCANCODES) return Key::None;
  return ScancodeTable()[sc];
}

}  // namespace engine
