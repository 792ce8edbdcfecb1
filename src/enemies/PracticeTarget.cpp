/*
 * Takes damage like an enemy but never dies: at zero health it ignores hits until the delayed
 * StandUp refills it. The hit count and damage total keep growing across refills.
 */
#include "enemies/PracticeTarget.h"

#include <algorithm>

#include "core/SpawnSystemHelper.h"
#include "engine/core/SceneObject.h"

namespace game {

void PracticeTarget::DeclareFields(engine::Fields<PracticeTarget>& f) {
  f("maxHealth", &PracticeTarget::maxHealth);
  f("resetDelay", &PracticeTarget::resetDelay);
  f("hitEffect", &PracticeTarget::hitEffect);
  f("soundHit", &PracticeTarget::soundHit);
  f("soundHitVolume", &PracticeTarget::soundHitVolume);
}

void PracticeTarget::DeclareMethods(engine::Methods<PracticeTarget>& m) {
  m("StandUp", &PracticeTarget::StandUp);
}

void PracticeTarget::OnCreate() {
  health = maxHealth;
}

void PracticeTarget::TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                                engine::vec3 hitPoint) {
  // Hits while down are not counted, and StandUp is scheduled once for each fall.
  if (isDown()) return;
  ++hitCount;
  totalDamage += std::max<int32_t>(damage, 0);
  lastInstigator = instigator;
  lastForce = force;
  // Health stays between 0 and its old value: 600 against 500 gives 0, and -5 changes nothing. The
  // total still takes the full 600, and the -5 still counts as a hit.
  health = damage >= health ? 0 : health - std::max<int32_t>(damage, 0);
  SoundManager::PlaySfx(soundHit, soundHitVolume);
  if (SpawnSystemHelper* pool = SpawnSystemHelper::Instance.get(); pool && hitEffect)
    if (engine::SceneObject* fx = pool->GetNextObject(hitEffect, false)) {
      // Placed before it is switched on, so the pooled effect does not show at its previous spot.
      fx->transform().SetPosition(engine::vec3(engine::vec2(hitPoint), 0.0f));
      fx->SetActive(true);
    }
  if (isDown()) CallLater("StandUp", resetDelay);
}

void PracticeTarget::StandUp() {
  health = maxHealth;
}

}  // namespace game
