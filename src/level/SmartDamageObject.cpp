/*
 * Counts hits down from the declared health, which OnFirstFrame copies into currentHealth, and
 * sends each one to HitEvent or to Destroy. The force, the instigator and the hit point play no
 * part.
 */
#include "level/SmartDamageObject.h"

#include "engine/core/Runtime.h"

namespace game {

void SmartDamageObject::DeclareFields(engine::Fields<SmartDamageObject>& f) {
  f("canBeHit", &SmartDamageObject::canBeHit);
  f("HurtEffect", &SmartDamageObject::HurtEffect);
  f("DestroyEffect", &SmartDamageObject::DestroyEffect);
  f("health", &SmartDamageObject::health);
  f("hurtSound", &SmartDamageObject::hurtSound);
  f("deadSound", &SmartDamageObject::deadSound);
}

void SmartDamageObject::TakeDamage(int32_t damage, engine::vec2, engine::SceneObject*, engine::vec3) {
  // The isDead test keeps hits that arrive before the object is gone from breaking it twice.
  if (!enabled() || isDead || !canBeHit) return;
  currentHealth -= static_cast<float>(damage);
  // With 50 health and hits of 25, the first leaves 25 and hurts; the second leaves exactly 0 and
  // breaks it.
  if (currentHealth > 0.0f) {
    HitEvent();
  } else {
    isDead = true;
    Destroy();
  }
}

void SmartDamageObject::HitEvent() {
  SoundManager::PlaySfx(hurtSound);
  if (engine::SceneObject* fx = HurtEffect.get())
    engine::Clone(*fx, transform().position(), transform().rotation());
}

void SmartDamageObject::Destroy() {
  SoundManager::PlaySfx(deadSound);
  if (engine::SceneObject* fx = DestroyEffect.get())
    engine::Clone(*fx, transform().position(), transform().rotation());
  engine::Destroy(object());
}

}  // namespace game
