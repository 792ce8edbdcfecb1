#pragma once
// Registers the data names of the shared enumerations of the game's base (and of keyboard keys),
// so prefab, scene and level fields of these types read by name.

namespace game {

void RegisterCoreEnumNames();

}  // namespace game
