/*
 * Keeps one shake for the whole program: Shake() starts it, Update() turns the time left into a
 * fading offset, and Offset() hands that out.
 */
#include "engine/render/ScreenShake.h"

#include <cmath>

namespace engine {

void ScreenShake::Shake(float duration, float speed, float size) {
  if (!(duration > 0.0f) || !(size > 0.0f) || !std::isfinite(duration) || !std::isfinite(size) ||
      !std::isfinite(speed))
    return;
  // The strongest shake wins; a weaker one started meanwhile does not cut it short.
  float current = remaining_ > 0.0f && duration_ > 0.0f ? size_ * remaining_ / duration_ : 0.0f;
  // Compared with the faded strength: size 4 with a quarter of its time left counts as 1, so a new
  // shake of 2 takes over.
  if (size < current) return;
  remaining_ = duration_ = duration;
  speed_ = std::fabs(speed);
  size_ = size;
}

void ScreenShake::Stop() {
  remaining_ = 0.0f;
  offset_ = vec2(0.0f);
}

void ScreenShake::Update(float realDelta) {
  if (remaining_ <= 0.0f) {
    offset_ = vec2(0.0f);
    return;
  }
  remaining_ -= realDelta;
  if (remaining_ <= 0.0f) {
    Stop();
    return;
  }
  phase_ += realDelta * speed_ * 2.0f * kPi;
  float fall = remaining_ / duration_;
  float amp = size_ * 0.1f * fall;
  offset_ = vec2(std::sin(phase_), std::cos(phase_ * 1.37f + 0.5f)) * amp;
}

}  // namespace engine
