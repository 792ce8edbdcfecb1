/*
 * Each frame moves the object part of the way to a point 1 unit right of the target at z -15;
 * without a target it stays put.
 */
#include "player/CameraController.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace game {

void CameraController::OnFirstFrame() {
  if (!target) target = engine::FindByName("Character");
}

void CameraController::OnFrame() {
  engine::SceneObject* t = target.get();
  if (!t) return;
  engine::vec3 tp = t->transform().position();
  engine::vec3 goal{tp.x + 1.0f, tp.y, -15.0f};
  // At the default speed and 60 frames a second this is 2 x 3 / 60 = 0.1 of the remaining
  // distance; the clamp stops a long frame from overshooting.
  float k = engine::math::Clamp01(trackingSpeed * 3.0f * engine::Time::deltaTime());
  transform().SetPosition(glm::mix(transform().position(), goal, k));
}

}  // namespace game
