#pragma once
// How long an animator's clip lasts, for effects that hide themselves when their animation ends.
#include <string_view>

namespace engine {
class Animator;
}

namespace game {

class AnimationHelper {
 public:
  // Seconds of the first clip of that name in the animator's controller; 0 without an animator,
  // a controller or such a clip.
  static float getAnimationLength(const engine::Animator* animator, std::string_view animName);
};

}  // namespace game
