#pragma once
// What the program does before its first frame: make every component type known by name and
// open the first scene the command line asks for.
#include "engine/app/AppOptions.h"

namespace game {

void RegisterAllTypes();
// --scene NAME, else --level N (the level scene with that level), else the practice level (the
// boot scene when there is none).
// False when the asked scene does not exist (logged).
bool StartFirstScene(const engine::AppOptions& options);

}  // namespace game
