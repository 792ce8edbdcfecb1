/*
 * Fades a full-screen colour to clear and then destroys its object. OnFrame works out colorLerp
 * from the time passed, and OnGui draws it over the whole screen.
 */
#include "level/CameraFadeInEffect.h"

#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace game {

void CameraFadeInEffect::DeclareFields(engine::Fields<CameraFadeInEffect>& f) {
  f("color", &CameraFadeInEffect::color);
  f("time", &CameraFadeInEffect::time);
}

void CameraFadeInEffect::OnFirstFrame() {
  colorLerp = color;
  currentTime = 0.0f;
}

void CameraFadeInEffect::OnFrame() {
  currentTime += engine::Time::deltaTime();
  // A fade time of 0 or less is over at once.
  const float t = time > 0.0f ? currentTime / time : 1.0f;
  // Same red, green and blue with alpha 0, so only the opacity changes: with opaque black and a
  // time of 2, half a second gives t 0.25 and alpha 0.75.
  engine::Color clear = color;
  clear.a = 0.0f;
  colorLerp = engine::Color::Lerp(color, clear, t);
  if (currentTime > time) engine::Destroy(object());
}

void CameraFadeInEffect::OnGui() {
  if (!whiteTexture) whiteTexture = engine::Texture::White();
  engine::Gui::DrawTexture(SDL_FRect{0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                                     static_cast<float>(engine::Screen::height())},
                           whiteTexture.get(), colorLerp);
}

}  // namespace game
