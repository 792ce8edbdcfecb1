/*
 * Checks the way from pointer and key input to the widgets: which one is hit, what it is told and
 * in which order. Most tests hand events straight to a UiSystem; others queue them or feed SDL
 * events to the input module and step the world to have them delivered. Bound methods and probes
 * write into one shared journal, so a comparison covers both the calls and their order across
 * objects. At 1280x720 the canvas scale is 1, so positions serve as canvas units and pixels alike.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// Global because the components that write to it hold no reference to the fixture. SetUp clears
// it, and a test with several stages clears it again between them.
std::vector<std::string> journal;

// Writes what it receives by name, with the argument.
class Receiver : public Component {
 public:
  void Pause() { journal.push_back("Pause"); }
  void SetSound(bool on) { journal.push_back(std::string("SetSound ") + (on ? "on" : "off")); }
  void Level(int n) { journal.push_back("Level " + std::to_string(n)); }
  // These strings are what a button's onClick entry names; the call is looked up by them and not
  // by the C++ symbol.
  static void DeclareMethods(Methods<Receiver>& m) {
    m("Pause", &Receiver::Pause);
    m("SetSound", &Receiver::SetSound);
    m("Level", &Receiver::Level);
  }
};

// Journals every pointer moment on its object.
class Probe : public Component, public IPointerHandler {
 public:
  // Put before each journal entry, so that probes on different objects can be told apart.
  std::string label;
  void OnPointerEnter(const PointerEvent&) override { journal.push_back(label + ".enter"); }
  void OnPointerExit(const PointerEvent&) override { journal.push_back(label + ".exit"); }
  void OnPointerDown(const PointerEvent&) override { journal.push_back(label + ".down"); }
  void OnPointerUp(const PointerEvent&) override { journal.push_back(label + ".up"); }
  void OnPointerClick(const PointerEvent&) override { journal.push_back(label + ".click"); }
};

// The UiSystem is a member, so it exists before SetUp adds the canvas; a canvas added while there
// is none would start an interface of its own.
class Pointer : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    Screen::SetSize(1280, 720);
    canvas = &world.Create("Canvas");
    canvas->Add<Canvas>();
    receiver = &world.Create("Receiver");
    receiver->Add<Receiver>();
  }
  void TearDown() override { Screen::Reset(); }

  // A widget with an image of `size` centred at `at` (canvas units = pixels here).
  SceneObject& Widget(const char* name, vec2 at, vec2 size, SceneObject* parent = nullptr) {
    // Without a parent the widget goes under the canvas. The anchors sit at the parent's lower
    // left corner, so a nested widget's position counts from there and not from the canvas corner.
    auto& o = world.Create(name, parent ? parent : canvas);
    auto& rt = o.Add<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    o.Add<Image>();
    return o;
  }
  Button& ButtonAt(const char* name, vec2 at, const char* method, Value arg = {},
                   SceneObject* parent = nullptr) {
    auto& o = Widget(name, at, {100, 100}, parent);
    auto& b = o.Add<Button>();
    // The entry holds the target object, the method name and a constant argument; the default
    // empty value goes with methods that take none, such as Pause.
    b.onClick.push_back({Ref<SceneObject>(receiver), method, arg});
    return b;
  }
  // Presses and releases at the same point, which makes a click. The last field is true for
  // fingers; the mouse events below use id -1 and false.
  void Tap(vec2 p, int id = 0) {
    ui.Dispatch({PointerEvent::Kind::Down, id, p, true});
    ui.Dispatch({PointerEvent::Kind::Up, id, p, true});
  }

  engine::testing::World world;
  UiSystem ui;
  SceneObject* canvas = nullptr;
  SceneObject* receiver = nullptr;
};

TEST_F(Pointer, ClickCallsTheBoundMethodWithItsConstantArgument) {
  ButtonAt("Sound", {100, 100}, "SetSound", Value(false));
  ButtonAt("Level", {300, 100}, "Level", Value(7));
  int code = 0;
  // A code listener and a bound method live side by side on one button: the tap adds "Pause" to
  // the journal and also raises the counter.
  ButtonAt("Pause", {500, 100}, "Pause").AddListener([&] { ++code; });
  Tap({100, 100});
  Tap({300, 100});
  Tap({500, 100});
  Tap({700, 100});  // nothing there
  EXPECT_EQ(journal, (std::vector<std::string>{"SetSound off", "Level 7", "Pause"}));
  EXPECT_EQ(code, 1);
}

TEST_F(Pointer, TheTopMostWidgetGetsTheClick) {
  ButtonAt("Below", {100, 100}, "Level", Value(1));
  ButtonAt("Above", {120, 100}, "Level", Value(2));  // later in the hierarchy: drawn on top
  // Below covers x 50 to 150 and Above 70 to 170, so x = 110 lies in both and x = 60 only in the
  // lower one.
  Tap({110, 100});
  Tap({60, 100});  // only the lower one here
  EXPECT_EQ(journal, (std::vector<std::string>{"Level 2", "Level 1"}));

  // A canvas with a higher sorting order is on top whatever the hierarchy.
  journal.clear();
  auto& front = world.Create("Front");
  // Front is created before Back, so by creation order alone Back would win; the sorting orders 5
  // and -5 turn that round.
  front.Add<Canvas>().sortingOrder = 5;
  auto& back = world.Create("Back");
  back.Add<Canvas>().sortingOrder = -5;
  ButtonAt("InFront", {900, 100}, "Level", Value(3), &front);
  ButtonAt("InBack", {900, 100}, "Level", Value(4), &back);
  Tap({900, 100});
  EXPECT_EQ(journal, (std::vector<std::string>{"Level 3"}));
}

TEST_F(Pointer, NonInteractableButtonsAndGroupsSwallowTheClick) {
  ButtonAt("Below", {100, 100}, "Level", Value(1));
  Button& above = ButtonAt("Above", {100, 100}, "Level", Value(2));
  // The two buttons cover the same square. The disabled one still catches the tap, so neither
  // method runs and the journal stays empty.
  above.interactable = false;
  Tap({100, 100});
  EXPECT_TRUE(journal.empty());

  // A panel group that is not interactable disables the button inside, which still takes the touch.
  above.interactable = true;
  auto& group = above.object().Add<PanelGroup>();
  group.interactable = false;
  Tap({100, 100});
  EXPECT_TRUE(journal.empty());
  // The button's own flag is true again here; IsInteractable also takes the group on the object
  // into account.
  EXPECT_FALSE(above.IsInteractable());

  // A group that does not block touches lets them through to what lies beneath.
  group.blocksTouches = false;
  Tap({100, 100});
  EXPECT_EQ(journal, (std::vector<std::string>{"Level 1"}));
}

TEST_F(Pointer, APanelBlocksTouchesToTheWidgetsBehindIt) {
  ButtonAt("Play", {100, 100}, "Level", Value(1));
  // Centred at (640, 360) with the size of the screen, it covers everything from (0, 0) to (1280,
  // 720), the button included.
  auto& panel = Widget("Popup", {640, 360}, {1280, 720});  // a full-screen image on top
  Tap({100, 100});
  EXPECT_TRUE(journal.empty());
  // The image stays visible but is skipped when looking for what lies under the pointer.
  panel.Get<Image>()->raycastTarget = false;
  Tap({100, 100});
  EXPECT_EQ(journal, (std::vector<std::string>{"Level 1"}));
  journal.clear();
  // Hidden objects take no touches.
  panel.Get<Image>()->raycastTarget = true;
  panel.SetActive(false);
  Tap({100, 100});
  EXPECT_EQ(journal, (std::vector<std::string>{"Level 1"}));
}

TEST_F(Pointer, ReleasingAwayFromThePressedButtonIsNoClick) {
  ButtonAt("A", {100, 100}, "Level", Value(1));
  // The button spans 50 to 150 on both axes, so the release at (400, 400) is outside it and the
  // press ends without a click.
  ui.Dispatch({PointerEvent::Kind::Down, 0, {100, 100}, true});
  ui.Dispatch({PointerEvent::Kind::Move, 0, {400, 400}, true});
  ui.Dispatch({PointerEvent::Kind::Up, 0, {400, 400}, true});
  EXPECT_TRUE(journal.empty());
  ui.Dispatch({PointerEvent::Kind::Down, 0, {100, 100}, true});
  // A cancelled press makes no click even though the pointer is still on the button.
  ui.Dispatch({PointerEvent::Kind::Cancel, 0, {100, 100}, true});
  EXPECT_TRUE(journal.empty());
}

TEST_F(Pointer, EnterExitDownUpReachTheWidgetAndItsAncestors) {
  auto& outer = Widget("Outer", {200, 200}, {300, 300});
  outer.Add<Probe>().label = "outer";
  // Outer spans 50 to 350 on both axes, so (150, 150) from its lower left corner is (200, 200) on
  // the canvas, and Inner spans 175 to 225.
  auto& inner = Widget("Inner", {150, 150}, {50, 50}, &outer);
  inner.Add<Probe>().label = "inner";
  inner.Add<PointerTrigger>().onDown.push_back({Ref<SceneObject>(receiver), "Pause", {}});
  auto& rtInner = *inner.Get<RectTransform>();
  rtInner.anchorMin = rtInner.anchorMax = {0, 0};

  // The mouse moves over the outer panel, then the inner widget, presses, releases, leaves.
  vec2 innerAt = ToScreen(RectOf(inner), 1.0f).center();
  // Inside Outer but outside Inner, so only the outer probe is entered.
  ui.Dispatch({PointerEvent::Kind::Move, -1, {300, 300}, false});
  ui.Dispatch({PointerEvent::Kind::Move, -1, innerAt, false});
  ui.Dispatch({PointerEvent::Kind::Down, -1, innerAt, false});
  ui.Dispatch({PointerEvent::Kind::Up, -1, innerAt, false});
  ui.Dispatch({PointerEvent::Kind::Move, -1, {1000, 600}, false});
  // Moving onto the child does not leave the parent: outer.exit comes only at the end, after
  // inner.exit. Down, up and click stay with the inner object, as the outer probe journals none of
  // them. The trigger's "Pause" follows inner.down because both components on that object hear the
  // press.
  EXPECT_EQ(journal, (std::vector<std::string>{"outer.enter", "inner.enter", "inner.down", "Pause",
                                               "inner.up", "inner.click", "inner.exit", "outer.exit"}));
}

TEST_F(Pointer, TwoFingersPressTwoButtonsAtOnce) {
  auto& left = Widget("Left", {100, 100}, {100, 100});
  left.Add<Probe>().label = "left";
  auto& right = Widget("Right", {400, 100}, {100, 100});
  right.Add<Probe>().label = "right";
  // Each pointer id keeps its own press, so the second finger neither ends nor takes over the
  // first one.
  ui.Dispatch({PointerEvent::Kind::Down, 0, {100, 100}, true});
  ui.Dispatch({PointerEvent::Kind::Down, 1, {400, 100}, true});
  ui.Dispatch({PointerEvent::Kind::Up, 0, {100, 100}, true});
  ui.Dispatch({PointerEvent::Kind::Up, 1, {400, 100}, true});
  // A lifted finger no longer hovers, so each click is followed by an exit without any move; the
  // mouse in the test above stays entered until it moves away.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"left.enter", "left.down", "right.enter", "right.down", "left.up",
                                      "left.click", "left.exit", "right.up", "right.click", "right.exit"}));
}

TEST_F(Pointer, QueuedEventsAreDeliveredAtTheStartOfTheNextFrame) {
  ButtonAt("A", {100, 100}, "Pause");
  // Queuing is static and needs no UiSystem at hand. Nothing is delivered until the world steps,
  // which the empty journal below confirms.
  UiSystem::PushPointer({PointerEvent::Kind::Down, 0, {100, 100}, true});
  UiSystem::PushPointer({PointerEvent::Kind::Up, 0, {100, 100}, true});
  EXPECT_TRUE(journal.empty());
  world.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Pause"}));
  // The frame must empty the queue, or the same tap would click again in the next one.
  EXPECT_EQ(UiSystem::queued(), 0u);
}

TEST_F(Pointer, ButtonShowsPressedAndDisabledLooks) {
  Button& b = ButtonAt("A", {100, 100}, "Pause");
  Graphic* g = b.object().Get<Graphic>();
  ui.Dispatch({PointerEvent::Kind::Down, 0, {100, 100}, true});
  // The tint is brought up to date during a frame and not by the event itself, so each change of
  // state needs a step before the colour is compared.
  world.Step();
  EXPECT_EQ(g->tint, b.pressedColor);
  ui.Dispatch({PointerEvent::Kind::Up, 0, {100, 100}, true});
  world.Step();
  EXPECT_EQ(g->tint, b.normalColor);
  b.interactable = false;
  world.Step();
  EXPECT_EQ(g->tint, b.disabledColor);
}

TEST_F(Pointer, SliderFollowsThePointerAndClampsItsValue) {
  auto& o = Widget("Volume", {640, 100}, {400, 40});  // x 440..840
  auto& s = o.Add<Slider>();
  auto& fill = world.Create("Fill", &o);
  auto& frt = fill.Add<RectTransform>();
  // With no size of its own the fill is as wide as the span of its anchors, which the slider moves
  // with its value.
  frt.sizeDelta = {0, 0};
  s.fillRect = &frt;
  float reported = -1;
  s.valueChanged.Subscribe([&](float v) { reported = v; });
  // (540 - 440) / 400 = 0.25: a press sets the value at once, without a drag.
  ui.Dispatch({PointerEvent::Kind::Down, 0, {540, 100}, true});
  EXPECT_NEAR(s.value, 0.25f, 1e-4);
  // The pressed slider keeps following the pointer outside its rectangle; x = 2000 is far past the
  // right end and is held at 1.
  ui.Dispatch({PointerEvent::Kind::Move, 0, {2000, 100}, true});
  EXPECT_NEAR(s.value, 1.0f, 1e-4);
  EXPECT_NEAR(reported, 1.0f, 1e-4);
  ui.Dispatch({PointerEvent::Kind::Up, 0, {2000, 100}, true});
  // Values set from code are held in range too: -3 becomes the minimum, 0.
  s.SetValue(-3.0f);
  EXPECT_EQ(s.value, 0.0f);
  s.SetValue(0.5f);
  // Half of the slider's 400 units.
  EXPECT_NEAR(frt.rect().size().x, 200.0f, 1e-3);
  s.maxValue = 10;
  s.wholeNumbers = true;
  // With whole numbers on, 3.4 is rounded to 3.
  s.SetValue(3.4f);
  EXPECT_EQ(s.value, 3.0f);
}

}  // namespace

namespace {

// The mouse as SDL reports it reaches the widgets through the input module.
TEST(PointerFromInput, AMouseClickInTheWindowPressesTheButtonUnderIt) {
  engine::testing::World world;
  // The input module is one shared object, so state left by another test is dropped before this
  // one and its own state after it.
  Input::Get().Reset();
  auto renderer = Renderer::CreateHeadless(640, 360);  // canvas scale 0.5
  UiSystem ui;
  auto& canvas = world.Create("Canvas");
  canvas.Add<Canvas>();
  auto& o = world.Create("Button", &canvas);
  auto& rt = o.Add<RectTransform>();
  rt.anchorMin = rt.anchorMax = {0, 1};  // top left corner
  rt.pivot = {0, 1};
  rt.sizeDelta = {200, 100};  // window pixels (0,0)-(100,50)
  o.Add<Image>();
  int clicks = 0;
  o.Add<Button>().AddListener([&] { ++clicks; });
  // Sends press and release before a single step, so both reach the widgets in the same frame. The
  // event is reused and only its type changes, which keeps the release at the same point.
  auto click = [&](int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = 0;
    Input::Get().HandleEvent(e);
    e.type = SDL_MOUSEBUTTONUP;
    Input::Get().HandleEvent(e);
    world.Step();
  };
  // SDL counts y downward from the top of the window: y = 25 is 335 pixels above the bottom of the
  // 360 pixel window, inside the button at the top left.
  click(50, 25);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(ui.IsPointerOverUi());  // the mouse rests on the button
  click(50, 300);                     // bottom of the window: nothing there
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(ui.IsPointerOverUi());
  Input::Get().Reset();
}

}  // namespace

namespace {

// Shop lies straight below Play, with Left and the disabled Off on either side of it. Navigate
// moves the selection by direction, and Submit presses whatever is selected.
TEST(KeyNavigation, ArrowsMoveBetweenButtonsAndReturnPresses) {
  engine::testing::World world;
  Screen::SetSize(1280, 720);
  UiSystem ui;
  auto& canvas = world.Create("Canvas");
  canvas.Add<Canvas>();
  std::vector<std::string> pressed;
  auto make = [&](const char* name, vec2 at) -> Button& {
    auto& o = world.Create(name, &canvas);
    auto& rt = o.Add<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = at;
    o.Add<Image>();
    auto& b = o.Add<Button>();
    // The listener keeps the bare name pointer, so callers pass string literals, which outlive the
    // buttons.
    b.AddListener([&pressed, name] { pressed.push_back(name); });
    return b;
  };
  Button& play = make("Play", {640, 400});
  Button& shop = make("Shop", {640, 250});
  Button& left = make("Left", {300, 250});
  Button& off = make("Off", {900, 250});
  off.interactable = false;
  // With nothing selected there is nothing to press, and Submit says so by returning false.
  EXPECT_FALSE(ui.Submit());
  ui.Navigate({0, -1});  // nothing selected yet: the first button
  EXPECT_EQ(ui.selected(), &play);
  // Left and Off are lower than Play as well, but Shop at the same x is the one chosen.
  ui.Navigate({0, -1});
  EXPECT_EQ(ui.selected(), &shop);
  ui.Navigate({1, 0});  // only a disabled button to the right: stay
  EXPECT_EQ(ui.selected(), &shop);
  ui.Navigate({-1, 0});
  EXPECT_EQ(ui.selected(), &left);
  EXPECT_TRUE(ui.Submit());
  EXPECT_EQ(pressed, (std::vector<std::string>{"Left"}));
  // The selection shows in the tint only after a frame; the button that lost it returns to its
  // normal colour.
  world.Step();
  EXPECT_EQ(left.object().Get<Graphic>()->tint, left.highlightedColor);
  EXPECT_EQ(shop.object().Get<Graphic>()->tint, shop.normalColor);
  Screen::Reset();
}

}  // namespace

namespace {

TEST(InterfaceSetUp, TheFirstCanvasStartsTheInterface) {
  engine::testing::World world;
  Screen::SetSize(1280, 720);
  {
    UiSystem explicitOne;  // replaced below once gone
  }
  // An interface that goes out of scope is no longer the current one. The canvas below needs this
  // empty state to start its own.
  EXPECT_EQ(UiSystem::Current(), nullptr);
  auto& canvas = world.Create("Canvas");
  canvas.Add<Canvas>();
  ASSERT_NE(UiSystem::Current(), nullptr);
  auto& o = world.Create("Button", &canvas);
  auto& rt = o.Add<RectTransform>();
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.anchoredPosition = {100, 100};
  o.Add<Image>();
  int clicks = 0;
  o.Add<Button>().AddListener([&] { ++clicks; });
  UiSystem::PushPointer({PointerEvent::Kind::Down, 1, {100, 100}, true});
  UiSystem::PushPointer({PointerEvent::Kind::Up, 1, {100, 100}, true});
  world.Step();
  EXPECT_EQ(clicks, 1);  // delivered once: one interface
  // One made explicitly takes over from the kept one.
  UiSystem mine;
  EXPECT_EQ(UiSystem::Current(), &mine);
  UiSystem::PushPointer({PointerEvent::Kind::Down, 1, {100, 100}, true});
  UiSystem::PushPointer({PointerEvent::Kind::Up, 1, {100, 100}, true});
  world.Step();
  // The count rises by one and not by two, so the earlier interface no longer handles the queue
  // beside the new one.
  EXPECT_EQ(clicks, 2);
  Screen::Reset();
}

}  // namespace
