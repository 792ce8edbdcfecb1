/*
 * Turns a hero's continued contact into either a stomp on the owner or a push and damage to the
 * hero. Both outcomes share one cooldown, so a stomp also delays the next contact damage by
 * rateDamage.
 */
#include "enemies/GiveDamageToPlayer.h"

#include "core/ICanTakeDamage.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "player/Player.h"

namespace game {

using engine::vec2;
using engine::vec3;

void GiveDamageToPlayer::DeclareFields(engine::Fields<GiveDamageToPlayer>& f) {
  f("isDestroyWhenHitPlayer", &GiveDamageToPlayer::isDestroyWhenHitPlayer);
  f("DestroyFx", &GiveDamageToPlayer::DestroyFx);
  f("DamageToPlayer", &GiveDamageToPlayer::DamageToPlayer);
  f("rateDamage", &GiveDamageToPlayer::rateDamage);
  f("pushPlayerBack", &GiveDamageToPlayer::pushPlayerBack);
  f("canBeKillOnHead", &GiveDamageToPlayer::canBeKillOnHead);
  f("pushPlayerBeJumpOn", &GiveDamageToPlayer::pushPlayerBeJumpOn);
  f("damageOnHead", &GiveDamageToPlayer::damageOnHead);
  f("headPoint", &GiveDamageToPlayer::headPoint);
}

void GiveDamageToPlayer::OnTriggerStay(engine::Collider& other) {
  Player* hero = other.object().Get<Player>();
  if (!hero || !hero->isPlaying()) return;
  const float now = static_cast<float>(engine::Time::time());
  // With rateDamage 0.2 and a hit at 10.0, contacts before 10.2 are ignored.
  if (now < nextDamage + rateDamage) return;
  nextDamage = now;

  const vec3 heroPos = hero->transform().position();
  const vec3 zonePos = transform().position();
  const float headY = headPoint ? headPoint->transform().position().y : zonePos.y;
  // Height alone decides: a hero above the head point stomps, and the return below spares the hero
  // the contact damage.
  if (canBeKillOnHead && heroPos.y > headY) {
    hero->SetForce(pushPlayerBeJumpOn, false);
    if (ICanTakeDamage* owner = object().Get<ICanTakeDamage>())
      owner->TakeDamage(damageOnHead, vec2(0.0f), &object(), vec3(0.0f));
    return;
  }
  if (DamageToPlayer == 0) return;
  auto sign = [](float v) { return v >= 0.0f ? 1.0f : -1.0f; };
  // Pushed away sideways; a hero going up or standing is pushed down, a falling one up.
  const vec2 push(sign(heroPos.x - zonePos.x) * pushPlayerBack.x, -sign(hero->velocity.y) * pushPlayerBack.y);
  hero->SetForce(push, false);
  hero->TakeDamage(DamageToPlayer, vec2(0.0f), &object(), vec3(0.0f));
  if (isDestroyWhenHitPlayer) {
    if (DestroyFx) engine::Clone(*DestroyFx, zonePos, engine::quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine::Destroy(object());
  }
}

}  // namespace game
