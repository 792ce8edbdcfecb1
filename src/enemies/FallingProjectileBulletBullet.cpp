/*
 * Flies a bullet once Action has launched it and ends it on its first valid touch or on any hit it
 * takes. Until then allowMoving keeps it still and makes it ignore both touches and damage. Both
 * endings go through Explode, whose gone_ flag stops movement and further hits.
 */
#include "enemies/FallingProjectileBulletBullet.h"

#include <cmath>

#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace game {

using engine::vec2;
using engine::vec3;

void FallingProjectileBulletBullet::DeclareFields(engine::Fields<FallingProjectileBulletBullet>& f) {
  f("targetLayer", &FallingProjectileBulletBullet::targetLayer);
  f("speed", &FallingProjectileBulletBullet::speed);
  f("ExplosionFX", &FallingProjectileBulletBullet::ExplosionFX);
  f("soundExplosion", &FallingProjectileBulletBullet::soundExplosion);
  f("damageToGive", &FallingProjectileBulletBullet::damageToGive);
}

void FallingProjectileBulletBullet::Action(vec2 _direction, float _speed, engine::SceneObject* owner) {
  direction = _direction;
  speed = _speed;
  Owner = owner;
  allowMoving = true;
  // OnFrame moves along the right axis, so the rotation is what steers: (0, -1) gives -90 degrees
  // and the right axis points down. A zero direction has no angle and keeps the present rotation.
  if (direction.x != 0.0f || direction.y != 0.0f)
    transform().SetEulerAngles(
        vec3(0.0f, 0.0f, std::atan2(direction.y, direction.x) * 180.0f / static_cast<float>(M_PI)));
}

void FallingProjectileBulletBullet::OnFrame() {
  if (!allowMoving || gone_) return;
  transform().Translate(transform().right() * (speed * engine::Time::deltaTime()), engine::Space::World);
}

void FallingProjectileBulletBullet::OnTriggerEnter(engine::Collider& other) {
  if (!allowMoving || gone_) return;
  engine::SceneObject& o = other.object();
  if (!targetLayer.Contains(o.layer())) return;
  if (auto* sibling = o.Get<FallingProjectileBulletBullet>(); sibling && sibling->Owner == Owner) return;
  SoundManager::PlaySfx(soundExplosion);
  if (ICanTakeDamage* d = o.Get<ICanTakeDamage>()) {
    // The hero's object is named as instigator, or null when there is no game manager.
    GameManager* gm = GameManager::Instance.get();
    engine::SceneObject* hero = gm ? gm->PlayerObject() : nullptr;
    d->TakeDamage(damageToGive, vec2(0.0f), hero, vec3(0.0f));
  }
  Explode();
}

void FallingProjectileBulletBullet::TakeDamage(int32_t, vec2, engine::SceneObject*, vec3) {
  if (!allowMoving || gone_) return;
  Explode();
}

void FallingProjectileBulletBullet::Explode() {
  // Set before anything else, so a second touch or hit before the object is gone cannot explode it
  // twice.
  gone_ = true;
  if (ExplosionFX) engine::Clone(*ExplosionFX, transform().position(), ExplosionFX->transform().rotation());
  engine::Destroy(object());
}

}  // namespace game
