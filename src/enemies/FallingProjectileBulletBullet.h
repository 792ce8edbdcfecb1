#pragma once
// One bullet of a falling row: still until launched, then it flies along its right axis and blows
// up on the first thing of targetLayer it touches (never on a bullet of its own row).
#include "core/ICanTakeDamage.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class FallingProjectileBulletBullet : public engine::Component, public ICanTakeDamage {
 public:
  engine::LayerMask targetLayer;
  float speed = 1.0f;
  engine::Ref<engine::SceneObject> ExplosionFX;
  Clip soundExplosion;
  int damageToGive = 100;
  engine::vec2 direction{0.0f};
  engine::Ref<engine::SceneObject> Owner;
  bool allowMoving = false;

  static void DeclareFields(engine::Fields<FallingProjectileBulletBullet>& f);

  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Action(engine::vec2 _direction, float _speed, engine::SceneObject* owner);
  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;

 private:
  void Explode();
  bool gone_ = false;
};

}  // namespace game
