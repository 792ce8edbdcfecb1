/*
 * Advances game and real time from one frame length and restores the shared static clock to its
 * starting state.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float realDelta) {
  realDelta = std::max(0.0f, realDelta);
  unscaledDelta_ = realDelta;
  unscaledTime_ += realDelta;
  // A 2 s stall at scale 0.5 advances game time by about 0.167 s, but real time by 2 s.
  delta_ = std::min(realDelta, kMaxFrameDelta) * timeScale_;
  time_ += delta_;
}

void Time::Reset() {
  delta_ = unscaledDelta_ = 0.0f;
  time_ = unscaledTime_ = fixedTime_ = 0.0;
  timeScale_ = 1.0f;
  frameCount_ = 0;
  inPhysicsStep_ = false;
  inFrame_ = false;
}

}  // namespace engine
