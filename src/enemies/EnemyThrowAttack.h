#pragma once
// A walker's lobbed grenades: thrown up and ahead (angleThrow facing right, 135 degrees facing
// left) with a spin, at most one every throwRate seconds, with the hero within radiusDetectPlayer
// of the check point or always. Each grenade is given the fuse, damage and radius set here.
#include "core/SoundManager.h"
#include "enemies/EnemyAttackContracts.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

enum class ThrowAction : int32_t { WaitPlayerInRange = 0, ThrowAuto = 1 };

class EnemyThrowAttack : public engine::Component, public IEnemyThrowAttack {
 public:
  // Angle of every throw facing left, whatever angleThrow says.
  static constexpr float kLeftThrowAngle = 135.0f;
  // Seconds a grenade lives at most: one that falls into a pit never touches ground.
  static constexpr float kGrenadeLifetime = 8.0f;

  ThrowAction throwAction = ThrowAction::WaitPlayerInRange;
  float angleThrow = 60.0f;
  float throwForce = 300.0f;
  float addTorque = 100.0f;
  float throwRate = 0.5f;
  engine::Ref<engine::SceneObject> throwPosition;  // this object when not set
  engine::Ref<engine::SceneObject> _Grenade;
  float delayWhenContactGround = 0.0f;
  int makeDamage = 100;
  float radius = 3.0f;
  engine::Ref<engine::SceneObject> fireFX;
  float lastShoot = 0.0f;
  engine::LayerMask targetPlayer;
  engine::Ref<engine::SceneObject> checkPoint;  // this object when not set
  float radiusDetectPlayer = 5.0f;
  bool isAttacking = false;

  static void DeclareFields(engine::Fields<EnemyThrowAttack>& f);
  static void DeclareMethods(engine::Methods<EnemyThrowAttack>& m);

  // The throw rate has passed. Never without a grenade to throw: the walker would set its throw
  // going every frame for nothing.
  bool AllowAction() override;
  bool CheckPlayer() override;
  void Action() override;
  void Throw(bool isFacingRight) override;
  bool ThrowsAutomatically() const override { return throwAction == ThrowAction::ThrowAuto; }

  // The launch angle in degrees for a facing.
  float LaunchAngle(bool isFacingRight) const { return isFacingRight ? angleThrow : kLeftThrowAngle; }
};

}  // namespace game
