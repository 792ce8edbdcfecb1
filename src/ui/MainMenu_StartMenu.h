#pragma once
// Marks the main menu's start panel; it has no state and no behaviour of its own.
#include "engine/core/Component.h"

namespace game {

class MainMenu_StartMenu : public engine::Component {};

}  // namespace game
