/*
 * Turns pointer events into one pressed state: the handlers go through SetPressed, which updates
 * the held flag, the sprite and the animator's flag together and skips whichever part is absent.
 */
#include "player/BtnPressFX.h"

namespace game {

void BtnPressFX::OnEnable() {
  if (!img) img = Get<engine::Image>();
  if (!btnAnim) btnAnim = Get<engine::Animator>();
  held_ = false;
  if (engine::Image* i = img.get())
    if (defaultSprite) i->sprite = defaultSprite;
}

void BtnPressFX::SetPressed(bool on) {
  held_ = on;
  if (engine::Image* i = img.get()) {
    const auto& s = on ? pressSprite : defaultSprite;
    if (s) i->sprite = s;
  }
  if (engine::Animator* a = btnAnim.get()) a->SetBool("holding", on);
}

// A finger entering the button presses it; a mouse only while its button is down.
void BtnPressFX::OnPointerEnter(const engine::PointerEvent& e) {
  if (e.touch) SetPressed(true);
}

void BtnPressFX::OnPointerExit(const engine::PointerEvent&) {
  // Leaving the button releases it even if the finger or mouse is still down.
  SetPressed(false);
}

void BtnPressFX::OnPointerDown(const engine::PointerEvent&) {
  SetPressed(true);
}

void BtnPressFX::OnPointerUp(const engine::PointerEvent&) {
  SetPressed(false);
}

}  // namespace game
