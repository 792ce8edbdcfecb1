#include "player/ControllerInput.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/IMenuFlow.h"
#include "core/KeyBindings.h"
#include "core/LevelMapType.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "player/HeroLookup.h"
#include "player/Player.h"

namespace game {

engine::Ref<ControllerInput> ControllerInput::Instance;

namespace {

IMenuFlow* Menus() {
  if (GameManager* gm = GameManager::Instance.get())
    if (IMenuFlow* m = gm->menuManager.get()) return m;
  return engine::FindFirst<IMenuFlow>();
}

void SetShown(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (engine::SceneObject* s = o.get()) s->SetActive(on);
}

// The buttons the level binds, with the keys each stands for.
struct PadBinding {
  engine::GamepadButton button;
  std::vector<engine::Key KeyBindings::*> keys;
  bool keepReturn = false;  // A still confirms in the menus
};

const std::vector<PadBinding>& PadBindings() {
  using B = engine::GamepadButton;
  static const std::vector<PadBinding> list = {
      {B::A, {&KeyBindings::keyJump}, true},
      {B::X, {&KeyBindings::keyMelee}},
      {B::Y, {&KeyBindings::keyNormalBullet}},
      {B::RightTrigger, {&KeyBindings::keyNormalBullet}},
      {B::LeftShoulder, {&KeyBindings::keyPowerBullet}},
      {B::LeftTrigger, {&KeyBindings::keyPowerBullet}},
      {B::RightShoulder, {&KeyBindings::keyDogge}},
      {B::B, {&KeyBindings::keyDogge}},
      {B::Start, {&KeyBindings::keyPause}},
      {B::DPadLeft, {&KeyBindings::keyMoveLeft}},
      {B::LeftStickLeft, {&KeyBindings::keyMoveLeft}},
      {B::DPadRight, {&KeyBindings::keyMoveRight}},
      {B::LeftStickRight, {&KeyBindings::keyMoveRight}},
      {B::DPadDown, {&KeyBindings::keyMoveDown}},
      {B::LeftStickDown, {&KeyBindings::keyMoveDown}},
  };
  return list;
}

std::vector<engine::Key> KeysOf(const PadBinding& b, const KeyBindings& keys) {
  std::vector<engine::Key> out;
  auto add = [&](engine::Key k) {
    if (k != engine::Key::None && std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
  };
  // The d-pad and the stick keep the arrows the menus and the hero read.
  for (engine::Key k : engine::Input::Get().gamepadBinding(b.button))
    if (k == engine::Key::LeftArrow || k == engine::Key::RightArrow || k == engine::Key::DownArrow) add(k);
  if (b.keepReturn) add(engine::Key::Return);
  for (auto m : b.keys) add(keys.*m);
  return out;
}

// The object at the same path under `to` as `o` has under `from`; null when `o` is not under
// `from` or `to` has no such object.
engine::SceneObject* Counterpart(engine::SceneObject* o, engine::SceneObject* from, engine::SceneObject* to) {
  if (!o || !from || !to) return nullptr;
  std::string path;
  for (engine::SceneObject* s = o; s; s = s->parent()) {
    if (s == from) return path.empty() ? to : to->Find(path);
    path = path.empty() ? s->name() : s->name() + "/" + path;
  }
  return nullptr;
}

}  // namespace

void ControllerInput::DeclareFields(engine::Fields<ControllerInput>& f) {
  f("powerAmount", &ControllerInput::powerAmount);
  f("PLATFORM", &ControllerInput::PLATFORM);
  f("RUNNER", &ControllerInput::RUNNER);
  f("btnJump", &ControllerInput::btnJump);
  f("btnMelee", &ControllerInput::btnMelee);
  f("btnRange", &ControllerInput::btnRange);
  f("btnDash", &ControllerInput::btnDash);
  f("hideWhileKeysUsed", &ControllerInput::hideWhileKeysUsed);
  f("buttonsGroup", &ControllerInput::buttonsGroup);
}

void ControllerInput::DeclareMethods(engine::Methods<ControllerInput>& m) {
  m("MoveLeft", &ControllerInput::MoveLeft);
  m("MoveRight", &ControllerInput::MoveRight);
  m("StopMove", &ControllerInput::StopMove);
  m("FallDown", &ControllerInput::FallDown);
  m("Jump", &ControllerInput::Jump);
  m("JumpOff", &ControllerInput::JumpOff);
  m("MeleeAttack", &ControllerInput::MeleeAttack);
  m("RangeAttack", &ControllerInput::RangeAttack);
  m("NoHoldingNormalBullet", &ControllerInput::NoHoldingNormalBullet);
  m("Dogge", &ControllerInput::Dogge);
  m("TurnJump", &ControllerInput::TurnJump);
  m("TurnMelee", &ControllerInput::TurnMelee);
  m("TurnRange", &ControllerInput::TurnRange);
  m("TurnDash", &ControllerInput::TurnDash);
}

void ControllerInput::OnCreate() {
  Instance = this;
}

void ControllerInput::OnEnable() {
  // The hero stops when the panel comes back.
  if (GameManager::Instance) StopMove();
}

void ControllerInput::OnFirstFrame() {
  if (engine::SceneObject* hero = FindHeroObject()) Player = hero->Get<game::Player>();
  if (!Player) Player = engine::FindFirst<game::Player>();
  if (!Player) engine::log::Error("There are no Player character on scene");

  CONTROLLER scheme = CONTROLLER::PLATFORM;
  if (LevelMapType* level = LevelMapType::Instance.get()) scheme = level->controllerType;
  SetShown(PLATFORM, scheme == CONTROLLER::PLATFORM);
  SetShown(RUNNER, scheme == CONTROLLER::RUNNER);
  // The buttons and the label may be given in one set; the runner set has its own of the same names.
  if (scheme == CONTROLLER::RUNNER) {
    auto moved = [&](engine::SceneObject* o) { return Counterpart(o, PLATFORM.get(), RUNNER.get()); };
    if (engine::Text* t = powerAmount.get())
      if (engine::SceneObject* o = moved(&t->object())) powerAmount = o->Get<engine::Text>();
    for (auto* r : {&btnJump, &btnMelee, &btnRange, &btnDash})
      if (engine::SceneObject* o = moved(r->get())) *r = o;
  }

  if (!buttonsGroup) buttonsGroup = Get<engine::PanelGroup>();
  UpdateButtonsShown();
  if (const KeyBindings* keys = CurrentKeyBindings()) {
    auto& in = engine::Input::Get();
    savedPad_.clear();
    for (const PadBinding& b : PadBindings()) savedPad_.emplace_back(b.button, in.gamepadBinding(b.button));
    BindGamepad(*keys);
    boundPad_ = true;
  }
}

void ControllerInput::BindGamepad(const KeyBindings& keys) {
  auto& in = engine::Input::Get();
  for (const PadBinding& b : PadBindings()) in.BindGamepad(b.button, KeysOf(b, keys));
}

void ControllerInput::RestoreGamepad() {
  if (!boundPad_) return;
  boundPad_ = false;
  auto& in = engine::Input::Get();
  for (auto& [button, keys] : savedPad_) in.BindGamepad(button, keys);
  savedPad_.clear();
}

void ControllerInput::OnDestroy() {
  RestoreGamepad();
}

void ControllerInput::OnFrame() {
  if (engine::Text* t = powerAmount.get()) t->SetText(std::to_string(GlobalValue::powerBullet()));

  const engine::Input& in = engine::Input::Get();
  // The pause key pauses a level in play (also over the continue offer) and resumes it; a level
  // that is over or finished has its own panel, and a key that panel took is not a pause.
  GameManager* gm = GameManager::Instance.get();
  const bool over = gm && (gm->State == GameState::Dead || gm->State == GameState::Finish);
  // Under a full-screen advert the pause key belongs to the advert (it closes it).
  const bool advert = gm && gm->isWatchingAd;
  // A panel that opens during play (a talk, a tutorial picture) answers the pause key itself.
  IMenuFlow* flow = Menus();
  const bool talk = gm && gm->State == GameState::Playing && engine::UiSystem::PanelHasKeys() && flow &&
                    !flow->IsGamePauseShown();
  if (in.WasPressed(BoundKey(&KeyBindings::keyPause)) && !over && !advert && !talk &&
      !engine::UiSystem::KeysTakenThisFrame())
    if (flow) flow->Pause();

  if (isMovingRight)
    MoveRight();
  else if (isMovingLeft)
    MoveLeft();

  if (in.IsHeld(engine::Key::LeftControl) && in.WasPressed(engine::Key::R))
    if (IMenuFlow* menus = Menus()) menus->RestartGame();

  UpdateButtonsShown();
}

void ControllerInput::UpdateButtonsShown() {
  const engine::Input& in = engine::Input::Get();
  // Until a finger has touched the screen the buttons stay out of the way: a keyboard, a mouse or
  // a controller player has no use for them.
  if (!in.touchUsed()) {
    if (!buttonsHidden_) ShowButtons(false);
    return;
  }
  bool touched = false;
  for (const engine::Pointer& p : in.pointers())
    if (p.pressed && p.touch) touched = true;
  if (touched || !hideWhileKeysUsed) {
    if (buttonsHidden_) ShowButtons(true);
  } else if (in.AnyKeyPressed() && !buttonsHidden_) {
    ShowButtons(false);
  }
}

void ControllerInput::ShowButtons(bool show) {
  buttonsHidden_ = !show;
  if (engine::PanelGroup* g = buttonsGroup.get()) {
    g->alpha = show ? 1.0f : 0.0f;
    g->interactable = show;
    g->blocksTouches = show;
  }
}

bool ControllerInput::Playing() const {
  return LevelPlaying();
}

void ControllerInput::MoveLeft() {
  if (!Playing()) return;
  if (game::Player* p = Player.get()) p->MoveLeft();
  isMovingLeft = true;
}

void ControllerInput::MoveRight() {
  if (!Playing()) return;
  if (game::Player* p = Player.get()) p->MoveRight();
  isMovingRight = true;
}

void ControllerInput::StopMove() {
  // A release always lets go of the held direction, whatever the level's state: a button let go
  // during a death or a countdown must not leave the hero running after the continue.
  if (game::Player* p = Player.get()) p->StopMove();
  isMovingLeft = false;
  isMovingRight = false;
}

void ControllerInput::FallDown() {
  if (!Playing()) return;
  if (game::Player* p = Player.get()) p->FallDown();
}

void ControllerInput::Jump() {
  if (!Playing()) return;
  if (game::Player* p = Player.get()) p->Jump();
}

void ControllerInput::JumpOff() {
  if (!Playing()) return;
  if (game::Player* p = Player.get()) p->JumpOff();
}

void ControllerInput::MeleeAttack() {
  if (!Playing()) return;
  if (game::Player* p = Player.get()) engine::SendNamed(p->object(), "MeleeAttack");
}

void ControllerInput::RangeAttack(bool power) {
  if (!Playing()) return;
  game::Player* p = Player.get();
  if (!p) return;
  if (!power) p->isHoldNormalBullet = true;
  engine::SendNamed(p->object(), "RangeAttack", power);
}

void ControllerInput::NoHoldingNormalBullet() {
  if (game::Player* p = Player.get()) p->isHoldNormalBullet = false;
}

void ControllerInput::Dogge() {
  GameManager* gm = GameManager::Instance.get();
  game::Player* p = gm ? gm->PlayerAs<game::Player>() : nullptr;
  if (!p) p = Player.get();
  if (p) p->Dogge(false);
}

void ControllerInput::TurnJump(bool isOn) {
  SetShown(btnJump, isOn);
}
void ControllerInput::TurnMelee(bool isOn) {
  SetShown(btnMelee, isOn);
}
void ControllerInput::TurnRange(bool isOn) {
  SetShown(btnRange, isOn);
}
void ControllerInput::TurnDash(bool isOn) {
  SetShown(btnDash, isOn);
}

}  // namespace game
