#include "core/GameManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/CharacterHolder.h"
#include "core/DefaultValue.h"
#include "core/GlobalValue.h"
#include "core/IAds.h"
#include "core/IControls.h"
#include "core/IHud.h"
#include "core/IKeyDisplay.h"
#include "core/IListener.h"
#include "core/LevelManager.h"
#include "core/SceneRequests.h"
#include "core/WorldMusic.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

engine::Ref<GameManager> GameManager::Instance;

namespace {

// clamp(v, lo, hi) that stays defined when the bounds cross (a stored 0 lives gives hi = -1):
// the upper bound is never taken below the lower one.
int ClampSafe(int v, int lo, int hi) {
  return std::clamp(v, lo, std::max(lo, hi));
}

void Send(void (IListener::*op)()) {
  engine::Broadcast<IListener>([op](IListener& l) { (l.*op)(); });
}

}  // namespace

void GameManager::DeclareFields(engine::Fields<GameManager>& f) {
  f("playerLayer", &GameManager::playerLayer);
  f("enemyLayer", &GameManager::enemyLayer);
  f("groundLayer", &GameManager::groundLayer);
  f("playGameMusic", &GameManager::playGameMusic);
  f("backgroundMusics", &GameManager::backgroundMusics);
  f("FadeInEffect", &GameManager::FadeInEffect);
  f("FloatingText", &GameManager::FloatingText);
  f("hideGUI", &GameManager::hideGUI);
}

void GameManager::DeclareMethods(engine::Methods<GameManager>& m) {
  m("StartGame", &GameManager::StartGame);
  m("FinishGame", &GameManager::FinishGame);
  m("Continue", &GameManager::Continue);
  m("UnlockLevel", &GameManager::UnlockLevel);
  m("ResetLevel", &GameManager::ResetLevel);
  m("GameOver", &GameManager::GameOver);
  m("GameFinish", &GameManager::GameFinish);
}

IMenuFlow* GameManager::Menus() {
  // Found on the first frame; a call that comes earlier looks the menus up itself.
  if (!menuManager) menuManager = engine::FindFirst<IMenuFlow>();
  return menuManager.get();
}

engine::SceneObject* GameManager::PlayerObject() const {
  auto* c = dynamic_cast<engine::Component*>(Player.get());
  return c ? &c->object() : nullptr;
}

void GameManager::OnCreate() {
  _gameTimer = 0.0f;
  isSpecialBullet = false;
  Instance = this;
  State = GameState::Menu;

  Player = engine::FindFirst<IHero>();
  // A scene with its own hero swaps now; a level scene swaps once its level content is in.
  if (Player) SwapInPickedCharacter();
}

void GameManager::SwapInPickedCharacter() {
  if (characterSwapped_) return;
  characterSwapped_ = true;
  if (!Player) Player = engine::FindFirst<IHero>();
  CharacterHolder* holder = CharacterHolder::Instance.get();
  engine::SceneObject* picked = holder ? holder->CharacterPicked.get() : nullptr;
  if (!picked) return;
  engine::SceneObject* placed = PlayerObject();
  engine::vec3 pos = placed ? placed->transform().position() : engine::vec3(0.0f);
  engine::quat rot = placed ? placed->transform().rotation() : engine::quat(1, 0, 0, 0);
  // The placed hero is gone at the end of the frame; until then nothing may take it for the hero.
  if (placed) {
    placed->SetActive(false);
    engine::Destroy(*placed);
  }
  engine::SceneObject& copy = engine::Clone(*picked, pos, rot);
  Player = copy.GetInChildren<IHero>();
}

void GameManager::OnFirstFrame() {
  SwapInPickedCharacter();
  int lives = GlobalValue::SaveLives();
  gameLifes = ClampSafe(lives - 1, 0, lives);
  menuManager = engine::FindFirst<IMenuFlow>();
  if (engine::SceneObject* hero = PlayerObject()) {
    engine::vec3 p = hero->transform().position();
    currentCheckpoint = {p.x, p.y};
  }
  soundManager = engine::FindFirst<SoundManager>();
  if (soundManager) SoundManager::PlaySfx(soundManager->beginSoundInMainMenu);
}

int GameManager::BackgroundMusicIndex(int level, int clipCount) {
  if (clipCount <= 0) return -1;
  return std::clamp(level / 10, 0, clipCount - 1);
}

void GameManager::StartGame() {
  State = GameState::Playing;
  Send(&IListener::IPlay);
  if (playGameMusic && soundManager) {
    int i = BackgroundMusicIndex(GlobalValue::levelPlaying, static_cast<int>(backgroundMusics.size()));
    if (i >= 0) soundManager->musicsGame = backgroundMusics[i];
    // A level that names its world's music plays that.
    if (WorldMusic* world = engine::FindFirst<WorldMusic>(); world && world->music)
      soundManager->musicsGame = world->music;
  }
  SoundManager::PlayGameMusic();
}

void GameManager::StopControls() {
  if (IControls* c = engine::FindFirst<IControls>()) c->StopMove();
}

void GameManager::CountAttempt() {
  // Scenes flagged in the build list do not count attempts: "excludeFromAttempts", and the
  // practice scenes ("practice").
  lastAttempt = GlobalValue::Attempt();
  const engine::Json& props = engine::Runtime::Get().activeScene().properties;
  if (props.is_object())
    for (const char* flag : {"excludeFromAttempts", "practice"}) {
      auto it = props.find(flag);
      if (it != props.end() && it->is_boolean() && it->get<bool>()) return;
    }
  int attempt = GlobalValue::Attempt();
  lastAttempt = attempt;
  GlobalValue::SetAttempt(attempt == INT_MAX ? attempt : attempt + 1);
}

void GameManager::GameOver(bool forceGameOver) {
  // A level that is over or finished takes no more deaths: a hero falling after the finish must
  // not respawn or open the continue offer over the finish panel.
  if (State == GameState::Dead || State == GameState::Finish) return;

  if (State != GameState::Waiting && gameLifes < 1)
    if (IAds* ads = engine::FindFirst<IAds>()) ads->ShowNormalAd(GameState::Dead);

  IMenuFlow* menu = Menus();
  if (gameLifes >= 1) {
    // A spare life: back to the checkpoint. The hero is not killed; the continue moves it.
    gameLifes = ClampSafe(gameLifes - 1, 0, GlobalValue::SaveLives() - 1);
    if (IHud* hud = engine::FindFirst<IHud>()) hud->updateLifes();
    StopControls();
    State = GameState::Waiting;
    if (menu) menu->TurnGUI(false);
    Continue();
    return;
  }

  if (!forceGameOver && canBeSave()) {
    if (State == GameState::Dead || State == GameState::Waiting) return;
    State = GameState::Waiting;
    if (IHero* hero = Player.get()) hero->Kill();
    StopControls();
    if (menu) menu->TurnGUI(false);
    SoundManager::PauseMusic(true);
    if (menu) menu->OpenSaveMe(true);
    if (State == GameState::Waiting) return;
    CountAttempt();
    return;
  }

  Send(&IListener::IGameOver);
  StopControls();
  State = GameState::Dead;
  CountAttempt();
  if (menu) menu->GameOver();
  if (SoundManager* s = SoundManager::Instance.get()) SoundManager::PlaySfx(s->soundGameover, 0.5f);
  SoundManager::PauseMusic(true);
}

void GameManager::Continue() {
  // A death inside the wait of a continue spends another life and starts the wait again.
  if (continue_) StopRoutine(continue_);
  continue_ = StartRoutine(ContinueRoutine());
}

engine::Routine GameManager::ContinueRoutine() {
  Send(&IListener::IOnRespawn);
  if (IMenuFlow* menu = Menus()) menu->OpenSaveMe(false);
  if (IHero* hero = Player.get()) hero->RespawnAt(currentCheckpoint);
  co_await engine::WaitSeconds(1.5f);
  // Play resumes only from the wait; a finish or a game over meanwhile stands.
  if (State != GameState::Waiting) co_return;
  State = GameState::Playing;
  if (!hideGUI)
    if (IMenuFlow* menu = Menus()) menu->TurnGUI(true);
  SoundManager::PauseMusic(false);
}

void GameManager::GameFinish(int delay) {
  // A level finishes once, and not after its game over.
  if (State == GameState::Finish || State == GameState::Dead) return;
  State = GameState::Finish;
  Send(&IListener::ISuccess);
  CallLater("FinishGame", static_cast<float>(std::max(delay, 0)));
}

void GameManager::FinishGame() {
  if (IHero* hero = Player.get()) hero->GameFinish();
  if (IMenuFlow* menu = Menus()) menu->Gamefinish();
  SoundManager::PauseMusic(true);
  if (SoundManager* s = SoundManager::Instance.get()) SoundManager::PlaySfx(s->soundGamefinish, 0.3f);
}

void GameManager::UnlockLevel() {
  const int highest = GlobalValue::LevelHighest();
  const int playing = GlobalValue::levelPlaying;
  if (highest == INT_MAX) return;
  // The next level is the next one built: the numbers in between are still coming. A stored
  // highest level that is not built (yet) does not hold the player back either: finishing the
  // level before it opens the one after the gap. Replaying an older level unlocks nothing.
  const int next = LevelManager::NextLevelAfter(playing);
  int unlock = 0;
  if (next > 0 && playing <= highest && highest < next)
    unlock = next;
  else if (next == 0 && playing == highest)
    unlock = highest + 1;  // past the last level built
  if (unlock == 0) return;
  GlobalValue::SetLevelHighest(unlock);
  engine::log::Info("Unlock new level");
}

void GameManager::ResetLevel() {
  if (IMenuFlow* menu = Menus()) menu->RestartGame();
}

void GameManager::AddBullet(int addbullet) {
  if (DefaultValue* d = DefaultValue::Instance.get(); d && d->defaultBulletMax) {
    engine::log::Info("NO LIMIT BULLET");
    return;
  }
  int64_t sum = static_cast<int64_t>(GlobalValue::Bullets()) + addbullet;
  GlobalValue::SetBullets(static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX)));
}

void GameManager::ResetCheckPoint() {
  if (savePointCheckPoint == 0) return;
  Point = savePointCheckPoint;
  State = GameState::Playing;
}

void GameManager::ShowFloatingText(const std::string& text, engine::vec2 positon, engine::Color color) {
  engine::SceneObject* tmpl = FloatingText.get();
  if (!tmpl) return;
  IMenuFlow* menu = Menus();
  engine::SceneObject* canvas = menu ? menu->Canvas() : nullptr;
  engine::SceneObject& copy = engine::Runtime::Get().Clone(*tmpl, canvas);
  if (engine::Camera* cam = engine::Camera::main()) {
    engine::vec3 screen = cam->WorldToScreenPoint(engine::vec3(positon, 0.0f));
    if (auto* rect = copy.Get<engine::RectTransform>())
      rect->SetScreenPosition({screen.x, screen.y});
    else
      copy.transform().SetPosition(screen);
  }
  if (auto* t = copy.GetInChildren<engine::Text>()) {
    t->color = color;
    t->SetText(text);
  }
}

void GameManager::SetisHasKey(bool value) {
  if (IKeyDisplay* key = engine::FindFirst<IKeyDisplay>()) {
    if (value)
      key->Get();
    else
      key->Used();
  }
  hasKey = value;
}

void GameManager::OnPhysicsStep() {
  if (Instance.get() == this && State == GameState::Playing) _gameTimer += engine::Time::fixedDeltaTime();
}

void GameManager::OnFocus(bool focus) {
  if (focus) return;
  IMenuFlow* menu = Menus();
  if (menu && !menu->IsGamePauseShown() && State == GameState::Playing) menu->Pause();
}

void GameManager::OnFrame() {
  const engine::Input& in = engine::Input::Get();
  if (!in.IsHeld(engine::Key::LeftControl)) return;
  DeveloperKeys k;
  k.control = true;
  k.shift = in.IsHeld(engine::Key::LeftShift);
  k.r = in.WasPressed(engine::Key::R);
  k.l = in.WasPressed(engine::Key::L);
  k.g = in.WasPressed(engine::Key::G);
  k.f = in.WasPressed(engine::Key::F);
  k.u = in.WasPressed(engine::Key::U);
  ApplyDeveloperKeys(k);
}

void GameManager::ApplyDeveloperKeys(const DeveloperKeys& k) {
  if (!k.control) return;
  if (k.r) SceneRequests::ReloadActive();
  if (k.r && k.shift) {
    engine::SettingsStore::Instance().DeleteAll();
    SceneRequests::LoadByIndex(0);
  }
  if (k.l) {
    int64_t lives = static_cast<int64_t>(GlobalValue::SaveLives()) + 999;
    GlobalValue::SetSaveLives(static_cast<int>(std::min<int64_t>(lives, INT_MAX)));
  }
  if (k.g) GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() + 999999.0f);
  if (k.f) FinishGame();
  if (k.u) {
    engine::SettingsStore::Instance().SetInt(GlobalValue::WorldReached, INT_MAX);
    GlobalValue::SetLevelHighest(9999);
    SceneRequests::LoadByIndex(1, true);
    SoundManager::Click();
  }
}

}  // namespace game
