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

void CameraLimits::OnCreate() { Apply(); }

bool CameraLimits::Apply() const {
  CameraFollow* follow = CameraFollow::Instance.get();
  if (!follow) return false;
  // Edges given the wrong way round still make a box.
  follow->limitLeft = std::min(left, right);
  follow->limitRight = std::max(left, right);
  follow->limitDown = std::min(down, up);
  follow->limitUp = std::max(down, up);
  follow->_min = {follow->limitLeft, follow->limitDown};
  follow->_max = {follow->limitRight, follow->limitUp};
  return true;
}

}  // namespace game
