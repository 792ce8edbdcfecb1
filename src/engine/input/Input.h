#pragma once
// The input of one frame: keys held, pressed and released this frame; pointers (the mouse and
// every finger on a touch screen); game controllers, whose buttons stand for keyboard keys; a
// scripted timeline that plays keys and pointers frame by frame; and a recorder that writes such
// a timeline from a real session.
//
// The main loop hands every SDL event to HandleEvent between frames; the events take effect at
// the start of the next frame (the BeginFrame phase), so a key pressed and released between two
// frames still reads as pressed and released in that frame. Without a window (headless) only the
// scripted timeline drives it.
//
// Every source holds keys on its own: a key is held while the keyboard, a controller or the
// timeline holds it, and it is pressed when the first of them takes it and released when the last
// lets go. Losing the window focus lets go of every keyboard key and mouse button, and tells the
// components (OnFocus) unless a timeline is recording or playing.
#include <SDL.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/GamepadButton.h"
#include "engine/input/InputScript.h"
#include "engine/input/Key.h"
#include "engine/input/Pointer.h"

namespace engine {

class Input : public System {
 public:
  static constexpr int kMaxGamepads = 6;
  static constexpr float kStickPress = 0.5f;     // a stick or trigger past this presses its button
  static constexpr float kStickRelease = 0.35f;  // and lets go below this

  // The one instance; it joins the runtime's frame when first used.
  static Input& Get();

  // ---- feeding ----
  // Starts SDL's controller support; controllers already plugged in then arrive as hot-plug
  // events. False, with one log line, when it cannot start: the game goes on without them.
  bool StartGamepads();
  // Closes the controllers and writes a recording still running (before SDL_Quit).
  void Shutdown();
  void HandleEvent(const SDL_Event& e);
  // Size of the window in pixels; touch positions arrive as fractions of it.
  void SetWindowSize(int w, int h);
  // Forgets every key, pointer, controller, timeline and recording, and restores the default
  // controller bindings (tests).
  void Reset();

  // ---- keys ----
  bool IsHeld(Key k) const { return Index(k) >= 0 && masks_[static_cast<size_t>(Index(k))] != 0; }
  bool WasPressed(Key k) const { return Index(k) >= 0 && pressed_[static_cast<size_t>(Index(k))]; }
  bool WasReleased(Key k) const { return Index(k) >= 0 && released_[static_cast<size_t>(Index(k))]; }
  bool AnyKeyPressed() const { return pressed_.any(); }
  // "Horizontal" (left -1 .. right 1: arrows, A/D, the left stick) or "Vertical" (down -1 .. up 1:
  // arrows, S/W, the left stick). Other names read 0.
  float Axis(std::string_view name) const;

  // ---- pointers ----
  const std::vector<Pointer>& pointers() const { return pointers_; }
  // A finger has touched the screen since the start (a mouse is not a finger): the game then
  // shows its on-screen controls.
  bool touchUsed() const { return touchUsed_; }
  const Pointer* pointer(int id) const;
  // What the pointers did this frame, in order (for the interface, which needs every step).
  const std::vector<PointerChange>& pointerChanges() const { return changes_; }
  // Mouse buttons by SDL number: 1 left, 2 middle, 3 right.
  bool MouseButtonHeld(int button) const;
  bool MouseButtonPressed(int button) const;
  bool MouseButtonReleased(int button) const;

  // ---- controllers ----
  int gamepadCount() const { return static_cast<int>(pads_.size()); }
  bool GamepadHeld(GamepadButton b) const;  // on any controller
  // Position of an SDL controller axis (-1..1, triggers 0..1) of the first controller that has one.
  float GamepadAxis(SDL_GameControllerAxis axis) const;
  // Which keys a controller button stands for. The defaults: the d-pad and the left stick are the
  // arrow keys, A is Return, B and Start are Escape; the game binds the rest to its own keys.
  void BindGamepad(GamepadButton b, std::vector<Key> keys);
  const std::vector<Key>& gamepadBinding(GamepadButton b) const { return bindings_[static_cast<size_t>(b)]; }
  void ResetGamepadBindings();

  // ---- scripted input ----
  // Plays a timeline; its frame 0 is the coming frame. False (and one log line) when the file
  // cannot be read. Keys it holds when it ends stay held until StopScript.
  bool PlayScript(const std::string& path);
  void PlayScript(InputScript script);
  void StopScript();
  bool scriptPlaying() const { return script_.has_value(); }
  bool scriptFinished() const;

  // ---- recording ----
  // Records every key edge and pointer from the coming frame on. With a `path`, the timeline is
  // written there every ten seconds and by StopRecording (false when it cannot be written). The
  // seed and the level go into the timeline as they are given (see InputScript).
  void StartRecording(std::string path = {}, std::optional<uint64_t> seed = {},
                      std::optional<int> level = {});
  bool StopRecording();
  bool isRecording() const { return recording_; }
  const InputScript& recorded() const { return recorded_; }

  void BeginFrame() override;
  int order() const override { return -1000; }

 private:
  Input();
  ~Input() override;

  static constexpr int64_t kRecordFlushFrames = 600;
  static constexpr uint8_t kKeyboardBit = 1u;
  static constexpr uint8_t kScriptBit = 1u << 7;
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  static constexpr size_t kButtons = static_cast<size_t>(GamepadButton::Count);
  static int Index(Key k) {
    auto i = static_cast<int>(k);
    return i > 0 && i < static_cast<int>(kKeys) ? i : -1;
  }

  struct Raw {
    enum class Kind {
      KeyDown,
      KeyUp,
      MouseDown,
      MouseUp,
      PointerDown,
      PointerMove,
      PointerUp,
      PadAdded,
      PadRemoved,
      PadButton,
      PadAxis,
      Focus
    };
    Kind kind;
    Key key = Key::None;
    int id = 0;  // pointer id, mouse button, controller instance or device index
    int button = 0;
    float value = 0.0f;
    vec2 position{0.0f};
    bool touch = false;
    bool keepPosition = false;  // an Up that cancels: no position of its own
  };
  struct Pad {
    SDL_GameController* handle = nullptr;
    int slot = 0;
    std::string name;
    std::bitset<kButtons> buttons;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
  };

  void Apply(const Raw& r);
  void SetSource(Key k, uint8_t bit, bool on);
  void ReleaseSource(uint8_t bit);
  Pad* PadFor(int instance, bool create);
  void AddPad(int deviceIndex);
  void RemovePad(int instance);
  void SetPadButton(Pad& pad, GamepadButton b, bool on);
  void PadAxisMoved(Pad& pad, int axis, float value);
  void PointerDown(int id, vec2 p, bool touch);
  void PointerMove(int id, vec2 p, bool touch);
  void PointerUp(int id, std::optional<vec2> p, bool cancel = false);
  Pointer& PointerSlot(int id, bool touch);
  int FingerId(SDL_FingerID finger, bool create);
  vec2 TouchPosition(const SDL_TouchFingerEvent& f) const;
  void PlayScriptFrame();
  void RecordFrame();

  std::array<uint8_t, kKeys> masks_{};
  std::bitset<kKeys> pressed_, released_;
  std::bitset<kKeys> pendingPressed_, pendingReleased_;
  bool inBeginFrame_ = false;
  std::array<std::vector<Key>, kButtons> bindings_;
  std::vector<Raw> queue_;
  std::vector<Pointer> pointers_;
  std::vector<PointerChange> changes_;
  std::map<SDL_FingerID, int> fingers_;
  std::bitset<8> mouseHeld_, mousePressed_, mouseReleased_;
  std::map<int, Pad> pads_;  // by controller instance id
  bool padLimitWarned_ = false;
  bool touchUsed_ = false;
  int windowW_ = 1280, windowH_ = 720;

  std::optional<InputScript> script_;
  int64_t scriptStart_ = 0;
  std::vector<int> scriptPointers_;  // pointers the timeline pressed
  bool recording_ = false;
  std::string recordPath_;
  int64_t recordStart_ = 0;
  InputScript recorded_;
  std::map<int, vec2> recordedPointerPos_;
};

}  // namespace engine
