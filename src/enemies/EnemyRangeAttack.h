#pragma once
// A walker's gun: shots from the pool out of the muzzle, aimed at the hero or straight ahead, in
// bursts of multiShoot shots multiShootRate apart, one burst every shootingRate seconds.
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
}

namespace game {

class EnemyRangeAttack : public engine::Component {
 public:
  bool allowAimPlayer = true;
  engine::Ref<engine::SceneObject> firePoint;  // this object when not set
  float bulletSpeed = 10.0f;
  int damage = 30;
  engine::Ref<engine::SceneObject> bullet;  // a projectile template held by the pool
  float shootingRate = 2.0f;
  int multiShoot = 1;
  float multiShootRate = 0.2f;
  Clip soundAttack;
  float lastShoot = 0.0f;
  int multiShootCounter = 0;

  static void DeclareFields(engine::Fields<EnemyRangeAttack>& f);

  // True once shootingRate has passed since the last shot; then it counts as the shot's time.
  // Never while the pool holds no bullet to fire (said once).
  bool AllowAction();
  // The bullet template is set and the scene's pool holds copies of it.
  bool HasBullet();
  void Shoot(bool isFacingRight);

 private:
  engine::Routine ShootRoutine(bool isFacingRight);
};

}  // namespace game
