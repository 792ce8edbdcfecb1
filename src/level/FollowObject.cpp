/*
 * Copies a target's x, y or both, plus an offset, to its own object every frame and leaves z
 * alone.
 */
#include "level/FollowObject.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace game {

void FollowObject::DeclareFields(engine::Fields<FollowObject>& f) {
  f("target", &FollowObject::target);
  f("offset", &FollowObject::offset);
  f("followX", &FollowObject::followX);
  f("followY", &FollowObject::followY);
}

void FollowObject::OnFirstFrame() {
  // The camera is looked up once, on the first frame; if there is none, OnFrame does nothing until
  // a target is set.
  if (!target)
    if (engine::Camera* c = engine::Camera::main()) target = &c->object();
}

void FollowObject::OnFrame() {
  engine::SceneObject* t = target.get();
  if (!t || (!followX && !followY)) return;
  engine::vec3 p = transform().position();
  const engine::vec3 at = t->transform().position();
  if (followX) p.x = at.x + offset.x;
  if (followY) p.y = at.y + offset.y;
  transform().SetPosition(p);
}

}  // namespace game
