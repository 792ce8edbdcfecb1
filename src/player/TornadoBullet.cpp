/*
 * Fires its shots through SpreadBullet::Launch as soon as it is enabled, so Init has to run before
 * the object is switched on for its values to count in that volley.
 */
#include "player/TornadoBullet.h"

#include "engine/core/SceneObject.h"
#include "player/SpreadBullet.h"

namespace game {

void TornadoBullet::DeclareFields(engine::Fields<TornadoBullet>& f) {
  f("TA_twoDirection", &TornadoBullet::TA_twoDirection);
  f("damagePerBullet", &TornadoBullet::damagePerBullet);
  f("projectile", &TornadoBullet::projectile);
  f("bulletSpeed", &TornadoBullet::bulletSpeed);
  f("sound", &TornadoBullet::sound);
}

void TornadoBullet::Init(bool _TA_twoDirection, int _damagePerBullet, float _bulletSpeed) {
  TA_twoDirection = _TA_twoDirection;
  damagePerBullet = _damagePerBullet;
  bulletSpeed = _bulletSpeed;
}

void TornadoBullet::OnEnable() {
  SoundManager::PlaySfx(sound);
  // This object is the emitter, so it becomes the owner of both shots and they start from the same
  // point.
  SpreadBullet::Launch(object(), projectile.get(), engine::vec2(1.0f, 0.0f), damagePerBullet, bulletSpeed);
  if (TA_twoDirection)
    SpreadBullet::Launch(object(), projectile.get(), engine::vec2(-1.0f, 0.0f), damagePerBullet, bulletSpeed);
  object().SetActive(false);
}

}  // namespace game
