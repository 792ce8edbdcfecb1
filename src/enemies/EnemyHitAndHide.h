#pragma once
// An enemy that hides in cover and pops out to throw at the hero it sees: it shows itself (and
// can be hit) only while it throws, then hides again for a random while. It has its own health and
// the floating bar; dead, it is thrown up by the physics and leaves the level one of three ways.
#include "core/ICanTakeDamage.h"
#include "core/SoundManager.h"
#include "enemies/EnemyEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

class CheckTargetHelper;
class Controller2D;
class HealthBarEnemyNew;

class EnemyHitAndHide : public engine::Component, public ICanTakeDamage {
 public:
  DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
  float showRandomMin = 1.0f;
  float showRandomMax = 2.0f;
  engine::Ref<engine::SceneObject> projectile;
  engine::Ref<engine::SceneObject> throwPoint;
  engine::Ref<engine::SceneObject> DestroyEffect;
  float destroyTime = 1.5f;
  float health = 50.0f;
  float currentHealth = 0.0f;
  engine::vec2 healthBarOffset{0.0f, 1.5f};
  engine::Ref<HealthBarEnemyNew> healthBar;
  Clip soundHit;
  Clip soundDead;
  Clip soundThrow;
  engine::Ref<CheckTargetHelper> checkTargetHelper;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Collider> col;
  bool isAttacking = false;
  engine::vec3 velocity{0.0f};
  engine::Ref<Controller2D> controller;
  bool isDetectPlayer = false;
  bool isDead = false;

  static void DeclareFields(engine::Fields<EnemyHitAndHide>& f);
  static void DeclareMethods(engine::Methods<EnemyHitAndHide>& m);

  void OnFirstFrame() override;
  void OnFrame() override;

  // The release frame of the throw animation.
  void AnimThrow();
  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;
  void DestroyObject();
  float MaxHealth() const { return maxHealth_; }

 private:
  engine::Routine Attack();
  void FaceHero();
  bool started_ = false;
  float maxHealth_ = 1.0f;
};

}  // namespace game
