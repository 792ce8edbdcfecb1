/*
 * Guards the clip length query, so callers can pass an animator pointer without checking it.
 */
#include "level/AnimationHelper.h"

#include "engine/anim/Animator.h"

namespace game {

float AnimationHelper::getAnimationLength(const engine::Animator* animator, std::string_view animName) {
  return animator ? animator->ClipLength(animName) : 0.0f;
}

}  // namespace game
