/*
 * Plays one dart effect from launch to impact to end. Hit shows the impact and schedules the
 * object's destruction; OnDisable marks the end and has DartButtonManager run the waiting actions.
 */
#include "player/DartChooseUiFx.h"

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/render/ScreenShake.h"
#include "player/DartButtonManager.h"

namespace game {

void DartChooseUiFx::DeclareFields(engine::Fields<DartChooseUiFx>& f) {
  f("callFunctionDelay", &DartChooseUiFx::callFunctionDelay);
  f("hitFX", &DartChooseUiFx::hitFX);
  f("startSound", &DartChooseUiFx::startSound);
  f("hitSound", &DartChooseUiFx::hitSound);
  f("hitWithoutAnimation", &DartChooseUiFx::hitWithoutAnimation);
}

void DartChooseUiFx::OnFirstFrame() {
  SoundManager::PlaySfx(startSound, 0.6f);
  // With no animator on the object, a timer triggers the hit instead.
  if (!Get<engine::Animator>()) CallLater("Hit", hitWithoutAnimation);
}

void DartChooseUiFx::Hit() {
  if (hit_) return;
  hit_ = true;
  SoundManager::PlaySfx(hitSound, 0.6f);
  if (engine::SceneObject* fx = hitFX.get())
    engine::Clone(*fx, transform().position(), engine::quat(1, 0, 0, 0));
  engine::ScreenShake::Shake(0.1f, 60.0f, 1.0f);
  engine::Destroy(object(), callFunctionDelay);
}

void DartChooseUiFx::OnDisable() {
  // The end is reported once, even if the object is disabled again before it is gone.
  if (ended_) return;
  ended_ = true;
  if (DartButtonManager* m = DartButtonManager::Instance.get()) m->CallButtonAction();
  engine::Destroy(object());
}

}  // namespace game
