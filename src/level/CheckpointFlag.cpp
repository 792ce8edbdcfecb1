/*
 * Raises the flag on the first contact and sets isReached, so later contacts do nothing; without a
 * SoundManager instance it rises silently.
 */
#include "level/CheckpointFlag.h"

#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

namespace game {

void CheckpointFlag::OnContactPlayer() {
  if (isReached) return;
  isReached = true;
  if (engine::Animator* a = object().GetInChildren<engine::Animator>()) a->SetBool("reached", true);
  if (SoundManager* s = SoundManager::Instance.get())
    SoundManager::PlaySfx(s->soundCheckpoint, s->soundCheckpointVolume);
}

}  // namespace game
