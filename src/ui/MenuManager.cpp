/*
 * Drives the interface of a level scene from the start banner to the way out. The banner's routine
 * shows the playing interface and starts the game flow; after that the flow and the buttons open
 * the pause, continue, game-over and finish panels, the last three after a delay in a routine. The
 * exits count a finished level if there is one, put the time scale back to 1, show the loading
 * panel and load a scene with a progress bar. Finished-level work has to come before levelPlaying
 * moves on, since it reports the level just played.
 */
#include "ui/MenuManager.h"

#include <SDL.h>

#include <algorithm>
#include <climits>

#include "core/AnalyticsEvents.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/IAds.h"
#include "core/IControls.h"
#include "core/LevelManager.h"
#include "core/LevelMapType.h"
#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/app/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/BlackScreenUI.h"
#include "ui/NamedParts.h"

namespace game {

engine::Ref<MenuManager> MenuManager::Instance;

namespace {

// A static inside the function is built on first use, so it does not depend on the start-up order
// of other files. It stays empty until SetAsyncLoader fills it.
MenuManager::AsyncLoader& Loader() {
  static MenuManager::AsyncLoader loader;
  return loader;
}

AnalyticsEvents* Analytics() {
  return AnalyticsEvents::Instance.get();
}

GameManager* Flow() {
  return GameManager::Instance.get();
}

// Without a game manager nothing asks for the interface to be hidden.
bool HideGui() {
  GameManager* gm = Flow();
  return gm && gm->hideGUI;
}

// The controls are looked up on each call, so no reference can go stale, and a scene without them
// is accepted.
void StopControls() {
  if (IControls* c = engine::FindFirst<IControls>()) c->StopMove();
}

void ShowBanner(bool show) {
  if (IAds* ads = engine::FindFirst<IAds>()) ads->ShowBanner(show);
}

}  // namespace

void MenuManager::DeclareFields(engine::Fields<MenuManager>& f) {
  f("warnSign", &MenuManager::warnSign);
  f("Startmenu", &MenuManager::Startmenu);
  f("GUI", &MenuManager::GUI);
  f("Gameover", &MenuManager::Gameover);
  f("GameFinish", &MenuManager::GameFinish);
  f("GamePause", &MenuManager::GamePause);
  f("Controller", &MenuManager::Controller);
  f("SaveMe", &MenuManager::SaveMe);
  f("Loading", &MenuManager::Loading);
  f("soundImage", &MenuManager::soundImage);
  f("musicImage", &MenuManager::musicImage);
  f("soundImageOn", &MenuManager::soundImageOn);
  f("soundImageOff", &MenuManager::soundImageOff);
  f("musicImageOn", &MenuManager::musicImageOn);
  f("musicImageOff", &MenuManager::musicImageOff);
  f("passLevelButton", &MenuManager::passLevelButton);
  f("slider", &MenuManager::slider);
  f("progressText", &MenuManager::progressText);
  f("watchVideoType", &MenuManager::watchVideoType);
}

void MenuManager::DeclareMethods(engine::Methods<MenuManager>& m) {
  m("StartGame", &MenuManager::StartGame);
  m("Pause", &MenuManager::Pause);
  m("TurnSound", &MenuManager::TurnSound);
  m("TurnMusic", &MenuManager::TurnMusic);
  m("OpenSaveMe", &MenuManager::OpenSaveMe);
  m("GameOver", &MenuManager::GameOver);
  m("Gamefinish", &MenuManager::Gamefinish);
  m("NextLevel", &MenuManager::NextLevel);
  m("RestartGame", &MenuManager::RestartGame);
  m("HomeScene", &MenuManager::HomeScene);
  m("LoadAsynchronously", &MenuManager::LoadAsynchronously);
  m("TurnController", &MenuManager::TurnController);
  m("TurnGUI", &MenuManager::TurnGUI);
  m("ForceFinishLevel", &MenuManager::ForceFinishLevel);
  m("OpenStoreLink", &MenuManager::OpenStoreLink);
}

void MenuManager::SetAsyncLoader(AsyncLoader loader) {
  Loader() = std::move(loader);
}

// A loader that was put in place takes the request; otherwise the scene manager loads.
std::shared_ptr<engine::AsyncSceneLoad> MenuManager::StartSceneLoad(const std::string& name) {
  return Loader() ? Loader()(name) : engine::SceneManager::Get().LoadSceneAsync(name);
}

void MenuManager::OnCreate() {
  Instance = this;
}

void MenuManager::SetShown(const engine::Ref<engine::SceneObject>& panel, bool shown) {
  if (engine::SceneObject* p = panel.get()) p->SetActive(shown);
}

// Each panel is given a definite state, so the level opens the same way whichever panels the scene
// was saved with.
void MenuManager::OnFirstFrame() {
  // The interface is drawn over the world on every level scene; there is no camera-space canvas.
  ShowBanner(false);
  SetShown(Startmenu, true);
  SetShown(GUI, false);
  SetShown(Gameover, false);
  SetShown(GameFinish, false);
  SetShown(GamePause, false);
  SetShown(SaveMe, false);
  SetShown(Loading, false);
  SetShown(warnSign, false);
  StartGame(2.0f);

  ApplySwitchIcons();
  // Only a switch that is off is applied here; with it on, the volume is left as it stands.
  if (!GlobalValue::isSound) SoundManager::SetSoundVolume(0.0f);
  if (!GlobalValue::isMusic) SoundManager::SetMusicVolume(0.0f);

  // The game mode is found by name and its flag read by name. Without a game mode the pass button
  // is hidden.
  engine::Component* mode = parts::Find("GameMode");
  SetShown(passLevelButton, mode && parts::ReadBool(mode, "showPassLevelButton"));
}

void MenuManager::ApplySwitchIcons() {
  if (engine::Image* s = soundImage.get()) s->sprite = GlobalValue::isSound ? soundImageOn : soundImageOff;
  if (engine::Image* m = musicImage.get()) m->sprite = GlobalValue::isMusic ? musicImageOn : musicImageOff;
}

void MenuManager::StartGame(float time) {
  StartRoutine(StartGameCo(time));
}

// With a time of 2, the banner's "play" trigger fires after 1.5 seconds and the banner goes at 2,
// which leaves the animation its last half second. The interface is up before the game flow
// starts.
engine::Routine MenuManager::StartGameCo(float time) {
  co_await engine::WaitSeconds(time - 0.5f);
  if (engine::SceneObject* banner = Startmenu.get())
    if (auto* anim = banner->GetInChildren<engine::Animator>()) anim->SetTrigger("play");
  co_await engine::WaitSeconds(0.5f);
  SetShown(Startmenu, false);
  TurnGUI(true);
  if (GameManager* gm = Flow()) gm->StartGame();
}

bool MenuManager::IsGamePauseShown() const {
  engine::SceneObject* p = GamePause.get();
  return p && p->activeSelf();
}

void MenuManager::Pause() {
  SoundManager::Click();
  SoundManager* sound = SoundManager::Instance.get();
  // The toggle follows the pause panel, not the time scale: another panel that has stopped time
  // (the continue offer, a shortage popup) must not be resumed by the pause key.
  if (IsGamePauseShown()) {
    if (AnalyticsEvents* a = Analytics()) a->ButtonEvent("Resume");
    ShowBanner(false);
    SetShown(GamePause, false);
    // The interface comes back only if it was showing when the pause began, so pausing during the
    // start banner does not bring it up early.
    if (guiShownBeforePause_) TurnGUI(true);
    // Restoring the saved scale instead of 1 keeps a stop or slowdown that was in force before the
    // pause.
    engine::Time::SetTimeScale(timeScaleBeforePause_);
    if (!musicMutedBeforePause_) SoundManager::PauseMusic(false);
  } else {
    if (AnalyticsEvents* a = Analytics()) {
      a->ButtonEvent("Pause");
      a->PopUpShowEvent("Pause");
    }
    // These three values must be read before the lines below change the interface, the time scale
    // and the music; read later, the scale would be 0 and resuming would leave the game stopped.
    timeScaleBeforePause_ = engine::Time::timeScale();
    musicMutedBeforePause_ = sound && sound->musicAudio && sound->musicAudio->mute;
    guiShownBeforePause_ = GUI && GUI->activeSelf();
    ShowBanner(true);
    SetShown(GamePause, true);
    SetShown(GUI, false);
    engine::Time::SetTimeScale(0.0f);
    SoundManager::PauseMusic(true);
  }
  // Movement is stopped on pausing and on resuming, so a direction held at that moment does not
  // carry over.
  StopControls();
}

// The switch flips first, because the icons and the sound manager both take the new value.
void MenuManager::TurnSound() {
  GlobalValue::isSound = !GlobalValue::isSound;
  ApplySwitchIcons();
  SoundManager::ApplySoundSwitch(GlobalValue::isSound);
}

void MenuManager::TurnMusic() {
  GlobalValue::isMusic = !GlobalValue::isMusic;
  ApplySwitchIcons();
  SoundManager::ApplyMusicSwitch(GlobalValue::isMusic);
}

// Any pending opening is stopped first. Closing within the one-second delay therefore cancels the
// panel instead of letting it appear late, and opening twice starts the delay again.
void MenuManager::OpenSaveMe(bool open) {
  if (saveMe_) StopRoutine(saveMe_);
  saveMe_ = {};
  if (open)
    saveMe_ = StartRoutine(ShowSaveMeCo());
  else
    SetShown(SaveMe, false);
}

engine::Routine MenuManager::ShowSaveMeCo() {
  co_await engine::WaitSeconds(1.0f);
  SetShown(SaveMe, true);
}

void MenuManager::GameOver() {
  StartRoutine(GameOverCo());
}

// The interface goes at once, while the panel and the banner wait two seconds.
engine::Routine MenuManager::GameOverCo() {
  SetShown(GUI, false);
  co_await engine::WaitSeconds(2.0f);
  SetShown(Gameover, true);
  ShowBanner(true);
}

void MenuManager::Gamefinish() {
  StartRoutine(GamefinishCo(2.0f));
}

engine::Routine MenuManager::GamefinishCo(float time) {
  SetShown(GUI, false);
  co_await engine::WaitSeconds(time);
  // The ad is requested before the finish panel, with a short gap after it.
  if (IAds* ads = engine::FindFirst<IAds>()) ads->ShowNormalAd(GameState::Finish);
  co_await engine::WaitSeconds(0.2f);
  LevelMapType* level = LevelMapType::Instance.get();
  // The game's last level ends with the closing story instead of the finish panel.
  const bool lastLevel =
      GlobalValue::levelPlaying > 0 && GlobalValue::levelPlaying == LevelManager::LastLevel();
  // The finish panel needs both conditions: no scene forced by the level, and not the last level.
  // The test for a positive number above keeps a levelPlaying of 0 from passing as the last level.
  if ((!level || !level->forceLoadScene) && !lastLevel) {
    ShowBanner(true);
    SetShown(GameFinish, true);
    // The flow muted the music at the finish; the finish panel's own music is heard, at the
    // level music's volume, unless the player has switched music off.
    if (GlobalValue::isMusic) {
      if (SoundManager* s = SoundManager::Instance.get()) SoundManager::SetMusicVolume(s->musicsGameVolume);
      SoundManager::PauseMusic(false);
    }
    if (SoundManager* s = SoundManager::Instance.get()) SoundManager::PlayMusic(s->musicFinishPanel, false);
  } else {
    // Going straight on to a scene still counts the level as finished: the next level opens.
    if (AnalyticsEvents* a = Analytics()) a->LevelFinishEvent(GlobalValue::levelPlaying, false);
    // With no finish panel here, none of its buttons will count the level, so this branch does
    // what NextLevel, RestartGame and HomeScene do after a finish.
    CountFinishedLevel();
    if (GameManager* gm = Flow()) gm->UnlockLevel();
    if (BlackScreenUI* black = BlackScreenUI::instance.get()) black->Show(2.0f);
    // As long as the time given to the black screen, so the load begins when that time is over.
    co_await engine::WaitSeconds(2.0f);
    // A scene forced by the level wins over the closing story, even on the last level.
    LoadAsynchronously(level && level->forceLoadScene ? level->sceneName : std::string(kEndStoryScene));
  }
}

// Puts the per-level counters back to their starting values: no continues used, no map pieces,
// first attempt. Each way out of a finished level calls it, so the next level does not inherit
// them.
void MenuManager::CountFinishedLevel() {
  GlobalValue::SetSaveMeCount(0);
  GlobalValue::SetmapCollect(0);
  GlobalValue::SetAttempt(1);
}

// With levels 1 to 12 built, 11 gives 12 and 12 gives 13. INT_MAX stays as it is, since adding one
// would overflow.
int MenuManager::NextLevelNumber(int level) {
  // The next level built; past the last one the number still moves on by one.
  if (int next = LevelManager::NextLevelAfter(level); next > 0) return next;
  return level < INT_MAX ? level + 1 : level;
}

// The event and the unlocking run while levelPlaying still names the finished level; only then
// does it move on. The same scene is loaded again and finds the new number there.
void MenuManager::NextLevel(bool iskipwithAds) {
  if (AnalyticsEvents* a = Analytics()) a->LevelFinishEvent(GlobalValue::levelPlaying, iskipwithAds);
  CountFinishedLevel();
  // The panel this was pressed from may have stopped time, and the next scene would otherwise
  // start with that scale.
  engine::Time::SetTimeScale(1.0f);
  SoundManager::Click();
  if (GameManager* gm = Flow()) gm->UnlockLevel();
  GlobalValue::levelPlaying = NextLevelNumber(GlobalValue::levelPlaying);
  SetShown(Loading, true);
  LoadAsynchronously(engine::Runtime::Get().activeScene().name);
}

// Restarting after a finish still counts the level and unlocks, but levelPlaying stays, so the
// same level is played again. Before a finish the counters are left alone, and the attempts and
// continues so far remain.
void MenuManager::RestartGame() {
  GameManager* gm = Flow();
  if (gm && gm->State == GameState::Finish) {
    if (AnalyticsEvents* a = Analytics()) a->LevelFinishEvent(GlobalValue::levelPlaying, false);
    CountFinishedLevel();
    engine::Time::SetTimeScale(1.0f);
    SoundManager::Click();
    gm->UnlockLevel();
  } else {
    engine::Time::SetTimeScale(1.0f);
    SoundManager::Click();
  }
  SetShown(Loading, true);
  LoadAsynchronously(engine::Runtime::Get().activeScene().name);
  if (AnalyticsEvents* a = Analytics()) a->ButtonEvent("Restart_Game");
}

// Leaving in the middle of a level counts and unlocks nothing. After a finish levelPlaying also
// moves on, unlike in RestartGame.
void MenuManager::HomeScene() {
  GameManager* gm = Flow();
  if (gm && gm->State == GameState::Finish) {
    if (AnalyticsEvents* a = Analytics()) a->LevelFinishEvent(GlobalValue::levelPlaying, false);
    CountFinishedLevel();
    gm->UnlockLevel();
    GlobalValue::levelPlaying = NextLevelNumber(GlobalValue::levelPlaying);
    SetShown(Loading, true);
  }
  SoundManager::Click();
  engine::Time::SetTimeScale(1.0f);
  SetShown(Loading, true);
  // The main menu opens on the level map when it comes back from a level.
  parts::WriteBool(parts::Find("GameMode"), "isHomeMap", true);
  LoadAsynchronously("MainMenu");
  if (AnalyticsEvents* a = Analytics()) a->ButtonEvent("Go_Home");
}

// A load progress of 0.9 is treated as full: 0.45 gives 0.5, and anything from 0.9 up gives 1.
float MenuManager::LoadProgress(float progress) {
  return std::clamp(progress / 0.9f, 0.0f, 1.0f);
}

// The cast cuts off the fraction, so a product that comes out just under a whole number, such as
// 28.99999, would show 28%. The small addition brings it to 29.
std::string MenuManager::LoadPercentText(float progress) {
  return std::to_string(static_cast<int>(LoadProgress(progress) * 100.0f + 1e-4f)) + "%";
}

// The name is passed by value and moved on, so the routine owns its text after the caller has
// returned.
void MenuManager::LoadAsynchronously(std::string name) {
  StartRoutine(LoadAsynchronouslyCo(std::move(name)));
}

// The bar and the percentage are refreshed once a frame until the load is done. If no load could
// be started, the routine ends at once.
engine::Routine MenuManager::LoadAsynchronouslyCo(std::string name) {
  std::shared_ptr<engine::AsyncSceneLoad> op = StartSceneLoad(name);
  while (op && !op->isDone()) {
    if (engine::Slider* s = slider.get()) s->SetValue(LoadProgress(op->progress()));
    if (engine::Text* t = progressText.get()) t->SetText(LoadPercentText(op->progress()));
    co_await engine::NextFrame();
  }
}

void MenuManager::TurnController(bool turnOn) {
  SetShown(Controller, turnOn);
}

// The flow's hideGUI flag can hold back showing the interface; hiding it works regardless.
void MenuManager::TurnGUI(bool turnOn) {
  SetShown(GUI, turnOn && !HideGui());
}

// Ends the level through the game flow instead of opening the finish panel directly.
void MenuManager::ForceFinishLevel() {
  if (GameManager* gm = Flow()) gm->GameFinish(0);
}

void MenuManager::OpenStoreLink() {
  std::string address = std::string(kStoreAddress) + kApplicationId;
  // SDL returns 0 on success; a failure is logged and the game goes on.
  if (SDL_OpenURL(address.c_str()) != 0)
    engine::log::Warn("Could not open the store page: {}", SDL_GetError());
}

// A canvas above this object is preferred to one below it; with neither the result is null, which
// callers have to check.
engine::SceneObject* MenuManager::Canvas() const {
  if (auto* c = object().GetInParent<engine::Canvas>()) return &c->object();
  if (auto* c = object().GetInChildren<engine::Canvas>(true)) return &c->object();
  return nullptr;
}

}  // namespace game
