#pragma once
// The level's state, owned by the game manager. Most gameplay code acts only while Playing.

namespace game {

enum class GameState { Menu = 0, Playing = 1, Dead = 2, Finish = 3, Waiting = 4 };

}  // namespace game
