/*
 * Each enabling cancels any pending switch-off before scheduling a new one.
 */
#include "player/PooledEffect.h"

#include "engine/core/SceneObject.h"

namespace game {

void PooledEffect::OnEnable() {
  CancelCalls("Done");
  CallLater("Done", lifeTime);
}

void PooledEffect::Done() {
  object().SetActive(false);
}

}  // namespace game
