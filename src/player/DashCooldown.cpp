#include "player/DashCooldown.h"

#include <algorithm>
#include <cmath>

namespace game {

float DashCooldown::AfterUpgrade(float coolDown, float reduceTime) {
  float base = std::isfinite(coolDown) ? coolDown : kMinimum;
  float cut = std::isnan(reduceTime) ? 0.0f : reduceTime;  // an unreadable reduction reduces nothing
  float c = base - cut;
  if (std::isinf(c) && c > 0.0f) c = base;  // nor does a reduction of minus infinity lengthen it
  return std::max(c, kMinimum);
}

float DashCooldown::Fill(float coolDown, float counter) {
  float c = std::max(std::isfinite(coolDown) ? coolDown : kMinimum, kMinimum);
  if (!std::isfinite(counter)) return 0.0f;
  return std::clamp((c - counter) / c, 0.0f, 1.0f);
}

}  // namespace game
