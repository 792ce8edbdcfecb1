/*
 * Starts a silent loop once and from then on only switches its volume as the hero comes and goes.
 */
#include "core/PlaySoundWhenPlayerInRange.h"

#include "core/GameManager.h"
#include "engine/core/SceneObject.h"

namespace game {

void PlaySoundWhenPlayerInRange::OnFirstFrame() {
  auto& s = object().Add<engine::AudioSource>();
  s.clip = movingSound;
  s.pitch = 1.0f;
  s.loop = true;
  s.volume = 0.0f;
  s.Play();
  soundScr = &s;
  CheckingPlayer();
  CallRepeating("CheckingPlayer", 0.1f, 0.1f);
}

void PlaySoundWhenPlayerInRange::CheckingPlayer() {
  if (!soundScr) return;
  bool near = false;
  // Distance is taken over all three axes; without a manager or a hero the loop falls silent.
  if (GameManager* gm = GameManager::Instance.get())
    if (engine::SceneObject* hero = gm->PlayerObject())
      near = glm::distance(hero->transform().position(), transform().position()) < playDistancePlayer;
  soundScr->volume = near ? volume : 0.0f;
}

}  // namespace game
