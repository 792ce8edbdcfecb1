#pragma once
// Synthetic SDL events for tests that drive the input (header only: include it from test programs
// that link the input module). Events sent with Input::Get().HandleEvent take effect at the start
// of the next frame, as real ones do.
#include <SDL.h>

#include "engine/input/Input.h"

namespace engine::testing {

inline SDL_Event KeyEvent(Key k, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = ToScancode(k);
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

inline SDL_Event PadButtonEvent(int pad, SDL_GameControllerButton b, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(b);
  return e;
}

inline SDL_Event PadAxisEvent(int pad, SDL_GameControllerAxis a, float v) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(a);
  e.caxis.value = static_cast<Sint16>(v * 32767.0f);
  return e;
}

inline SDL_Event PadRemovedEvent(int pad) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  e.cdevice.which = pad;
  return e;
}

inline SDL_Event MouseButtonEvent(int x, int y, bool down, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

inline SDL_Event MouseMoveEvent(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

inline SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

inline SDL_Event FocusEvent(bool gained) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}

// Presses (or releases) a key for the coming frame.
inline void SendKey(Key k, bool down) {
  Input::Get().HandleEvent(KeyEvent(k, down));
}

}  // namespace engine::testing
