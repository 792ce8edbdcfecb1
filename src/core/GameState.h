#pragma once
// The level's state, owned by the game manager. Most gameplay code acts only while Playing.

namespace game {

enum class GameState { Menu = 0, Playing = 1, Dead = 2, Finish = 3, Waiting = 4 };

// The state's name as logs and level data spell it.
inline const char* GameStateName(GameState s) {
  switch (s) {
    case GameState::Menu:
      return "Menu";
    case GameState::Playing:
      return "Playing";
    case GameState::Dead:
      return "Dead";
    case GameState::Finish:
      return "Finish";
    case GameState::Waiting:
      return "Waiting";
  }
  return "";
}

}  // namespace game
