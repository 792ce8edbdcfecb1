#pragma once
// Screen shake: shakes the view of every camera for a while. `speed` is how many times a second
// the view swings and `size` how far (in tenths of a world unit); the swing fades out over the
// duration. Shakes overlap: the strongest running one wins. Runs on real time, so a shake started
// just before a pause still ends.
#include "engine/core/Math.h"

namespace engine {

class ScreenShake {
 public:
  static void Shake(float duration, float speed, float size);
  static void Stop();
  static bool Shaking() { return remaining_ > 0.0f; }
  static vec2 Offset() { return offset_; }
  // Advanced by the renderer once a frame.
  static void Update(float realDelta);

 private:
  static inline float remaining_ = 0.0f, duration_ = 0.0f, speed_ = 0.0f, size_ = 0.0f, phase_ = 0.0f;
  static inline vec2 offset_{0.0f};
};

}  // namespace engine
