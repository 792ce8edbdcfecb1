/*
 * Steps a sprite renderer through a list of pictures on a repeating timer rather than on every
 * frame. OnFirstFrame finds the renderer and starts the timer, which reaches ChangeSprite through
 * the name registered in DeclareMethods, so the two strings must match.
 */
#include "level/SimpleAnimation.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void SimpleAnimation::DeclareFields(engine::Fields<SimpleAnimation>& f) {
  f("ownerSpriteRenderer", &SimpleAnimation::ownerSpriteRenderer);
  f("ratePerSprite", &SimpleAnimation::ratePerSprite);
  f("spriters", &SimpleAnimation::spriters);
  f("currentPos", &SimpleAnimation::currentPos);
}

void SimpleAnimation::DeclareMethods(engine::Methods<SimpleAnimation>& m) {
  m("ChangeSprite", &SimpleAnimation::ChangeSprite);
}

void SimpleAnimation::OnFirstFrame() {
  if (!ownerSpriteRenderer) ownerSpriteRenderer = object().Get<engine::SpriteRenderer>();
  // A random start keeps a row of torches from flickering in step.
  if (ratePerSprite > 0.00001f)
    CallRepeating("ChangeSprite", engine::Random::Range(0.0f, 0.1f), ratePerSprite);
}

void SimpleAnimation::ChangeSprite() {
  if (spriters.empty()) return;
  // currentPos is a declared, public field, so a value outside the list restarts at 0 instead of
  // reading past the end.
  if (currentPos < 0 || currentPos >= static_cast<int>(spriters.size())) currentPos = 0;
  if (engine::SpriteRenderer* r = ownerSpriteRenderer.get())
    r->sprite = spriters[static_cast<size_t>(currentPos)];
  // With three pictures the index runs 0, 1, 2, 0.
  currentPos = currentPos + 1 >= static_cast<int>(spriters.size()) ? 0 : currentPos + 1;
}

}  // namespace game
