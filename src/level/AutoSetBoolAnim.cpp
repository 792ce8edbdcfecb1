/*
 * Flips one animator bool on a timed loop that starts afresh with each activation, and plays the
 * matching sound if the hero is close at that moment. Apply is the one place that hands the state
 * to the animator.
 */
#include "level/AutoSetBoolAnim.h"

#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

namespace game {

void AutoSetBoolAnim::DeclareFields(engine::Fields<AutoSetBoolAnim>& f) {
  f("anim", &AutoSetBoolAnim::anim);
  f("boolName", &AutoSetBoolAnim::boolName);
  f("stateOnStart", &AutoSetBoolAnim::stateOnStart);
  f("delayOnStart", &AutoSetBoolAnim::delayOnStart);
  f("rate", &AutoSetBoolAnim::rate);
  f("soundOpen", &AutoSetBoolAnim::soundOpen);
  f("soundClose", &AutoSetBoolAnim::soundClose);
  f("playSoundPlayerInRange", &AutoSetBoolAnim::playSoundPlayerInRange);
  f("state", &AutoSetBoolAnim::state);
}

void AutoSetBoolAnim::OnEnable() {
  if (!anim) anim = object().Get<engine::Animator>();
  StartRoutine(RhythmCo());
}

void AutoSetBoolAnim::Apply() {
  if (engine::Animator* a = anim.get()) a->SetBool(boolName, state);
}

engine::Routine AutoSetBoolAnim::RhythmCo() {
  // Resets whatever state the last activation ended in, so the rhythm begins the same way each
  // time.
  state = stateOnStart;
  Apply();
  co_await engine::WaitSeconds(delayOnStart);
  for (;;) {
    // The first flip waits for both delays: with the defaults it comes 1 + 2 = 3 seconds after
    // activation, then every 2 seconds.
    co_await engine::WaitSeconds(rate);
    state = !state;
    Apply();
    engine::SceneObject* hero = GameManager::Instance ? GameManager::Instance->PlayerObject() : nullptr;
    if (hero) {
      // Depth is dropped, so only the distance in x and y counts.
      const engine::vec2 d = engine::vec2(hero->transform().position() - transform().position());
      if (glm::length(d) < playSoundPlayerInRange) SoundManager::PlaySfx(state ? soundOpen : soundClose);
    }
  }
}

}  // namespace game
