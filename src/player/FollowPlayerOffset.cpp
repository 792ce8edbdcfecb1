/*
 * Places the layer from two start positions taken on the first frame, so no error builds up. With
 * speed 50, a camera 10 units right of its start puts the layer 5 units right.
 */
#include "player/FollowPlayerOffset.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace game {

void FollowPlayerOffset::OnFirstFrame() {
  startPos_ = transform().position();
  if (engine::Camera* c = engine::Camera::main()) {
    cameraStartPos_ = c->transform().position();
    haveCamera_ = true;
  }
}

void FollowPlayerOffset::OnFrame() {
  engine::Camera* c = engine::Camera::main();
  if (!c || !haveCamera_) return;
  engine::vec3 moved = c->transform().position() - cameraStartPos_;
  engine::vec3 p = transform().position();
  p.x = startPos_.x + moved.x * speed * 0.01f;
  p.y = startPos_.y + moved.y * speed * 0.01f;
  transform().SetPosition(p);
}

}  // namespace game
