/*
 * Spawns a ring of pooled shots when enabled, one Launch call per direction. Launch is static and
 * makes the emitter it is given the owner of the shot, which lets TornadoBullet share it.
 */
#include "player/SpreadBullet.h"

#include <cmath>

#include "core/SpawnSystemHelper.h"
#include "engine/core/SceneObject.h"
#include "player/Projectile.h"

namespace game {

using engine::vec2;

void SpreadBullet::DeclareFields(engine::Fields<SpreadBullet>& f) {
  f("numberBullet", &SpreadBullet::numberBullet);
  f("damagePerBullet", &SpreadBullet::damagePerBullet);
  f("projectile", &SpreadBullet::projectile);
  f("bulletSpeed", &SpreadBullet::bulletSpeed);
}

vec2 SpreadBullet::ShotDirection(int i, int n) {
  if (n <= 0) return vec2(1.0f, 0.0f);
  // Shot 3 of 10 flies at 360 / 10 * 3 = 108 degrees. The division is in floating point, so 7
  // shots spread evenly too.
  const double a = 360.0 / n * i * M_PI / 180.0;
  return vec2(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)));
}

void SpreadBullet::Launch(engine::SceneObject& emitter, const engine::SceneObject* projectileTemplate,
                          vec2 direction, int damage, float speed) {
  SpawnSystemHelper* pool = SpawnSystemHelper::Instance.get();
  if (!pool || !projectileTemplate) return;
  engine::SceneObject* shot = pool->GetNextObject(projectileTemplate, false);
  if (!shot) return;
  engine::vec3 at = emitter.transform().position();
  shot->transform().SetPosition(engine::vec3(at.x, at.y, 0.0f));
  if (Projectile* p = shot->Get<Projectile>())
    p->Initialize(&emitter, direction, vec2(0.0f), false, false, damage, speed);
  // Switched on last, because Projectile's OnEnable records the position its first sweep starts
  // from.
  shot->SetActive(true);
}

void SpreadBullet::OnEnable() {
  for (int i = 0; i < numberBullet; ++i)
    Launch(object(), projectile.get(), ShotDirection(i, numberBullet), damagePerBullet, bulletSpeed);
  object().SetActive(false);
}

}  // namespace game
