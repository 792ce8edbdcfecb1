/*
 * Turns the object about z by the size of speed, whose sign is dropped: rotateType alone picks the
 * direction, negative for Clk.
 */
#include "level/RotateAround.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace game {

void RotateAround::DeclareFields(engine::Fields<RotateAround>& f) {
  f("rotateType", &RotateAround::rotateType);
  f("speed", &RotateAround::speed);
}

void RotateAround::OnFrame() {
  const float step = std::fabs(speed);
  transform().Rotate(engine::vec3(0.0f, 0.0f, rotateType == RotateType::Clk ? -step : step));
}

}  // namespace game
