#pragma once
// The panels of a level and the actions behind their buttons: the start banner that opens the
// level, pause, the continue offer, game over, the finish with its scroll rating, the loading bar
// used when the level is left, and the scene-leaving actions (next level, restart, home). One per
// level scene; Instance is the last one created.
#include <functional>
#include <memory>
#include <string>

#include "core/IMenuFlow.h"
#include "engine/app/SceneManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

enum class WatchVideoType { Checkpoint = 0, Restart = 1, Next = 2 };

class MenuManager : public engine::Component, public IMenuFlow {
 public:
  static engine::Ref<MenuManager> Instance;

  engine::Ref<engine::SceneObject> warnSign;
  engine::Ref<engine::SceneObject> Startmenu;
  engine::Ref<engine::SceneObject> GUI;
  engine::Ref<engine::SceneObject> Gameover;
  engine::Ref<engine::SceneObject> GameFinish;
  engine::Ref<engine::SceneObject> GamePause;
  engine::Ref<engine::SceneObject> Controller;
  engine::Ref<engine::SceneObject> SaveMe;
  engine::Ref<engine::SceneObject> Loading;
  engine::Ref<engine::Image> soundImage;
  engine::Ref<engine::Image> musicImage;
  std::shared_ptr<engine::Sprite> soundImageOn;
  std::shared_ptr<engine::Sprite> soundImageOff;
  std::shared_ptr<engine::Sprite> musicImageOn;
  std::shared_ptr<engine::Sprite> musicImageOff;
  engine::Ref<engine::SceneObject> passLevelButton;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> progressText;
  WatchVideoType watchVideoType = WatchVideoType::Checkpoint;

  static void DeclareFields(engine::Fields<MenuManager>& f);
  static void DeclareMethods(engine::Methods<MenuManager>& m);

  void OnCreate() override;
  void OnFirstFrame() override;

  // The start banner: `time` - 0.5 s, the banner's "play", 0.5 s, then the HUD and play.
  void StartGame(float time);
  void Pause() override;
  void TurnSound();
  void TurnMusic();
  void OpenSaveMe(bool open) override;
  void GameOver() override;
  void Gamefinish() override;
  void NextLevel(bool iskipwithAds);
  // The level the next-level action goes on to from `level`: the next one built.
  static int NextLevelNumber(int level);
  void RestartGame() override;
  void HomeScene();
  void LoadAsynchronously(std::string name);
  void TurnController(bool turnOn) override;
  void TurnGUI(bool turnOn) override;
  void ForceFinishLevel();
  void OpenStoreLink();

  bool IsGamePauseShown() const override;
  engine::SceneObject* Canvas() const override;

  // The loading bar's value for a reported load progress: the load is done building at 0.9.
  static float LoadProgress(float progress);
  // Its caption: the percentage with the fraction dropped, then "%".
  static std::string LoadPercentText(float progress);

  // Starts a background scene load; the scene manager's unless a test puts its own. A null result
  // means the request was handed on and there is no progress to show.
  using AsyncLoader = std::function<std::shared_ptr<engine::AsyncSceneLoad>(const std::string&)>;
  static void SetAsyncLoader(AsyncLoader loader);
  // Starts that background load (the story comics load their next scene the same way).
  static std::shared_ptr<engine::AsyncSceneLoad> StartSceneLoad(const std::string& name);

  static constexpr const char* kStoreAddress = "https://play.google.com/store/apps/details?id=";
  static constexpr const char* kApplicationId = "com.scrollbound.game";
  // The story told after the game's last level.
  static constexpr const char* kEndStoryScene = "story end game";

 private:
  engine::Routine StartGameCo(float time);
  engine::Routine ShowSaveMeCo();
  engine::Routine GameOverCo();
  engine::Routine GamefinishCo(float time);
  engine::Routine LoadAsynchronouslyCo(std::string name);
  void CountFinishedLevel();
  void SetShown(const engine::Ref<engine::SceneObject>& panel, bool shown);
  void ApplySwitchIcons();

  engine::RoutineHandle saveMe_;
  // What the pause panel covered, given back on resume.
  float timeScaleBeforePause_ = 1.0f;
  bool musicMutedBeforePause_ = false;
  bool guiShownBeforePause_ = true;
};

}  // namespace game
