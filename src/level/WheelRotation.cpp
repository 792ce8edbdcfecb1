/*
 * Compares the position with last frame's and turns the object about z at a fixed rate, whatever
 * the distance covered; an object that has not moved keeps its angle.
 */
#include "level/WheelRotation.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

void WheelRotation::OnFirstFrame() {
  lastPos = engine::vec2(transform().position());
}

void WheelRotation::OnFrame() {
  const engine::vec2 p(transform().position());
  const float step = speed * engine::Time::deltaTime();
  // Right or up is tested first, so moving right and down still turns clockwise.
  if (p.x > lastPos.x || p.y > lastPos.y)
    transform().Rotate(engine::vec3(0.0f, 0.0f, -step));
  else if (p.x < lastPos.x || p.y < lastPos.y)
    transform().Rotate(engine::vec3(0.0f, 0.0f, step));
  lastPos = p;
}

}  // namespace game
