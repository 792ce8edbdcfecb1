/*
 * Keeps the lever's isStop as the master value: at creation and at each hit it is copied to the
 * linked platform and, inverted, to the animator's "open" flag.
 */
#include "level/PlatformControllerSwitcher.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "level/PlatformControllerNEW.h"

namespace game {

void PlatformControllerSwitcher::DeclareFields(engine::Fields<PlatformControllerSwitcher>& f) {
  f("sound", &PlatformControllerSwitcher::sound);
  f("targetControl", &PlatformControllerSwitcher::targetControl);
  f("isStop", &PlatformControllerSwitcher::isStop);
  f("anim", &PlatformControllerSwitcher::anim);
}

void PlatformControllerSwitcher::OnCreate() {
  if (!anim) anim = object().Get<engine::Animator>();
  if (PlatformControllerNEW* p = targetControl.get()) {
    p->isManualControl = true;
    // The platform's own starting isStop is overwritten, so the lever's setting decides whether it
    // begins held.
    p->isStop = isStop;
  }
  if (engine::Animator* a = anim.get()) a->SetBool("open", !isStop);
}

void PlatformControllerSwitcher::TakeDamage(int32_t, engine::vec2, engine::SceneObject*, engine::vec3) {
  isStop = !isStop;
  // The lever toggles its own flag, not the platform's, so a hit also overrides a hold or release
  // that reached the platform through IOnStopMovingOn or IOnStopMovingOff.
  if (PlatformControllerNEW* p = targetControl.get()) p->isStop = isStop;
  if (engine::Animator* a = anim.get()) a->SetBool("open", !isStop);
  SoundManager::PlaySfx(sound);
}

}  // namespace game
