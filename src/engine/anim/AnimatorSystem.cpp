/*
 * Holds the animators in the order they were added and steps each one with the frame's time, or
 * with unscaled time when it uses real time.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

AnimatorSystem& AnimatorSystem::Get() {
  static AnimatorSystem s;
  return s;
}

AnimatorSystem::AnimatorSystem() {
  Runtime::Get().AddSystem(this);
}

AnimatorSystem::~AnimatorSystem() {
  Runtime::Get().RemoveSystem(this);
}

void AnimatorSystem::Add(Animator* a) {
  // Removing first keeps an animator from being listed, and so advanced, twice in a frame; adding
  // it again moves it to the end.
  Remove(a);
  animators_.emplace_back(a);
}

void AnimatorSystem::Remove(Animator* a) {
  // References that have become null are dropped here too.
  animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                  [&](const Ref<Animator>& r) { return !r || r.get() == a; }),
                   animators_.end());
}

void AnimatorSystem::Animate(float dt) {
  // Events may enable, disable or destroy animators: walk a copy and check each at its turn.
  auto list = animators_;
  for (auto& r : list) {
    Animator* a = r.get();
    if (!a || a->IsDestroyed() || !a->isActiveAndEnabled()) continue;
    a->Advance(a->useRealTime ? Time::unscaledDeltaTime() : dt);
  }
}

}  // namespace engine
