#pragma once
// The in-level menus as the level flow drives them. The level's menu manager implements it; the
// game manager finds it in the scene on its first frame.

namespace engine {
class SceneObject;
}

namespace game {

class IMenuFlow {
 public:
  virtual ~IMenuFlow() = default;
  // Shows the HUD (unless the level hides it) or hides it.
  virtual void TurnGUI(bool turnOn) = 0;
  // Shows or hides the on-screen controls.
  virtual void TurnController(bool turnOn) { (void)turnOn; }
  // The pause panel is shown.
  virtual bool IsGamePauseShown() const = 0;
  // Shows the continue offer after 1 s, or hides it at once.
  virtual void OpenSaveMe(bool open) = 0;
  // Hides the HUD and shows the game-over panel 2 s later.
  virtual void GameOver() = 0;
  // The finish presentation: HUD hidden, then the finish panel (or the level's forced scene).
  virtual void Gamefinish() = 0;
  // Toggles the pause panel.
  virtual void Pause() = 0;
  // Reloads the level (after counting a finish when the level was finished).
  virtual void RestartGame() = 0;
  // The canvas object that floating texts are placed under; null when there is none.
  virtual engine::SceneObject* Canvas() const = 0;
};

}  // namespace game
