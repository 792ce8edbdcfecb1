/*
 * Hurts what stays inside its trigger on one of the target layers. Each OnTriggerStay call starts
 * a DamageCo, which returns at once while isWorked is set. That flag is shared by all targets, so
 * a hit on one also blocks hits on the others. With repeatDamage it clears after damageRate
 * seconds; without it, the first hit is the last.
 */
#include "level/GiveDamageToTarget.h"

#include "core/GameManager.h"
#include "core/ICanTakeDamage.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "player/Player.h"

namespace game {

using engine::vec2;

namespace {
float SignOf(float v) {
  return v < 0.0f ? -1.0f : 1.0f;
}
}  // namespace

void GiveDamageToTarget::DeclareFields(engine::Fields<GiveDamageToTarget>& f) {
  f("deadDamageToPlayer", &GiveDamageToTarget::deadDamageToPlayer);
  f("Owner", &GiveDamageToTarget::Owner);
  f("Damage", &GiveDamageToTarget::Damage);
  f("targetLayer", &GiveDamageToTarget::targetLayer);
  f("pushTargetForce", &GiveDamageToTarget::pushTargetForce);
  f("repeatDamage", &GiveDamageToTarget::repeatDamage);
  f("damageRate", &GiveDamageToTarget::damageRate);
}

vec2 GiveDamageToTarget::PushFor(float heroX, float heroVelocityY) const {
  // Pushes the hero away sideways and against its vertical motion: a hero at x 3 with this object
  // at 5, falling at -2 and a force of (4, 6), gets (-4, 6). Zero counts as positive in SignOf, so
  // with no vertical speed the y part would be -6.
  return {SignOf(heroX - transform().position().x) * pushTargetForce.x,
          -SignOf(heroVelocityY) * pushTargetForce.y};
}

void GiveDamageToTarget::OnTriggerStay(engine::Collider& other) {
  StartRoutine(DamageCo(engine::Ref<engine::Collider>(&other)));
}

engine::Routine GiveDamageToTarget::DamageCo(engine::Ref<engine::Collider> other) {
  if (isWorked) co_return;
  Player* hero = GameManager::Instance ? GameManager::Instance->PlayerAs<Player>() : nullptr;
  // In FallTo mode a rising hero stops the damage, whichever collider this contact is for.
  if (deadDamageToPlayer == DEALDAMAGETOPLAYER::FallTo && hero && hero->velocity.y > 0.0f) co_return;
  engine::Collider* c = other.get();
  if (!c || !targetLayer.Contains(c->object().layer()) || Damage == 0) co_return;
  engine::SceneObject& target = c->object();
  if (ICanTakeDamage* victim = target.Get<ICanTakeDamage>()) {
    isWorked = true;
    engine::SceneObject* by = Owner ? Owner.get() : &object();
    // The hero is pushed before the hit lands: once hit it blinks, and a blinking hero takes no
    // push.
    if (hero && &target == &hero->object())
      hero->SetForce(PushFor(hero->transform().position().x, hero->velocity.y), false);
    // No point of contact is passed, so the hurt effect shows on the volume.
    victim->TakeDamage(Damage, vec2(0.0f), by, engine::vec3(0.0f));
  }
  if (isWorked && repeatDamage) {
    co_await engine::WaitSeconds(damageRate);
    isWorked = false;
  } else {
    co_await engine::NextFrame();
  }
}

}  // namespace game
