/*
 * Each activation picks a random size and picture and schedules a switch-off for when the named
 * clip ends. OnCreate stores the authored scale, of which OnEnable reuses the z part.
 */
#include "level/AnimDisableAuto.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "level/AnimationHelper.h"

namespace game {

void AnimDisableAuto::DeclareFields(engine::Fields<AnimDisableAuto>& f) {
  f("anim", &AnimDisableAuto::anim);
  f("clipName", &AnimDisableAuto::clipName);
  f("minScale", &AnimDisableAuto::minScale);
  f("maxScale", &AnimDisableAuto::maxScale);
  f("RandomSprite", &AnimDisableAuto::RandomSprite);
  f("SpriteRandom", &AnimDisableAuto::SpriteRandom);
}

void AnimDisableAuto::DeclareMethods(engine::Methods<AnimDisableAuto>& m) {
  // This name matches the string OnEnable passes to CallLater, so the two must change together.
  m("Disable", &AnimDisableAuto::Disable);
}

void AnimDisableAuto::OnCreate() {
  oriSize = transform().localScale();
}

void AnimDisableAuto::OnEnable() {
  if (!anim) anim = object().Get<engine::Animator>();
  // Drops a Disable left over from an earlier activation, which could otherwise hide a reused
  // effect too early.
  CancelCalls();
  // Without such a clip the length is 0 and the effect hides on the next frame.
  CallLater("Disable", AnimationHelper::getAnimationLength(anim.get(), clipName));
  // The axes are drawn separately and replace the authored x and y, so the defaults may give 0.6
  // by 0.9.
  transform().SetLocalScale(engine::vec3(engine::Random::Range(minScale.x, maxScale.x),
                                         engine::Random::Range(minScale.y, maxScale.y), oriSize.z));
  if (engine::SpriteRenderer* r = SpriteRandom.get(); r && !RandomSprite.empty())
    r->sprite =
        RandomSprite[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(RandomSprite.size())))];
}

void AnimDisableAuto::Disable() {
  object().SetActive(false);
}

}  // namespace game
