/*
 * Gives the object's own audio player its clip and starts it.
 */
#include "core/Sound3DObject.h"

#include "engine/core/SceneObject.h"

namespace game {

void Sound3DObject::OnFirstFrame() {
  ascr = Get<engine::AudioSource>();
  if (!ascr) return;
  ascr->clip = loop3DSound;
  ascr->Play();
}

}  // namespace game
