#include "player/CameraLimits.h"

#include <algorithm>

#include "player/CameraFollow.h"

namespace game {

void CameraLimits::DeclareFields(engine::Fields<CameraLimits>& f) {
  f("left", &CameraLimits::left);
  f("right", &CameraLimits::right);
  f("down", &CameraLimits::down);
  f("up", &CameraLimits::up);
}

void CameraLimits::OnCreate() {
  Apply();
}

bool CameraLimits::Apply() const {
  CameraFollow* follow = CameraFollow::Instance.get();
  if (!follow) return false;
  // Edges given the wrong way round still make a box.
  follow->SetLimits(std::min(left, right), std::max(left, right), std::min(down, up), std::max(down, up));
  return true;
}

}  // namespace game
