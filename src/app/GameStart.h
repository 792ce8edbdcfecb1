#pragma once
// What the program does before its first frame: make every component type known by name and
// open the first scene the command line asks for.
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"

namespace game {

void RegisterAllTypes();
// --scene NAME, else --level N (the level scene with that level), else the boot scene. A start
// straight in a scene or level first makes the services the boot scene would have made.
// False when the asked scene does not exist (logged).
bool StartFirstScene(const engine::AppOptions& options);
// The online services of a run: the remote configuration (from --remote-config or the services
// file, kept in the data folder) and the reminders (shown at start when one is due).
void StartServices(const engine::AppOptions& options);
// --show-reminder: the run the reminder's user timer starts. Returns the exit code.
int RunReminderMode(const engine::AppOptions& options);
// The prefabs of those services, in the order they are made.
const std::vector<std::string>& PersistentServicePrefabs();
// The line for a level number the game does not have: it names the levels there are
// ("There is no level 99; levels 1, 10–11 and 21 are available").
std::string NoSuchLevelMessage(int level);

}  // namespace game
