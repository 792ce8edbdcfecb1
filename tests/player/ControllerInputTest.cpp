// The level's controls: which operations reach the hero in which level state, held directions,
// the dash button's cooldown and upgrade, the dart button's slow refill, the control set of the
// level, the desktop keys from either bindings holder, the controller buttons, the on-screen
// buttons fading while keys are used, and the dart-effect buttons.
#include <gtest/gtest.h>

#include <string>

#include "ControlsFakes.h"
#include "core/DefaultValue.h"
#include "core/DefaultValueKeyboard.h"
#include "core/LevelMapType.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "player/BtnDartUI.h"
#include "player/BtnPressFX.h"
#include "player/BtnShowDartHitFX.h"
#include "player/ControllerInput.h"
#include "player/CooldownBtn.h"
#include "player/DartButtonManager.h"
#include "player/DartButtonUI.h"
#include "player/DartChooseUiFx.h"
#include "player/Player.h"

namespace {

using namespace controlstest;
using engine::Key;
using engine::vec2;
using game::ControllerInput;
using game::GameState;
using game::GlobalValue;

// Shared setup for the tests of the controls. The pointers stay null until Build has run, and
// `hero` stays null when Build is told to leave it out, so Reset may only be used after a Build
// with a hero.
class Controls : public LevelTest {
 protected:
  game::Player* hero = nullptr;
  game::GameManager* gm = nullptr;
  ControllerInput* ctl = nullptr;
  FakeMenus* menus = nullptr;
  engine::SceneObject* panel = nullptr;

  // A real hero in the air (no ground: nothing in the way of its moves), the flow in `state`, the
  // menus and the controls.
  void Build(GameState state = GameState::Playing, bool withHero = true) {
    if (withHero) {
      auto& h = world.Create("Hero");
      h.transform().SetPosition({0, 50, 0});
      h.Add<engine::BoxCollider>().SetSize({1, 2});
      h.Add<game::Controller2D>();
      hero = &h.Add<game::Player>();
      // The hero hangs in the air, so a jump in these tests needs an air jump, which takes a
      // maximum above one.
      hero->numberOfJumpMax = 2;
    }
    gm = &world.Create("GameManager").Add<game::GameManager>();
    menus = &world.Create("Menus").Add<FakeMenus>();
    panel = &world.Create("Controller");
    panel->Add<engine::PanelGroup>();
    ctl = &panel->Add<ControllerInput>();
    world.Step();
    // The state is set after the first frame, once the components have started. The hero is put in
    // play whatever the state is, so later tests can change gm->State alone and see what that
    // does.
    gm->State = state;
    if (hero) hero->SetisPlaying(true);
  }
  // A finger has touched the screen (away from every button): the on-screen controls show.
  void UseTouchScreen() {
    // Finger positions run from 0 to 1 across the screen, so this is a corner. Press and release
    // each get a frame of their own, which means that a caller has moved the world on by two
    // frames.
    engine::Input::Get().HandleEvent(engine::testing::FingerEvent(SDL_FINGERDOWN, 9, 0.99f, 0.01f));
    world.Step();
    engine::Input::Get().HandleEvent(engine::testing::FingerEvent(SDL_FINGERUP, 9, 0.99f, 0.01f));
    world.Step();
  }
  // Puts the hero back to a neutral condition between cases. It writes the fields directly and
  // does not go through the control operations, since those may be refused in the state under
  // test. CancelCalls also drops delayed calls left over from the previous case, such as those of
  // a dodge.
  void Reset() {
    hero->StopDogge();
    hero->CancelCalls();
    hero->input = {0, 0};
    hero->velocity = {0, 0, 0};
    hero->numberOfJumpLeft = 2;
    hero->isHoldNormalBullet = false;
    ctl->isMovingLeft = ctl->isMovingRight = false;
  }
};

struct GateCase {
  GameState state;
  bool moves;  // movement and attacks reach the hero
};

TEST_F(Controls, OnlyPlayMovesDashesAndFiresButAFireReleaseAlwaysReachesTheHero) {
  Build();
  const GateCase cases[] = {{GameState::Menu, false},
                            {GameState::Playing, true},
                            {GameState::Dead, false},
                            {GameState::Finish, false},
                            {GameState::Waiting, false}};
  // No frame is stepped inside the loop, so each check sees the immediate effect of one call and
  // nothing that the per-frame update adds.
  for (const GateCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    gm->State = c.state;
    Reset();
    ctl->MoveLeft();
    EXPECT_EQ(hero->input, c.moves ? vec2(-1, 0) : vec2(0, 0));
    EXPECT_EQ(ctl->isMovingLeft, c.moves);
    // Called without a release in between: the newest direction replaces the hero's input at once.
    ctl->MoveRight();
    EXPECT_EQ(hero->input, c.moves ? vec2(1, 0) : vec2(0, 0));
    EXPECT_EQ(ctl->isMovingRight, c.moves);
    ctl->StopMove();  // a release always lets go
    EXPECT_EQ(hero->input, vec2(0, 0));
    EXPECT_FALSE(ctl->isMovingLeft || ctl->isMovingRight);
    ctl->FallDown();
    EXPECT_EQ(hero->input, c.moves ? vec2(0, -1) : vec2(0, 0));
    hero->input = {0, 0};
    ctl->Jump();  // an air jump: the hero has two
    EXPECT_FLOAT_EQ(hero->velocity.y, c.moves ? hero->minJumpVelocity : 0.0f);
    // A speed far above the minimum makes the cut visible. In play JumpOff brings 100 down to
    // minJumpVelocity; in the other states it must stay at 100.
    hero->velocity.y = 100.0f;
    ctl->JumpOff();
    EXPECT_FLOAT_EQ(hero->velocity.y, c.moves ? hero->minJumpVelocity : 100.0f);
    ctl->RangeAttack(false);
    EXPECT_EQ(hero->isHoldNormalBullet, c.moves);
    // Set by hand, because outside play RangeAttack has just been refused and there would be
    // nothing to release.
    hero->isHoldNormalBullet = true;
    ctl->NoHoldingNormalBullet();
    EXPECT_FALSE(hero->isHoldNormalBullet);
    ctl->Dogge();  // the dash, with its damage sweep, only in play
    EXPECT_EQ(hero->isDogging(), c.moves);
  }
}

TEST_F(Controls, AHeldDirectionIsAppliedAgainEveryFrameAndRightWins) {
  Build();
  ctl->MoveRight();
  // This clears the hero's input only. The controls still remember the held direction and put it
  // back on the next frame.
  hero->StopMove();  // something else stopped the run
  world.Step();
  EXPECT_EQ(hero->input, vec2(1, 0));
  // The call itself turns the hero left, but the per-frame update then finds both flags set and
  // chooses right.
  ctl->MoveLeft();  // both held
  world.Step();
  EXPECT_EQ(hero->input, vec2(1, 0));
  ctl->StopMove();
  world.Step();
  EXPECT_EQ(hero->input, vec2(0, 0));
}

TEST_F(Controls, AReleaseDuringADeathLeavesNoRunForAfterTheContinue) {
  Build();
  ctl->MoveRight();
  gm->State = GameState::Dead;
  // The release has to clear the held flag even though movement is refused in this state.
  // Otherwise the per-frame update would start the run again once play resumes, which the three
  // frames below would show.
  ctl->StopMove();  // the finger came off while dead
  gm->State = GameState::Waiting;
  ctl->StopMove();
  gm->State = GameState::Playing;
  world.Step(3);
  EXPECT_EQ(hero->input, vec2(0, 0));
  EXPECT_FALSE(ctl->isMovingRight);
}

TEST_F(Controls, WithoutAHeroTheOperationsDoNothing) {
  Build(GameState::Playing, false);
  EXPECT_TRUE(world.logs().Contains("There are no Player character on scene"));
  // Nothing is checked after these calls: the test passes if they, and the per-frame update in the
  // Step below, get by with a null hero.
  ctl->MoveLeft();
  ctl->Jump();
  ctl->RangeAttack(true);
  ctl->Dogge();
  ctl->StopMove();
  world.Step();
}

TEST_F(Controls, TheLevelChoosesItsControlSet) {
  for (auto scheme : {game::CONTROLLER::PLATFORM, game::CONTROLLER::RUNNER}) {
    SCOPED_TRACE(static_cast<int>(scheme));
    // A fresh scene for each scheme, so the previous level and controls cannot be found by the new
    // ones. References from an earlier pass must not be kept.
    world.runtime().ReplaceScene("Playing", 2);
    auto& level = world.Create("Level").Add<game::LevelMapType>();
    level.controllerType = scheme;
    auto& o = world.Create("Controller");
    auto& platform = world.Create("PLATFORM", &o);
    auto& runner = world.Create("RUNNER", &o);
    world.Create("Jump", &platform);
    auto& runnerJump = world.Create("Jump", &runner);
    auto& c = o.Add<ControllerInput>();
    c.PLATFORM = &platform;
    c.RUNNER = &runner;
    // The field starts out pointing at the platform set's button. With the runner scheme the
    // controls have to move it to the button of the same name in the other set, which the TurnJump
    // check below relies on.
    c.btnJump = platform.Find("Jump");
    world.Step();
    bool run = scheme == game::CONTROLLER::RUNNER;
    EXPECT_EQ(platform.activeSelf(), !run);
    EXPECT_EQ(runner.activeSelf(), run);
    // The tutorial signs reach the button of the set in use.
    c.TurnJump(false);
    // activeSelf is the object's own switch and does not depend on its parent. In the platform
    // scheme the runner's button therefore still reads as on, although its set is hidden.
    EXPECT_EQ(runnerJump.activeSelf(), !run);
  }
}

TEST_F(Controls, DesktopKeysComeFromTheDefaultsHolderElseTheKeyboardHolder) {
  Build();
  world.Step();
  engine::testing::SendKey(Key::Escape, true);  // no holder yet: keys are ignored
  world.Step();
  engine::testing::SendKey(Key::Escape, false);
  EXPECT_EQ(menus->pauses, 0);

  auto& kb = world.Create("Keys").Add<game::DefaultValueKeyboard>();
  kb.keyPause = Key::P;
  world.Step();
  // Each key is held over exactly one frame: down, Step, up. The count then shows one pause per
  // press.
  engine::testing::SendKey(Key::P, true);
  world.Step();
  engine::testing::SendKey(Key::P, false);
  EXPECT_EQ(menus->pauses, 1);

  auto& dv = world.Create("Defaults").Add<game::DefaultValue>();
  // A different key from the other holder's, so it is clear which one is obeyed. With both holders
  // present P does nothing and the count stays at 1, while Q brings it to 2.
  dv.keyPause = Key::Q;
  world.Step();
  engine::testing::SendKey(Key::P, true);
  world.Step();
  engine::testing::SendKey(Key::P, false);
  EXPECT_EQ(menus->pauses, 1);
  engine::testing::SendKey(Key::Q, true);
  world.Step();
  engine::testing::SendKey(Key::Q, false);
  EXPECT_EQ(menus->pauses, 2);

  // The game manager's own developer reload is kept out of this scene.
  engine::Destroy(gm->object());
  world.Step();
  engine::testing::SendKey(Key::LeftControl, true);
  engine::testing::SendKey(Key::R, true);
  world.Step();
  EXPECT_EQ(menus->restarts, 1);
}

TEST_F(Controls, OnScreenButtonsShowOnlyOnceATouchScreenIsUsedAndFadeWhileKeysAreUsed) {
  Build();
  // Hiding covers three settings together: alpha for the look, interactable for the buttons, and
  // blocksTouches so that an invisible panel doesn't swallow touches meant for the playfield.
  auto* group = panel->Get<engine::PanelGroup>();
  // No finger yet: the buttons stay out of the way of the playfield, a mouse click changes nothing.
  EXPECT_TRUE(ctl->buttonsHidden());
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->interactable || group->blocksTouches);
  engine::Input::Get().HandleEvent(engine::testing::MouseButtonEvent(10, 10, true));
  world.Step();
  engine::Input::Get().HandleEvent(engine::testing::MouseButtonEvent(10, 10, false));
  world.Step();
  EXPECT_TRUE(ctl->buttonsHidden());
  // A touch brings them.
  engine::Input::Get().HandleEvent(engine::testing::FingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  world.Step();
  EXPECT_FALSE(ctl->buttonsHidden());
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(group->interactable && group->blocksTouches);
  engine::Input::Get().HandleEvent(engine::testing::FingerEvent(SDL_FINGERUP, 7, 0.5f, 0.5f));
  // Keys fade them; only another touch, not the mouse, brings them back.
  engine::testing::SendKey(Key::RightArrow, true);
  world.Step();
  EXPECT_TRUE(ctl->buttonsHidden());
  engine::testing::SendKey(Key::RightArrow, false);
  world.Step(3);
  EXPECT_TRUE(ctl->buttonsHidden());
  engine::Input::Get().HandleEvent(engine::testing::MouseButtonEvent(10, 10, true));
  world.Step();
  EXPECT_TRUE(ctl->buttonsHidden());
  engine::Input::Get().HandleEvent(engine::testing::MouseButtonEvent(10, 10, false));
  engine::Input::Get().HandleEvent(engine::testing::FingerEvent(SDL_FINGERDOWN, 8, 0.4f, 0.5f));
  world.Step();
  EXPECT_FALSE(ctl->buttonsHidden());
}

TEST_F(Controls, AControllerStandsForTheKeysOfTheBindings) {
  // The holder exists before the controls are built, so its keys are there when the controls bind
  // the controller's buttons.
  auto& kb = world.Create("Keys").Add<game::DefaultValueKeyboard>();
  kb.keyJump = Key::W;
  kb.keyPause = Key::P;
  Build();
  auto& in = engine::Input::Get();
  // Sends one button change and runs a frame, so a press and its release are seen in separate
  // frames.
  auto pad = [&](SDL_GameControllerButton b, bool down) {
    in.HandleEvent(engine::testing::PadButtonEvent(0, b, down));
    world.Step();
  };
  pad(SDL_CONTROLLER_BUTTON_A, true);
  // The A button stands for two keys at once: the jump key of the bindings and Return.
  EXPECT_TRUE(in.IsHeld(Key::W));
  EXPECT_TRUE(in.IsHeld(Key::Return));  // still confirms in menus
  pad(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_FALSE(in.IsHeld(Key::W));
  pad(SDL_CONTROLLER_BUTTON_START, true);
  pad(SDL_CONTROLLER_BUTTON_START, false);
  EXPECT_EQ(menus->pauses, 1);
  pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  EXPECT_EQ(hero->input, vec2(-1, 0));
  pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  EXPECT_EQ(hero->input, vec2(0, 0));
  // A stick pushed to 0.9 counts as a held right direction, and returning it to 0 below is its
  // release.
  in.HandleEvent(engine::testing::PadAxisEvent(0, SDL_CONTROLLER_AXIS_LEFTX, 0.9f));
  world.Step();
  EXPECT_EQ(hero->input, vec2(1, 0));
  EXPECT_TRUE(ctl->buttonsHidden());
  in.HandleEvent(engine::testing::PadAxisEvent(0, SDL_CONTROLLER_AXIS_LEFTX, 0.0f));
  world.Step();
  // The level's bindings go with its controls.
  engine::Destroy(ctl->object());
  world.Step();
  // The input object is shared beyond the level, so removing the controls has to restore the plain
  // bindings. Otherwise A would go on producing W in the menus.
  EXPECT_EQ(in.gamepadBinding(engine::GamepadButton::A), std::vector<Key>{Key::Return});
  EXPECT_EQ(in.gamepadBinding(engine::GamepadButton::Start), std::vector<Key>{Key::Escape});
}

// ------------------------------------------------------------------ dash button

class DashButton : public Controls {
 protected:
  game::CooldownBtn* dash = nullptr;
  engine::Image* ring = nullptr;
  engine::Button* button = nullptr;
  // Needs a prior Build, since the button is placed under `panel`. Bringing up the on-screen
  // controls comes last: it makes the panel interactable, and its two frames also let the new
  // button start.
  void Dash() {
    auto& o = world.Create("Dash", panel);
    ring = &o.Add<engine::Image>();
    button = &o.Add<engine::Button>();
    o.Add<engine::PanelGroup>();
    dash = &o.Add<game::CooldownBtn>();
    UseTouchScreen();
  }
  // Ends the hero's dash without touching the button. A later isDogging() can then only come from
  // a new dash, while the cooldown keeps running.
  void EndDodge() {
    hero->StopDogge();
    hero->CancelCalls();
  }
};

struct UpgradeCase {
  // `reduce` is the stored upgrade in seconds, `coolDown` the resulting wait.
  float reduce, coolDown;
};

TEST_F(DashButton, TheDodgeRechargeUpgradeShortensTheCooldownButNeverToNothing) {
  // The wait is 3 seconds less the upgrade, but at least 0.25. An upgrade of 2.5 leaves 0.5; 2.9
  // would leave 0.1 and is raised to 0.25, and 50 would be far below zero and gives 0.25 as well.
  const UpgradeCase cases[] = {{0.0f, 3.0f},  {1.0f, 2.0f},  {2.5f, 0.5f},
                               {2.9f, 0.25f}, {3.0f, 0.25f}, {50.0f, 0.25f}};
  for (const UpgradeCase& c : cases) {
    SCOPED_TRACE(c.reduce);
    world.runtime().ReplaceScene("Playing", 2);
    // Stored before the button exists, so its value is there when the button gets its first frame.
    engine::SettingsStore::Instance().SetFloat("doggeRechargeUpgradeItemPower", c.reduce);
    auto& o = world.Create("Dash");
    auto& b = o.Add<game::CooldownBtn>();
    world.Step();
    EXPECT_FLOAT_EQ(b.reduceTime, c.reduce);
    EXPECT_FLOAT_EQ(b.coolDown, c.coolDown);
  }
}

TEST_F(DashButton, ADashWaitsForTheCooldownAndTheRingFillsMeanwhile) {
  engine::SettingsStore::Instance().SetFloat("doggeRechargeUpgradeItemPower", 1.0f);
  Build();
  Dash();
  ASSERT_FLOAT_EQ(dash->coolDown, 2.0f);
  button->Press();
  EXPECT_TRUE(hero->isDogging());
  EXPECT_FALSE(dash->allowWork);
  EndDodge();
  world.StepSeconds(1.0f);
  // One second of the two has passed, so the ring is half full. The tolerance allows for a frame
  // or so of difference.
  EXPECT_NEAR(ring->fillAmount, 0.5f, 0.02f);
  EXPECT_FALSE(button->interactable);
  button->Press();  // too early
  // Calling the handler directly goes round the button's interactable switch, so the cooldown has
  // to be refused by the component itself too.
  dash->OnBtnPress();
  EXPECT_FALSE(hero->isDogging());
  // Together with the first second this makes 2.05, just past the cooldown of 2.
  world.StepSeconds(1.05f);
  EXPECT_TRUE(dash->allowWork);
  EXPECT_TRUE(button->interactable);
  EXPECT_FLOAT_EQ(ring->fillAmount, 1.0f);
  button->Press();
  EXPECT_TRUE(hero->isDogging());
}

TEST_F(DashButton, TheDashKeyObeysTheSameCooldown) {
  Build();
  Dash();
  engine::testing::SendKey(Key::LeftShift, true);
  world.Step();
  engine::testing::SendKey(Key::LeftShift, false);
  EXPECT_FALSE(hero->isDogging());  // no bindings holder: no dash key
  world.Create("Keys").Add<game::DefaultValueKeyboard>();
  world.Step();
  engine::testing::SendKey(Key::LeftShift, true);
  world.Step();
  engine::testing::SendKey(Key::LeftShift, false);
  EXPECT_TRUE(hero->isDogging());
  EndDodge();
  // Only one of the three seconds has passed, so the key must be refused just as a press on the
  // button would be.
  world.StepSeconds(1.0f);
  engine::testing::SendKey(Key::LeftShift, true);
  world.Step();
  engine::testing::SendKey(Key::LeftShift, false);
  EXPECT_FALSE(hero->isDogging());
  // A hidden dash button (a tutorial) takes no key either.
  world.StepSeconds(2.5f);
  ctl->btnDash = &dash->object();
  ctl->TurnDash(false);
  engine::testing::SendKey(Key::LeftShift, true);
  world.Step();
  engine::testing::SendKey(Key::LeftShift, false);
  EXPECT_FALSE(hero->isDogging());
}

TEST_F(DashButton, AfterADeathAndAContinueTheDashIsReadyAtOnce) {
  Build();
  Dash();
  button->Press();
  EndDodge();
  gm->State = GameState::Dead;
  // Switching the button off and on again is what makes it ready. Just one frame passes
  // afterwards, far less than the cooldown, so waiting cannot explain the result.
  dash->object().SetActive(false);  // the controls hide for the continue offer
  gm->State = GameState::Playing;
  dash->object().SetActive(true);
  world.Step();
  EXPECT_TRUE(dash->allowWork);
  button->Press();
  EXPECT_TRUE(hero->isDogging());
}

// ------------------------------------------------------------------ dart button

TEST_F(Controls, WithNoDartsTheDartButtonMakesOneEveryThreeSeconds) {
  // Set before Build, so the hero and the button both start with an empty supply.
  GlobalValue::SetBullets(0);
  Build();
  auto& o = world.Create("Dart", panel);
  auto& btn = o.Add<engine::Button>();
  auto& dart = o.Add<game::BtnDartUI>();
  auto& fill = world.Create("Ring", &o).Add<engine::Image>();
  auto& count = world.Create("Count", &o).Add<engine::Text>();
  dart.image = &fill;
  dart.dartTxt = &count;
  UseTouchScreen();
  // UseTouchScreen has already used two frames of 1/60 s, so they are taken off to land on 1.5
  // seconds, half of the three-second refill.
  world.StepSeconds(1.5f - 2.0f / 60.0f);
  EXPECT_NEAR(fill.fillAmount, 0.5f, 0.02f);
  EXPECT_EQ(GlobalValue::Bullets(), 0);
  EXPECT_EQ(count.text, "0");
  // The total is now about 3.05 seconds, just past one refill.
  world.StepSeconds(1.55f);
  EXPECT_EQ(GlobalValue::Bullets(), 1);
  // Long enough for another refill, so the count would reach 2 if filling went on with a dart in
  // hand.
  world.StepSeconds(5.0f);
  EXPECT_EQ(GlobalValue::Bullets(), 1);  // never more than one this way
  EXPECT_FLOAT_EQ(fill.fillAmount, 1.0f);
  EXPECT_EQ(count.text, "1");
  EXPECT_EQ(count.color, engine::Color::White());
  // Red marks a full supply. Checking the limit and then one below it pins the change of colour to
  // the exact count.
  GlobalValue::SetBullets(GlobalValue::getDartLimited());
  world.Step();
  EXPECT_EQ(count.color, engine::Color::Red());
  GlobalValue::SetBullets(GlobalValue::getDartLimited() - 1);
  world.Step();
  EXPECT_EQ(count.color, engine::Color::White());
  // Its click throws a normal dart: the fire button is held.
  btn.Press();
  EXPECT_TRUE(hero->isHoldNormalBullet);
}

TEST_F(Controls, ThePressedLookFollowsTheFingerOnAnOnScreenButton) {
  Build();
  engine::UiSystem ui;
  auto& canvas = world.Create("Canvas");
  canvas.Add<engine::Canvas>();
  auto& left = world.Create("Left", &canvas);
  auto& rt = left.Add<engine::RectTransform>();
  // Anchored to the canvas's lower left corner. The button is 100 wide and high, so the move by
  // 300 in both directions further down is well outside it.
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.anchoredPosition = {100, 100};
  rt.sizeDelta = {100, 100};
  auto& image = left.Add<engine::Image>();
  auto& trigger = left.Add<engine::PointerTrigger>();
  // The trigger calls the operation by name on the panel's object, where the controls live. These
  // names must match the methods that ControllerInput declares.
  trigger.onDown.push_back({panel, "MoveLeft", {}});
  trigger.onUp.push_back({panel, "StopMove", {}});
  auto& look = left.Add<game::BtnPressFX>();
  // Two separate sprite objects, though both are empty: the checks compare the pointers, so that
  // is enough to tell the two looks apart.
  look.defaultSprite = std::make_shared<engine::Sprite>();
  look.pressSprite = std::make_shared<engine::Sprite>();
  left.SetActive(false);  // shown again: the released look
  left.SetActive(true);
  world.Step();
  EXPECT_EQ(image.sprite, look.defaultSprite);
  vec2 at = rt.screenRect().center();
  engine::UiSystem::PushPointer({engine::PointerEvent::Kind::Down, 1, at, true});
  world.Step();
  EXPECT_TRUE(ctl->isMovingLeft);
  EXPECT_EQ(hero->input, vec2(-1, 0));
  EXPECT_TRUE(look.held());
  EXPECT_EQ(image.sprite, look.pressSprite);
  // The finger slides off the button: the button looks released although the finger is down.
  engine::UiSystem::PushPointer({engine::PointerEvent::Kind::Move, 1, at + vec2(300, 300), true});
  world.Step();
  EXPECT_FALSE(look.held());
  EXPECT_EQ(image.sprite, look.defaultSprite);
  // And back onto it.
  engine::UiSystem::PushPointer({engine::PointerEvent::Kind::Move, 1, at, true});
  world.Step();
  EXPECT_TRUE(look.held());
  engine::UiSystem::PushPointer({engine::PointerEvent::Kind::Up, 1, at, true});
  world.Step();
  EXPECT_FALSE(ctl->isMovingLeft);
  EXPECT_EQ(hero->input, vec2(0, 0));
  EXPECT_FALSE(look.held());
  EXPECT_EQ(image.sprite, look.defaultSprite);
}

// ------------------------------------------------------------------ dart-effect buttons

class Receiver : public engine::Component {
 public:
  std::vector<bool> messages;
  int plays = 0;
  void Message(bool v) { messages.push_back(v); }
  void Play() { ++plays; }
  // The buttons reach their target by method name, so a method that isn't declared here could not
  // be found by them.
  static void DeclareMethods(engine::Methods<Receiver>& m) {
    m("Message", &Receiver::Message);
    m("Play", &Receiver::Play);
  }
};

TEST_F(Controls, TwoQuickTapsOnDartEffectButtonsRunEachWaitingActionOnce) {
  Build();
  auto& fxTemplate = world.runtime().CreateTemplate("Dart Fx");
  auto& fx = fxTemplate.Add<game::DartChooseUiFx>();
  // The 0.2 set here is short compared with the 0.6 seconds the test waits after a press, so the
  // effect has finished before the results are read.
  fx.hitWithoutAnimation = 0.2f;
  auto& manager = world.Create("Dart Buttons").Add<game::DartButtonManager>();
  manager.dartUiFx = &fxTemplate;
  auto& receiver = world.Create("Receiver").Add<Receiver>();
  auto makeButton = [&](bool value) {
    auto& o = world.Create("Button");
    auto& b = o.Add<engine::Button>();
    auto& d = o.Add<game::DartButtonUI>();
    d.target = &receiver.object();
    d.setValue = value;
    // The button belongs to its scene object, so the pointer stays valid after the lambda returns.
    return &b;
  };
  engine::Button* first = makeButton(true);
  engine::Button* second = makeButton(false);
  world.Step();
  first->Press();
  EXPECT_TRUE(manager.isWorking);
  // The press is dropped, not queued. After the wait the receiver holds just the first button's
  // `true`, and `false` arrives only when this button is pressed again with the manager idle.
  second->Press();  // ignored while the first effect runs
  first->Press();   // the same button again: still one action
  world.StepSeconds(0.6f);
  EXPECT_FALSE(manager.isWorking);
  EXPECT_EQ(receiver.messages, std::vector<bool>{true});
  second->Press();
  world.StepSeconds(0.6f);
  EXPECT_EQ(receiver.messages, (std::vector<bool>{true, false}));
}

TEST_F(Controls, ADartHitButtonCallsItsTargetAfterAMomentUnlessDisabled) {
  Build();
  auto& receiver = world.Create("Receiver").Add<Receiver>();
  auto& o = world.Create("Play Button");
  auto& b = o.Add<engine::Button>();
  auto& hit = o.Add<game::BtnShowDartHitFX>();
  hit.targetScript = &receiver.object();
  world.Step();
  b.Press();
  b.Press();  // a second click restarts the wait: one call
  world.StepSeconds(0.2f);
  // Nothing after 0.2 seconds and one call after 0.3, so the delay lies between the two. A second
  // call from the first click would show up as 2.
  EXPECT_EQ(receiver.plays, 0);
  world.StepSeconds(0.1f);
  EXPECT_EQ(receiver.plays, 1);
  b.Press();
  // Switching the object off cancels the waiting call, and switching it on again does not bring it
  // back. Half a second is well past the delay, so the count would otherwise be 2.
  o.SetActive(false);
  o.SetActive(true);
  world.StepSeconds(0.5f);
  EXPECT_EQ(receiver.plays, 1);
}

}  // namespace
