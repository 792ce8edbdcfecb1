/*
 * Fades a sprite and an interface image together by setting their colour and handing their alpha
 * to the engine's fade, skipping whichever is absent.
 */
#include "ui/BlackScreenSprite.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Fade.h"

namespace game {

engine::Ref<BlackScreenSprite> BlackScreenSprite::instance;

void BlackScreenSprite::DeclareFields(engine::Fields<BlackScreenSprite>& f) {
  f("spriteRenderer", &BlackScreenSprite::spriteRenderer);
  f("image", &BlackScreenSprite::image);
}

void BlackScreenSprite::DeclareMethods(engine::Methods<BlackScreenSprite>& m) {
  // The cast picks the overload that takes only a duration; the bare name would be ambiguous.
  m("Show", static_cast<void (BlackScreenSprite::*)(float)>(&BlackScreenSprite::Show));
  m("Hide", &BlackScreenSprite::Hide);
}

void BlackScreenSprite::OnFirstFrame() {
  instance = this;
  if (!spriteRenderer) spriteRenderer = object().Get<engine::SpriteRenderer>();
  if (engine::SpriteRenderer* s = spriteRenderer.get()) {
    // Saved before the alpha is cleared, so startColor keeps the sprite's original alpha.
    startColor_ = s->color;
    s->color.a = 0.0f;
  }
  if (engine::Image* i = image.get()) i->color.a = 0.0f;
}

void BlackScreenSprite::Show(float duration) {
  Show(duration, engine::Color::Black());
}

void BlackScreenSprite::Show(float duration, engine::Color color) {
  // Each Show restarts from transparent, even in the middle of a fade, and the alpha of the given
  // colour is ignored: 0.5 still ends at 1.
  color.a = 0.0f;
  if (engine::SpriteRenderer* s = spriteRenderer.get()) {
    s->color = color;
    engine::Fade::Alpha(*s, 1.0f, duration);
  }
  if (engine::Image* i = image.get()) {
    i->color = color;
    engine::Fade::Alpha(*i, 1.0f, duration);
  }
}

// Starts from the current alpha, so hiding a half-shown screen does not jump to full first.
void BlackScreenSprite::Hide(float duration) {
  if (engine::SpriteRenderer* s = spriteRenderer.get()) engine::Fade::Alpha(*s, 0.0f, duration);
  if (engine::Image* i = image.get()) engine::Fade::Alpha(*i, 0.0f, duration);
}

float BlackScreenSprite::alpha() const {
  if (engine::SpriteRenderer* s = spriteRenderer.get()) return s->color.a;
  if (engine::Image* i = image.get()) return i->color.a;
  return 0.0f;
}

}  // namespace game
