/*
 * Turns SDL events, controllers and input timelines into one picture per frame of keys, mouse
 * buttons and pointers. HandleEvent translates and queues; BeginFrame applies the queue, then
 * plays the timeline's frame and lastly records, so a recording holds what came from the timeline
 * as well as from live devices. Each key has a byte in masks_ with a bit per source (keyboard,
 * timeline, controller slot) and is held while any bit is set; SetSource derives the pressed and
 * released edges from that byte. Controller buttons reach keys through bindings_.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// A button with no counterpart here gives Count, which Apply takes as nothing to do.
GamepadButton FromSdlButton(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::DPadRight;
    default:
      return GamepadButton::Count;
  }
}

}  // namespace

Input& Input::Get() {
  static Input input;
  return input;
}

Input::Input() {
  log::Logger();  // made first, so it outlives this at exit (the destructor may write a recording)
  RegisterKeyNames();
  RegisterGamepadButtonNames();
  ResetGamepadBindings();
  Runtime::Get().AddSystem(this);
}

Input::~Input() {
  // At exit SDL may be gone already: controllers are closed by Shutdown or by SDL_Quit.
  Runtime::Get().RemoveSystem(this);
  if (recording_) StopRecording();
}

// Calling it again is harmless: once the subsystem is up it returns true at once.
bool Input::StartGamepads() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log::Warn("Game controllers are not available: {}", SDL_GetError());
    return false;
  }
  return true;
}

// The recording is saved first, then the controllers are closed, so this belongs before SDL_Quit.
// The masks are zeroed directly rather than through SetSource, so the keys go up without released
// edges.
void Input::Shutdown() {
  if (recording_) StopRecording();
  for (auto& [id, pad] : pads_)
    if (pad.handle) SDL_GameControllerClose(pad.handle);
  pads_.clear();
  masks_.fill(0);
}

// Drops the input state without making edges. Unlike Shutdown, a running recording ends here
// without a final save. The window size is kept.
void Input::Reset() {
  touchUsed_ = false;
  for (auto& [id, pad] : pads_)
    if (pad.handle) SDL_GameControllerClose(pad.handle);
  pads_.clear();
  masks_.fill(0);
  pressed_.reset();
  released_.reset();
  pendingPressed_.reset();
  pendingReleased_.reset();
  queue_.clear();
  pointers_.clear();
  fingers_.clear();
  mouseHeld_.reset();
  mousePressed_.reset();
  mouseReleased_.reset();
  padLimitWarned_ = false;
  script_.reset();
  scriptPointers_.clear();
  recording_ = false;
  recordPath_.clear();
  recorded_ = {};
  recordedPointerPos_.clear();
  // Comes after pads_ is emptied, so there are no held buttons to carry over to the default keys.
  ResetGamepadBindings();
}

void Input::ResetGamepadBindings() {
  for (auto& b : bindings_) b.clear();
  // Replaces the button's whole list with one key. Buttons not bound below, such as X, Y and the
  // triggers, are left with no key.
  auto bind = [&](GamepadButton b, Key k) { bindings_[static_cast<size_t>(b)] = {k}; };
  bind(GamepadButton::DPadLeft, Key::LeftArrow);
  bind(GamepadButton::DPadRight, Key::RightArrow);
  bind(GamepadButton::DPadUp, Key::UpArrow);
  bind(GamepadButton::DPadDown, Key::DownArrow);
  bind(GamepadButton::LeftStickLeft, Key::LeftArrow);
  bind(GamepadButton::LeftStickRight, Key::RightArrow);
  bind(GamepadButton::LeftStickUp, Key::UpArrow);
  bind(GamepadButton::LeftStickDown, Key::DownArrow);
  bind(GamepadButton::A, Key::Return);
  bind(GamepadButton::B, Key::Escape);
  bind(GamepadButton::Start, Key::Escape);
  // Held buttons now stand for other keys.
  for (auto& [id, pad] : pads_) {
    // The buttons must read as up before they are set again, because SetPadButton ignores a button
    // already in the wanted state.
    auto held = pad.buttons;
    pad.buttons.reset();
    // The controller's bit in masks_ follows from its slot: slot 0 gives 1u << 1 = 2, slot 1 gives
    // 4.
    ReleaseSource(static_cast<uint8_t>(1u << (pad.slot + 1)));
    for (size_t b = 0; b < kButtons; ++b)
      if (held[b]) SetPadButton(pad, static_cast<GamepadButton>(b), true);
  }
}

void Input::BindGamepad(GamepadButton b, std::vector<Key> keys) {
  if (static_cast<size_t>(b) >= kButtons) return;
  // Keys without an index have no byte in masks_, so they could never be held.
  keys.erase(std::remove_if(keys.begin(), keys.end(), [](Key k) { return Index(k) < 0; }), keys.end());
  // A held button lets go of its old keys and takes the new ones.
  std::vector<Pad*> holding;
  for (auto& [id, pad] : pads_)
    if (pad.buttons[static_cast<size_t>(b)]) {
      // Must happen while the old bindings still stand, since SetPadButton walks bindings_ to find
      // the keys to let go.
      SetPadButton(pad, b, false);
      holding.push_back(&pad);
    }
  bindings_[static_cast<size_t>(b)] = std::move(keys);
  for (Pad* pad : holding) SetPadButton(*pad, b, true);
}

void Input::SetWindowSize(int w, int h) {
  // A size of zero or less leaves the last usable one in place.
  if (w > 0 && h > 0) {
    windowW_ = w;
    windowH_ = h;
  }
}

// ---------------------------------------------------------------- events

vec2 Input::TouchPosition(const SDL_TouchFingerEvent& f) const {
  // SDL gives finger positions as fractions of the window, so x = 0.5 in a window 1280 wide
  // becomes 640. The size set by SetWindowSize serves when video is not running or the event's
  // window is not found.
  int w = windowW_, h = windowH_;
  if (SDL_WasInit(SDL_INIT_VIDEO))
    if (SDL_Window* win = SDL_GetWindowFromID(f.windowID)) SDL_GetWindowSize(win, &w, &h);
  return {f.x * static_cast<float>(w), f.y * static_cast<float>(h)};
}

// Maps SDL's finger id to a small pointer id from 1 up. Only a finger going down may create one;
// for others an unknown finger gives -1 and HandleEvent drops the event.
int Input::FingerId(SDL_FingerID finger, bool create) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The smallest id no finger has now and no pointer of this frame still shows.
  for (int id = 1;; ++id) {
    // The queue counts too: a finger that went down and up since the last frame has already left
    // fingers_ but is not in pointers_ yet. Giving its id to another finger would merge two
    // touches into one pointer. With ids 1 and 3 in use, the next finger gets 2.
    bool used =
        std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second == id; }) ||
        std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; }) ||
        std::any_of(queue_.begin(), queue_.end(),
                    [&](const Raw& r) { return r.kind == Raw::Kind::PointerDown && r.id == id; });
    if (!used) {
      fingers_[finger] = id;
      return id;
    }
  }
}

void Input::HandleEvent(const SDL_Event& e) {
  Raw r{Raw::Kind::Focus};
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return;
      r.key = FromScancode(e.key.keysym.scancode);
      if (r.key == Key::None) return;
      r.kind = e.type == SDL_KEYDOWN ? Raw::Kind::KeyDown : Raw::Kind::KeyUp;
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // the finger events carry it
      r.kind = Raw::Kind::PointerMove;
      r.id = Pointer::kMouse;
      r.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      r.kind = e.type == SDL_MOUSEBUTTONDOWN ? Raw::Kind::MouseDown : Raw::Kind::MouseUp;
      r.button = e.button.button;
      r.position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse events carry it
      r.id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (r.id < 0) return;
      r.touch = true;
      r.position = TouchPosition(e.tfinger);
      r.kind = e.type == SDL_FINGERDOWN ? Raw::Kind::PointerDown
               : e.type == SDL_FINGERUP ? Raw::Kind::PointerUp
                                        : Raw::Kind::PointerMove;
      // Freed at once, because SDL may use the same finger id for the next touch; the queued event
      // already carries the pointer id.
      if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
      break;
    }
    // SDL names an added controller by device index but uses the instance id in the other
    // controller events; AddPad turns the one into the other.
    case SDL_CONTROLLERDEVICEADDED:
      r.kind = Raw::Kind::PadAdded;
      r.id = e.cdevice.which;  // device index
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      r.kind = Raw::Kind::PadRemoved;
      r.id = e.cdevice.which;  // instance id
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      r.kind = Raw::Kind::PadButton;
      r.id = e.cbutton.which;
      r.button = e.cbutton.button;
      r.value = e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f;
      break;
    case SDL_CONTROLLERAXISMOTION:
      r.kind = Raw::Kind::PadAxis;
      r.id = e.caxis.which;
      r.button = e.caxis.axis;
      // SDL's axes run from -32768 to 32767, so the lowest reading divides to slightly below -1
      // and the clamp brings it back.
      r.value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
      break;
    case SDL_WINDOWEVENT:
      // Taken at once rather than queued, so finger events that follow can already scale by the
      // new size.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        SetWindowSize(e.window.data1, e.window.data2);
        return;
      }
      if (e.window.event != SDL_WINDOWEVENT_FOCUS_GAINED && e.window.event != SDL_WINDOWEVENT_FOCUS_LOST)
        return;
      r.kind = Raw::Kind::Focus;
      r.value = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? 1.0f : 0.0f;
      break;
    default:
      return;
  }
  queue_.push_back(r);
}

// ---------------------------------------------------------------- frame

void Input::BeginFrame() {
  inBeginFrame_ = true;
  // Edges made since the last frame outside BeginFrame come first; the queue and the timeline then
  // add theirs to the same sets.
  pressed_ = pendingPressed_;
  released_ = pendingReleased_;
  pendingPressed_.reset();
  pendingReleased_.reset();
  mousePressed_.reset();
  mouseReleased_.reset();
  // A lifted finger stays in the list for the frame of its release, so readers can see released,
  // and goes at the start of the next. This must run before the flags are cleared below. The mouse
  // pointer stays.
  pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                 [](const Pointer& p) { return p.touch && p.released; }),
                  pointers_.end());
  for (Pointer& p : pointers_) p.pressed = p.released = false;
  changes_.clear();

  // Taken out before it is applied, so anything queued meanwhile waits for the next frame instead
  // of changing the vector being walked.
  auto queue = std::move(queue_);
  queue_.clear();
  for (const Raw& r : queue) Apply(r);
  // The timeline comes after the live events, so its position wins when both move the same pointer
  // in one frame.
  PlayScriptFrame();
  RecordFrame();
  inBeginFrame_ = false;
}

void Input::Apply(const Raw& r) {
  switch (r.kind) {
    case Raw::Kind::KeyDown:
      SetSource(r.key, kKeyboardBit, true);
      break;
    case Raw::Kind::KeyUp:
      SetSource(r.key, kKeyboardBit, false);
      break;
    case Raw::Kind::MouseDown:
    case Raw::Kind::MouseUp: {
      bool down = r.kind == Raw::Kind::MouseDown;
      if (r.button < 0 || r.button >= 8) break;
      auto b = static_cast<size_t>(r.button);
      // An edge needs a real change of state: a second down without an up between them makes no
      // second press.
      if (mouseHeld_[b] != down) (down ? mousePressed_ : mouseReleased_)[b] = true;
      mouseHeld_[b] = down;
      // Only the left button presses the mouse pointer; the others just bring it to where the
      // click happened.
      if (r.button == SDL_BUTTON_LEFT) {
        if (down)
          PointerDown(Pointer::kMouse, r.position, false);
        else
          PointerUp(Pointer::kMouse, r.position);
      } else {
        PointerMove(Pointer::kMouse, r.position, false);
      }
      break;
    }
    case Raw::Kind::PointerDown:
      PointerDown(r.id, r.position, r.touch);
      break;
    case Raw::Kind::PointerMove:
      PointerMove(r.id, r.position, r.touch);
      break;
    case Raw::Kind::PointerUp:
      // Set by StopScript, which has no position to give: the pointer is cancelled where it
      // stands.
      if (r.keepPosition)
        PointerUp(r.id, std::nullopt, true);
      else
        PointerUp(r.id, r.position);
      break;
    case Raw::Kind::PadAdded:
      AddPad(r.id);
      break;
    case Raw::Kind::PadRemoved:
      RemovePad(r.id);
      break;
    case Raw::Kind::PadButton:
      // An event from a controller that is not open yet makes its entry without a handle; AddPad
      // fills the handle in later.
      if (Pad* pad = PadFor(r.id, true)) {
        GamepadButton b = FromSdlButton(r.button);
        if (b != GamepadButton::Count) SetPadButton(*pad, b, r.value > 0.5f);
      }
      break;
    case Raw::Kind::PadAxis:
      if (Pad* pad = PadFor(r.id, true)) PadAxisMoved(*pad, r.button, r.value);
      break;
    case Raw::Kind::Focus: {
      bool focused = r.value > 0.5f;
      if (!focused) {
        // Keys let go while another window has the focus would otherwise stay down.
        ReleaseSource(kKeyboardBit);
        // Mouse buttons live outside masks_, so ReleaseSource does not reach them and they get
        // their released edges here.
        for (size_t b = 0; b < mouseHeld_.size(); ++b)
          if (mouseHeld_[b]) {
            mouseHeld_[b] = false;
            mouseReleased_[b] = true;
          }
        // Held pointers, fingers included, end as Cancel rather than Up, so readers of changes_
        // can tell an interruption from a real release.
        std::vector<int> held;
        for (const Pointer& p : pointers_)
          if (p.held) held.push_back(p.id);
        for (int id : held) PointerUp(id, std::nullopt, true);
      }
      // A timeline holds no focus changes, so while one records or plays the game is not told:
      // it would pause where the same timeline played headless does not.
      if (!recording_ && !script_) Runtime::Get().SetFocus(focused);
      break;
    }
  }
}

// Pressed arises when a key's byte leaves zero and released when it returns to zero. With Return
// held on the keyboard and by a controller's A, letting go of one makes no edge; letting go of the
// other makes released. A quick tap sets both edges in one frame.
void Input::SetSource(Key k, uint8_t bit, bool on) {
  int i = Index(k);
  if (i < 0) return;
  uint8_t& m = masks_[static_cast<size_t>(i)];
  bool before = m != 0;
  m = on ? static_cast<uint8_t>(m | bit) : static_cast<uint8_t>(m & ~bit);
  bool after = m != 0;
  // Edges made outside the start of a frame (a timeline stopped, a button rebound) show in the
  // coming frame, so no reader misses them.
  auto& pressed = inBeginFrame_ ? pressed_ : pendingPressed_;
  auto& released = inBeginFrame_ ? released_ : pendingReleased_;
  if (!before && after) pressed[static_cast<size_t>(i)] = true;
  if (before && !after) released[static_cast<size_t>(i)] = true;
}

// Goes through SetSource key by key, so a key that another source also holds stays down without an
// edge.
void Input::ReleaseSource(uint8_t bit) {
  for (size_t i = 1; i < kKeys; ++i)
    if (masks_[i] & bit) SetSource(static_cast<Key>(i), bit, false);
}

float Input::Axis(std::string_view name) const {
  // Keys count as held by the keyboard or the timeline; a controller speaks through its stick,
  // not through the arrow keys it also holds.
  auto key = [&](Key a, Key b) {
    auto bits = static_cast<uint8_t>(kKeyboardBit | kScriptBit);
    return (masks_[static_cast<size_t>(Index(a))] & bits) || (masks_[static_cast<size_t>(Index(b))] & bits)
               ? 1.0f
               : 0.0f;
  };
  // Readings closer to the centre than 0.2 count as zero; the rest pass unscaled, so the value
  // steps from 0 to 0.2.
  auto dead = [](float v) { return std::fabs(v) < 0.2f ? 0.0f : v; };
  float keys = 0.0f, stick = 0.0f;
  if (name == "Horizontal") {
    // Opposite keys cancel out to 0, which leaves the stick to decide.
    keys = key(Key::RightArrow, Key::D) - key(Key::LeftArrow, Key::A);
    stick = dead(GamepadAxis(SDL_CONTROLLER_AXIS_LEFTX));
  } else if (name == "Vertical") {
    keys = key(Key::UpArrow, Key::W) - key(Key::DownArrow, Key::S);
    stick = -dead(GamepadAxis(SDL_CONTROLLER_AXIS_LEFTY));  // the stick's y points down
  } else {
    return 0.0f;
  }
  // The stronger of the two wins and a tie goes to the keys: the right key with the stick at -0.6
  // gives 1, the stick alone gives -0.6.
  return std::clamp(std::fabs(stick) > std::fabs(keys) ? stick : keys, -1.0f, 1.0f);
}

// ---------------------------------------------------------------- pointers

const Pointer* Input::pointer(int id) const {
  for (const Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

// The number is SDL's, where the left button is 1, not 0. Numbers out of range read as not held,
// here and in the two methods below.
bool Input::MouseButtonHeld(int b) const {
  return b >= 0 && b < 8 && mouseHeld_[static_cast<size_t>(b)];
}
bool Input::MouseButtonPressed(int b) const {
  return b >= 0 && b < 8 && mousePressed_[static_cast<size_t>(b)];
}
bool Input::MouseButtonReleased(int b) const {
  return b >= 0 && b < 8 && mouseReleased_[static_cast<size_t>(b)];
}

// Finds the pointer or adds it; touch matters only for a new one. The returned reference holds
// until the list next changes.
Pointer& Input::PointerSlot(int id, bool touch) {
  for (Pointer& p : pointers_)
    if (p.id == id) return p;
  Pointer p;
  p.id = id;
  p.touch = touch;
  pointers_.push_back(p);
  // Kept in id order, so readers and recordings see the same order whichever finger landed first.
  std::sort(pointers_.begin(), pointers_.end(),
            [](const Pointer& a, const Pointer& b) { return a.id < b.id; });
  // The sort may have moved the new entry, so it is looked up again.
  for (Pointer& q : pointers_)
    if (q.id == id) return q;
  return pointers_.back();
}

void Input::PointerDown(int id, vec2 pos, bool touch) {
  Pointer& p = PointerSlot(id, touch);
  if (touch) touchUsed_ = true;
  p.position = p.pressPosition = pos;
  // A second down on a held pointer moves its press position and adds a Down change, but makes no
  // new pressed edge.
  if (!p.held) p.pressed = true;
  p.held = true;
  changes_.push_back({PointerChange::Kind::Down, id, pos, p.touch});
}

void Input::PointerMove(int id, vec2 pos, bool touch) {
  if (touch && !pointer(id)) return;  // a finger that never went down
  Pointer& p = PointerSlot(id, touch);
  if (p.position == pos) return;
  p.position = pos;
  changes_.push_back({PointerChange::Kind::Move, id, pos, p.touch});
}

// Without a position the pointer ends where it last was. A pointer that is not held still takes
// the new position but reports no change, and an unknown id does nothing.
void Input::PointerUp(int id, std::optional<vec2> pos, bool cancel) {
  for (Pointer& p : pointers_)
    if (p.id == id) {
      if (pos) p.position = *pos;
      if (!p.held) return;
      p.released = true;
      p.held = false;
      changes_.push_back(
          {cancel ? PointerChange::Kind::Cancel : PointerChange::Kind::Up, id, p.position, p.touch});
    }
}

// ---------------------------------------------------------------- controllers

Input::Pad* Input::PadFor(int instance, bool create) {
  if (auto it = pads_.find(instance); it != pads_.end()) return &it->second;
  if (!create) return nullptr;
  int slot = -1;
  // Takes the lowest free slot: with 0 and 2 in use the newcomer gets 1. The slot picks the
  // controller's bit in masks_, so two controllers must never share one, and kMaxGamepads must
  // keep slot + 1 within the byte and clear of the keyboard and timeline bits.
  for (int s = 0; s < kMaxGamepads && slot < 0; ++s)
    if (std::none_of(pads_.begin(), pads_.end(), [&](auto& p) { return p.second.slot == s; })) slot = s;
  if (slot < 0) {
    // Warned about once until Reset, as each later event from the extra controller comes through
    // here again.
    if (!padLimitWarned_) log::Warn("More than {} game controllers: the others are ignored", kMaxGamepads);
    padLimitWarned_ = true;
    return nullptr;
  }
  Pad& pad = pads_[instance];
  pad.slot = slot;
  // Stands in until AddPad learns the real name.
  pad.name = "controller " + std::to_string(instance);
  return &pad;
}

void Input::AddPad(int deviceIndex) {
  SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
  if (!gc) {
    log::Warn("Cannot open game controller {}: {}", deviceIndex, SDL_GetError());
    return;
  }
  int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
  // An entry with a handle is already open, so the extra reference is given back. An entry without
  // one was made by an early button or axis event and takes this handle below.
  if (Pad* known = PadFor(instance, false); known && known->handle) {
    SDL_GameControllerClose(gc);  // SDL opens a controller once and counts references
    return;
  }
  Pad* pad = PadFor(instance, true);
  if (!pad) {
    SDL_GameControllerClose(gc);
    return;
  }
  // From here the entry owns the handle; RemovePad, Reset or Shutdown closes it.
  pad->handle = gc;
  if (const char* n = SDL_GameControllerName(gc)) pad->name = n;
  log::Info("Game controller connected: {}", pad->name);
}

void Input::RemovePad(int instance) {
  auto it = pads_.find(instance);
  if (it == pads_.end()) return;
  // Must come before the erase, which frees the slot: bits left behind would pass to the next
  // controller given that slot.
  ReleaseSource(static_cast<uint8_t>(1u << (it->second.slot + 1)));
  if (it->second.handle) SDL_GameControllerClose(it->second.handle);
  log::Info("Game controller disconnected: {}", it->second.name);
  pads_.erase(it);
}

void Input::SetPadButton(Pad& pad, GamepadButton b, bool on) {
  auto bi = static_cast<size_t>(b);
  if (pad.buttons[bi] == on) return;
  // Stored before the search below, which reads pad.buttons to see who still holds each key.
  pad.buttons[bi] = on;
  auto bit = static_cast<uint8_t>(1u << (pad.slot + 1));
  // A key stays held while any button of this controller bound to it is down.
  for (Key k : bindings_[bi]) {
    bool want = false;
    // B and Start both stand for Escape by default: letting go of B while Start is down finds
    // Start here, and Escape stays held without an edge.
    for (size_t o = 0; o < kButtons && !want; ++o)
      if (pad.buttons[o] && std::find(bindings_[o].begin(), bindings_[o].end(), k) != bindings_[o].end())
        want = true;
    SetSource(k, bit, want);
  }
}

void Input::PadAxisMoved(Pad& pad, int axis, float v) {
  if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
  pad.axes[static_cast<size_t>(axis)] = v;
  // Two thresholds steady the result: a press needs more than kStickPress, while staying held
  // needs only more than kStickRelease. With release below press, a stick trembling near one of
  // them does not tap the key over and over.
  auto dir = [&](GamepadButton b, float amount) {
    bool held = pad.buttons[static_cast<size_t>(b)];
    SetPadButton(pad, b, held ? amount > kStickRelease : amount > kStickPress);
  };
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      // Each direction sees its own side as positive: a reading of -0.8 tests left with 0.8 and
      // right with -0.8.
      dir(GamepadButton::LeftStickLeft, -v);
      dir(GamepadButton::LeftStickRight, v);
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:
      // SDL's y axis grows downwards, so up is the negative side.
      dir(GamepadButton::LeftStickUp, -v);
      dir(GamepadButton::LeftStickDown, v);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      dir(GamepadButton::LeftTrigger, v);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      dir(GamepadButton::RightTrigger, v);
      break;
    default:
      break;
  }
}

bool Input::GamepadHeld(GamepadButton b) const {
  if (static_cast<size_t>(b) >= kButtons) return false;
  return std::any_of(pads_.begin(), pads_.end(),
                     [&](auto& p) { return p.second.buttons[static_cast<size_t>(b)]; });
}

// The first controller in pads_ with a reading other than zero decides alone; readings are not
// added up. No dead zone is applied here, which Axis does for itself.
float Input::GamepadAxis(SDL_GameControllerAxis axis) const {
  if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return 0.0f;
  for (auto& [id, pad] : pads_)
    if (pad.axes[static_cast<size_t>(axis)] != 0.0f) return pad.axes[static_cast<size_t>(axis)];
  return 0.0f;
}

// ---------------------------------------------------------------- timeline and recorder

bool Input::PlayScript(const std::string& path) {
  // Loaded before anything else changes, so on failure a timeline already playing goes on.
  auto s = InputScript::Load(path);
  if (!s) return false;
  PlayScript(std::move(*s));
  log::Info("Playing input timeline {} ({} frames with input)", path, script_->frames.size());
  return true;
}

void Input::PlayScript(InputScript script) {
  // Lets go of whatever the previous timeline held, which would otherwise stay down with nobody to
  // release it.
  StopScript();
  script_ = std::move(script);
  // The timeline's frame 0 is the coming frame: PlayScriptFrame subtracts this start from
  // Time::frameCount().
  scriptStart_ = Time::schedulingFrame() + 1;
}

void Input::StopScript() {
  ReleaseSource(kScriptBit);
  // Pointers have no pending edges as keys do, and BeginFrame clears their flags, so the ups go
  // through the queue to show in the coming frame. Ids already lifted may be listed too; PointerUp
  // passes over them.
  for (int id : scriptPointers_) {
    Raw up{Raw::Kind::PointerUp};
    up.id = id;
    up.keepPosition = true;
    queue_.push_back(up);
  }
  scriptPointers_.clear();
  script_.reset();
}

// With a start of 100 and a last frame of 10 this turns true at frame 110. It is false without a
// timeline, and a finished timeline stays in script_ until it is stopped or replaced.
bool Input::scriptFinished() const {
  return script_ && Time::frameCount() - scriptStart_ >= script_->lastFrame();
}

void Input::PlayScriptFrame() {
  if (!script_) return;
  const InputScriptFrame* f = script_->Find(Time::frameCount() - scriptStart_);
  if (!f) return;
  // A key listed both down and up in one frame does not say which came first; whether the timeline
  // already holds it decides.
  auto scriptHolds = [&](Key k) { return (masks_[static_cast<size_t>(Index(k))] & kScriptBit) != 0; };
  auto listed = [](const std::vector<Key>& v, Key k) { return std::find(v.begin(), v.end(), k) != v.end(); };
  for (Key k : f->down) {
    if (!listed(f->up, k)) {
      SetSource(k, kScriptBit, true);
    } else if (scriptHolds(k)) {  // pressed again
      SetSource(k, kScriptBit, false);
      SetSource(k, kScriptBit, true);
    } else {  // tapped
      SetSource(k, kScriptBit, true);
      SetSource(k, kScriptBit, false);
    }
  }
  // Keys in both lists were settled above, and releasing them here would undo a fresh press.
  for (Key k : f->up)
    if (!listed(f->down, k)) SetSource(k, kScriptBit, false);
  for (const InputScriptPointer& p : f->pointers) {
    const Pointer* now = pointer(p.id);
    // An entry without a position uses the pointer's present one, or the origin for a pointer not
    // seen yet.
    vec2 pos = p.hasPosition ? p.position : (now ? now->position : vec2(0.0f));
    bool touch = p.id != Pointer::kMouse;
    // An entry with down set counts as a down alone; a tap takes two entries in a row, as
    // RecordFrame writes it.
    if (p.down) {
      PointerDown(p.id, pos, touch);
      // Remembered once per id, so StopScript can lift it.
      if (std::find(scriptPointers_.begin(), scriptPointers_.end(), p.id) == scriptPointers_.end())
        scriptPointers_.push_back(p.id);
    } else if (p.up)
      PointerUp(p.id, p.hasPosition ? std::optional<vec2>(pos) : std::nullopt);
    else if (p.hasPosition)
      PointerMove(p.id, pos, touch);
  }
}

// With an empty path the recording stays in memory and is not written out.
void Input::StartRecording(std::string path, std::optional<uint64_t> seed, std::optional<int> level) {
  recording_ = true;
  recordPath_ = std::move(path);
  recorded_ = {};
  recorded_.seed = seed;
  recorded_.level = level;
  recordedPointerPos_.clear();
  // Counted from the coming frame just as PlayScript does, so a recording plays back with the same
  // frame numbers.
  recordStart_ = Time::schedulingFrame() + 1;
  if (!recordPath_.empty()) log::Info("Recording input to {}", recordPath_);
}

// False means only that saving failed. The flag is cleared first, so a failed save is not tried
// again by Shutdown or the destructor.
bool Input::StopRecording() {
  if (!recording_) return true;
  recording_ = false;
  if (recordPath_.empty()) return true;
  return recorded_.Save(recordPath_);
}

void Input::RecordFrame() {
  if (!recording_) return;
  int64_t frame = Time::frameCount() - recordStart_;
  InputScriptFrame entry;
  entry.frame = frame;
  // Edges are written rather than held keys, so a key already down when recording began first
  // appears with its release.
  for (size_t i = 1; i < kKeys; ++i) {
    if (pressed_[i]) entry.down.push_back(static_cast<Key>(i));
    if (released_[i]) entry.up.push_back(static_cast<Key>(i));
  }
  for (const Pointer& p : pointers_) {
    InputScriptPointer e;
    e.id = p.id;
    e.hasPosition = true;
    e.position = p.position;
    auto last = recordedPointerPos_.find(p.id);
    if (p.pressed && p.released) {
      // Both in one frame: a tap when it ends up, a new press when it ends down.
      InputScriptPointer first = e, second = e;
      // The state at the end of the frame gives the order. A finger that tapped is no longer held,
      // so down is written before up; a mouse button let go and pressed again is held, so up comes
      // before down.
      first.down = !p.held;
      first.up = p.held;
      second.down = p.held;
      second.up = !p.held;
      entry.pointers.push_back(first);
      entry.pointers.push_back(second);
    } else if (p.pressed || p.released) {
      e.down = p.pressed;
      e.up = p.released;
      entry.pointers.push_back(e);
    } else if (last == recordedPointerPos_.end() || last->second != p.position) {
      entry.pointers.push_back(e);
    }
    recordedPointerPos_[p.id] = p.position;
  }
  // Frames without input get no entry. Stored before the periodic save below, so that save
  // includes this frame.
  if (!entry.empty()) recorded_.At(frame) = std::move(entry);
  // Written every ten seconds too, so a session that ends badly keeps most of its recording.
  if (!recordPath_.empty() && frame > 0 && frame % kRecordFlushFrames == 0) recorded_.Save(recordPath_);
}

}  // namespace engine
