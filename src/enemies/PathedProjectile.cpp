/*
 * Moves a shot towards its destination object each frame and ends it on arrival or, if canBeKill
 * is set, on a hit. Both endings share gone_, so only the first one spawns the effect and destroys
 * the object. Initalize supplies the target and speed; without a target the shot stays where it
 * is.
 */
#include "enemies/PathedProjectile.h"

#include "core/GameManager.h"
#include "enemies/SimpleProjectile.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

using engine::vec3;

void PathedProjectile::DeclareFields(engine::Fields<PathedProjectile>& f) {
  f("_destination", &PathedProjectile::_destination);
  f("_speed", &PathedProjectile::_speed);
  f("canBeKill", &PathedProjectile::canBeKill);
  f("DestroyEffect", &PathedProjectile::DestroyEffect);
  f("pointToGivePlayer", &PathedProjectile::pointToGivePlayer);
  f("soundDestroy", &PathedProjectile::soundDestroy);
  f("soundDestroyVolume", &PathedProjectile::soundDestroyVolume);
}

void PathedProjectile::Initalize(engine::SceneObject* destination, float speed) {
  _destination = destination;
  _speed = speed;
}

void PathedProjectile::OnFrame() {
  if (gone_) return;
  engine::SceneObject* dest = _destination.get();
  if (!dest) return;
  vec3 to = dest->transform().position();
  vec3 at = engine::math::MoveTowards(transform().position(), to, _speed * engine::Time::deltaTime());
  transform().SetPosition(at);
  vec3 d = to - at;
  // The distance is compared squared, so 0.01 means 0.1 units. MoveTowards does not overshoot:
  // with 0.25 left and a step of 0.2, 0.05 remains, its square is 0.0025, and the shot has
  // arrived.
  if (glm::dot(d, d) <= 0.01f) {
    gone_ = true;
    if (DestroyEffect) engine::Clone(*DestroyEffect, to, DestroyEffect->transform().rotation());
    engine::Destroy(object());
  }
}

void PathedProjectile::TakeDamage(int32_t, engine::vec2, engine::SceneObject* instigator, vec3) {
  if (!canBeKill || gone_) return;
  gone_ = true;
  if (DestroyEffect)
    engine::Clone(*DestroyEffect, transform().position(), DestroyEffect->transform().rotation());
  engine::Destroy(object());
  SoundManager::PlaySfx(soundDestroy, soundDestroyVolume);
  // Points need a hero's shot as the instigator; other hits destroy the projectile without a
  // reward.
  if (pointToGivePlayer != 0 && SimpleProjectile::IsHeroShot(instigator))
    if (GameManager* gm = GameManager::Instance.get()) gm->AddPoint(pointToGivePlayer);
}

}  // namespace game
