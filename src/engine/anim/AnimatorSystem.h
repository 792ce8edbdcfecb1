#pragma once
// Advances every enabled animator on an active object once a frame, in the order they were
// enabled, after routines and delayed calls and before the late frame update.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

class Animator;

class AnimatorSystem : public System {
 public:
  // The one instance; it joins the runtime's frame when first used.
  static AnimatorSystem& Get();

  void Add(Animator* a);
  void Remove(Animator* a);
  void Animate(float dt) override;

 private:
  AnimatorSystem();
  ~AnimatorSystem() override;
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
