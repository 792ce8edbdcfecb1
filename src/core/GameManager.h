#pragma once
// The spine of a level: its state, the spare lives, the checkpoint, the hero, the level timer and
// the key flag. It starts play, handles every death (respawn with a spare life, the continue
// offer, or game over), finishes the level and unlocks the next one, and tells the level about
// these moments through the IListener broadcast. One per level scene; Instance is the last one
// created.
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/IHero.h"
#include "core/IMenuFlow.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
}

namespace game {

class GameManager : public engine::Component {
 public:
  static engine::Ref<GameManager> Instance;

  GameState State = GameState::Menu;
  engine::LayerMask playerLayer;
  engine::LayerMask enemyLayer;
  engine::LayerMask groundLayer;
  bool playGameMusic = true;
  std::vector<Clip> backgroundMusics;  // one clip per block of ten levels
  bool isWatchingAd = false;           // a full-screen advert is open
  int gameLifes = 0;                   // spare lives in this level (not stored)
  engine::Ref<engine::SceneObject> FadeInEffect;
  engine::Ref<engine::SceneObject> FloatingText;  // template of ShowFloatingText
  engine::Ref<IMenuFlow> menuManager;
  engine::vec2 currentCheckpoint{0.0f};
  bool isSpecialBullet = false;
  bool hasKey = false;
  engine::Ref<IHero> Player;
  engine::Ref<SoundManager> soundManager;
  bool isNoLives = false;
  int MissionStarCollected = 0;
  int Coin = 0;
  int saveCoinCheckPoint = 0;
  int checkpointBigStar = 0;
  bool hideGUI = false;     // the HUD stays hidden
  float _gameTimer = 0.0f;  // seconds of physics time spent Playing
  int Point = 0;
  int savePointCheckPoint = 0;

  static void DeclareFields(engine::Fields<GameManager>& f);
  static void DeclareMethods(engine::Methods<GameManager>& m);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnFocus(bool focus) override;

  // Play begins: Playing, IPlay, the level's music.
  void StartGame();
  // A death (false) or the end of the continue offer (true).
  void GameOver(bool forceGameOver);
  // Back to the checkpoint; play resumes 1.5 s of game time later.
  void Continue();
  // The level is finished; the finish is shown `delay` seconds later (0: next frame).
  void GameFinish(int delay);
  // The finish presentation itself.
  void FinishGame();
  // Unlocks the next level built when this one is the highest unlocked.
  void UnlockLevel();
  void ResetLevel();
  void AddBullet(int addbullet);
  void AddPoint(int addpoint) { Point += addpoint; }
  void SaveCheckPoint(engine::vec2 newCheckpoint) { currentCheckpoint = newCheckpoint; }
  void ResetCheckPoint();
  void ShowFloatingText(const std::string& text, engine::vec2 positon, engine::Color color);
  bool canBeSave() const { return true; }

  // Puts the picked hero character in the place of the hero the level placed. The level's hero
  // comes with the level content, so the level manager calls this once that content is in;
  // creation does it when the scene placed its own hero, and the first frame as a last resort.
  void SwapInPickedCharacter();

  // The attempt the last game over ended (what the game-over panel shows): the stored counter
  // has already moved on to the next attempt by then. 0 before any game over.
  int lastAttempt = 0;

  bool isHasKey() const { return hasKey; }
  void SetisHasKey(bool value);

  // The hero's scene object, or null.
  engine::SceneObject* PlayerObject() const;
  // The hero as its own class (the hero's code uses it as GameManager::Instance->PlayerAs<Player>()).
  template <class T>
  T* PlayerAs() const {
    return dynamic_cast<T*>(Player.get());
  }

  // Which background clip a level plays: one per block of ten levels, the last clip for every
  // level beyond the list; -1 (test play) takes the first.
  static int BackgroundMusicIndex(int level, int clipCount);

  // The developer shortcuts (left Control held), as read from the keyboard each frame.
  struct DeveloperKeys {
    bool control = false;                                        // held
    bool shift = false;                                          // left Shift held
    bool r = false, l = false, g = false, f = false, u = false;  // pressed this frame
  };
  void ApplyDeveloperKeys(const DeveloperKeys& keys);

 private:
  IMenuFlow* Menus();
  engine::Routine ContinueRoutine();
  void CountAttempt();
  void StopControls();
  engine::RoutineHandle continue_;
  bool characterSwapped_ = false;
};

}  // namespace game
