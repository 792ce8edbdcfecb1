/*
 * Turns the object about z in proportion to frame time, whatever the frame rate.
 */
#include "level/AutoRotate.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

void AutoRotate::OnFrame() {
  transform().Rotate(engine::vec3(0.0f, 0.0f, speed * engine::Time::deltaTime()));
}

}  // namespace game
