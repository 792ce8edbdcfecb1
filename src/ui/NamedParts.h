#pragma once
// Parts of the game that a level may run without (the game-mode object of the main menu, the
// coin shortage popup): the menus find them by the name their type is registered under and reach
// their fields and methods through the same declarations the data files use. A part that is not
// there is simply skipped.
#include <string_view>

namespace engine {
class Component;
}

namespace game::parts {

// The first component of the type registered as `typeName` on an active object, persistent
// objects included; null when there is none.
engine::Component* Find(std::string_view typeName);
// A bool field of `c` by its data name; `fallback` when it has no such bool field.
bool ReadBool(const engine::Component* c, std::string_view field, bool fallback = false);
// Sets a bool field of `c` by its data name; false when it has no such bool field.
bool WriteBool(engine::Component* c, std::string_view field, bool value);
// Calls a method of `c` by name; false when `c` is null or declares no such method.
bool Call(engine::Component* c, std::string_view method);

}  // namespace game::parts
