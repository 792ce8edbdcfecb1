/*
 * Starts a silent loop once and from then on only sets its volume, comparing the position at each
 * check with the one before.
 */
#include "core/PlaySoundWhenObjMovingHelper.h"

#include "core/GameManager.h"
#include "engine/core/SceneObject.h"

namespace game {

namespace {
// A looping player on `obj` that starts silent.
engine::AudioSource& SilentLoop(engine::SceneObject& obj, const Clip& clip) {
  auto& s = obj.Add<engine::AudioSource>();
  s.clip = clip;
  s.pitch = 1.0f;
  s.loop = true;
  s.volume = 0.0f;
  s.Play();
  return s;
}
}  // namespace

void PlaySoundWhenObjMovingHelper::OnFirstFrame() {
  soundScr = &SilentLoop(object(), movingSound);
  // Set before the first check, which therefore sees no movement and leaves the loop silent.
  lastPos = transform().position();
  CheckingMoving();
  CallRepeating("CheckingMoving", 0.1f, 0.1f);
}

void PlaySoundWhenObjMovingHelper::CheckingMoving() {
  if (!soundScr) return;
  engine::vec3 pos = transform().position();
  bool moved = glm::distance(pos, lastPos) != 0.0f;
  bool near = false;
  if (GameManager* gm = GameManager::Instance.get())
    if (engine::SceneObject* hero = gm->PlayerObject()) {
      engine::vec3 h = hero->transform().position();
      // Only x and y count, so a difference in depth does not mute the sound.
      near = glm::distance(engine::vec2(pos), engine::vec2(h)) < playDistancePlayer;
    }
  soundScr->volume = moved && near ? volume : 0.0f;
  lastPos = pos;
}

}  // namespace game
