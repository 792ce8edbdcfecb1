#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

vec3 AnimationTrack::Sample(float t) const {
  if (keys.empty()) return vec3(0.0f);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  auto it = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float v, const AnimationKey& k) { return v < k.time; });
  const AnimationKey& b = *it;
  const AnimationKey& a = *(it - 1);
  float span = b.time - a.time;
  float u = span > 0.0f ? (t - a.time) / span : 1.0f;
  return a.value + (b.value - a.value) * u;
}

int AnimationClip::FrameAt(float t) const {
  if (frames.empty()) return -1;
  int n = static_cast<int>(frames.size());
  if (fps <= 0.0f) return 0;
  // A small tolerance so that a time that lands on a frame boundary shows that frame.
  int i = static_cast<int>(std::floor(t * fps + 1e-4f));
  return std::clamp(i, 0, n - 1);
}

}  // namespace engine
