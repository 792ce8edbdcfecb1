/*
 * Copies the target's position each late frame; without one, stays put.
 */
#include "player/EffectFollower.h"

#include "engine/core/SceneObject.h"

namespace game {

void EffectFollower::OnLateFrame() {
  if (engine::SceneObject* t = target.get()) transform().SetPosition(t->transform().position());
}

}  // namespace game
