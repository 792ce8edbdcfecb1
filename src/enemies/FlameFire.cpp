/*
 * Alternates a flame between burning and out: a repeating call to Fire starts each burst and
 * Stopped ends it, while OnTriggerStay hurts a hero only in between.
 */
#include "enemies/FlameFire.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "player/Player.h"

namespace game {

void FlameFire::DeclareFields(engine::Fields<FlameFire>& f) {
  f("fireRate", &FlameFire::fireRate);
  f("damageToPlayer", &FlameFire::damageToPlayer);
  f("anim", &FlameFire::anim);
}

void FlameFire::DeclareMethods(engine::Methods<FlameFire>& m) {
  m("Fire", &FlameFire::Fire);
  m("Stopped", &FlameFire::Stopped);
}

void FlameFire::OnCreate() {
  if (!anim) anim = Get<engine::Animator>();
}

void FlameFire::OnEnable() {
  // The first burst comes one full fireRate after enabling; a rate of zero or less schedules none.
  if (fireRate > 0.0f) CallRepeating("Fire", fireRate, fireRate);
}

void FlameFire::OnDisable() {
  CancelCalls("Fire");
  // Clears the burst here because Stopped may not arrive once the jet is disabled.
  isFiring = false;
}

void FlameFire::Fire() {
  if (engine::Animator* a = anim.get()) a->SetTrigger("fire");
  isFiring = true;
  hurtThisBurst_ = false;
}

void FlameFire::Stopped() {
  isFiring = false;
}

void FlameFire::OnTriggerStay(engine::Collider& other) {
  if (!isFiring || hurtThisBurst_) return;
  Player* hero = other.object().Get<Player>();
  if (!hero || !hero->isPlaying()) return;
  // Contact is reported again while the hero stays inside, so this holds until the next Fire
  // resets it.
  hurtThisBurst_ = true;
  hero->TakeDamage(damageToPlayer, engine::vec2(0.0f), &object(), transform().position());
}

}  // namespace game
