#pragma once
// Switched on, it sends numberBullet shots out evenly all round, then switches itself off.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class SpreadBullet : public engine::Component {
 public:
  int numberBullet = 10;
  int damagePerBullet = 50;
  engine::Ref<engine::SceneObject> projectile;
  float bulletSpeed = 5.0f;

  static void DeclareFields(engine::Fields<SpreadBullet>& f);

  void OnEnable() override;

  // Direction of shot i of n: 360 / n * i degrees counter-clockwise from +x.
  static engine::vec2 ShotDirection(int i, int n);
  // Takes one shot from the pool at this emitter and sends it along `direction`.
  static void Launch(engine::SceneObject& emitter, const engine::SceneObject* projectileTemplate,
                     engine::vec2 direction, int damage, float speed);
};

}  // namespace game
