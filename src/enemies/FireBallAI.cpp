#include "enemies/FireBallAI.h"

#include <cmath>

#include "enemies/EnemyKindHelpers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "player/Projectile.h"

namespace game {

void FireBallAI::DeclareFields(engine::Fields<FireBallAI>& f) {
  f("isKillByProjectile", &FireBallAI::isKillByProjectile);
}

void FireBallAI::OnEnable() {
  oldY = transform().position().y;
}

void FireBallAI::OnLateFrame() {
  const float y = transform().position().y;
  // Upside down on the way down, upright on the way up; a still frame keeps the last look.
  if (y != oldY) {
    engine::vec3 s = transform().localScale();
    s.y = std::abs(s.y) * (y < oldY ? -1.0f : 1.0f);
    transform().SetLocalScale(s);
  }
  oldY = y;
}

void FireBallAI::TakeDamage(int32_t, engine::vec2, engine::SceneObject* instigator, engine::vec3) {
  if (!isKillByProjectile || object().IsDestroyed()) return;
  // A dart names its thrower as the instigator; the hit still comes from the dart.
  const bool byProjectile = (instigator && !instigator->IsDestroyed() && instigator->Get<Projectile>()) ||
                            Projectile::Delivering() != nullptr;
  if (!byProjectile) return;
  SwitchOffColliders(object());
  engine::Destroy(object());
}

}  // namespace game
