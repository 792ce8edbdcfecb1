#pragma once
// The small patrolling walker: it walks along the ground, turns at walls and ledges, may hurry when
// the hero is near and may shoot along its way. Hits cost it one of its hits or some health and
// throw it back briefly; it dies on the ground, blown up or falling out of the level. Subclasses
// add their animations (MonsterSimpleAI), a chase through the air (BirdAI) or a shell (MonsterSnail).
// It faces by its horizontal scale: a negative scale looks left.
#include <cstdint>

#include "core/ICanTakeDamage.h"
#include "core/IListener.h"
#include "core/SoundManager.h"
#include "enemies/EnemyEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
}

namespace game {

class Controller2D;

class EnemyAI : public engine::Component, public ICanTakeDamage, public IListener {
 public:
  enum class HealthType : int32_t { HitToKill = 0, HealthAmount = 1, Immortal = 2 };

  // How long a hit throws it back, and how long a body lies before it is removed.
  static constexpr float kPushBackTime = 0.35f;
  static constexpr float kRemoveDelay = 1.0f;

  DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
  float gravity = 35.0f;
  bool pushEnemyBack = true;
  engine::vec2 pushForce{0.0f};
  float moveSpeed = 3.0f;
  bool ignoreCheckGroundAhead = false;
  engine::Ref<engine::SceneObject> DestroyEffect;
  bool moveFastWhenDetectPlayer = false;
  float movingDetectPlayerDistance = 5.0f;
  float moveFastMultiple = 2.0f;
  engine::vec2 originalPos{0.0f};
  HealthType healthType = HealthType::HitToKill;
  int maxHitToKill = 1;
  int currentHitLeft = 1;
  float health = 0.0f;
  float currentHealth = 0.0f;
  int pointToGivePlayer = 0;
  engine::Ref<engine::SceneObject> HurtEffect;
  Clip hurtSound;
  float hurtSoundVolume = 0.5f;
  Clip deadSound;
  float deadSoundVolume = 0.5f;
  bool isUseProjectile = false;
  engine::LayerMask shootableLayer;
  engine::Ref<engine::SceneObject> PointSpawn;
  engine::Ref<engine::SceneObject> projectile;
  Clip fireSound;
  float fireRate = 1.0f;
  float detectDistance = 10.0f;
  float _fireIn = 0.0f;
  bool isPlaying = true;
  bool isSocking = false;
  bool isDead = false;
  engine::vec3 velocity{0.0f};
  engine::vec2 _direction{-1.0f, 0.0f};
  engine::vec2 _startPosition{0.0f};
  engine::vec2 _startScale{1.0f};
  engine::Ref<Controller2D> controller;
  float velocityXSmoothing = 0.0f;

  static void DeclareFields(engine::Fields<EnemyAI>& f);
  static void DeclareMethods(engine::Methods<EnemyAI>& m);

  void OnFirstFrame() override { Start(); }
  void OnFrame() override { Update(); }
  void OnLateFrame() override { LateUpdate(); }

  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;
  virtual void Start();
  virtual void Update();
  virtual void LateUpdate();
  virtual void HitEvent();
  virtual void Dead();
  virtual void OnRespawn() {}
  void IOnRespawn() override { OnRespawn(); }

  void SetForce(float x, float y) { velocity = engine::vec3(x, y, 0.0f); }
  void FireProjectile();
  void DestroyObject();
  // True while it walks to the right.
  bool isMovingRight() const { return _direction.x > 0.0f; }

 protected:
  void Flip();
  void SetHandlePhysic(bool on);
  // The walk and its fall, shared by the subclasses that sometimes move another way.
  void Walk(float dt);
  bool deathDone_ = false;

 private:
  engine::Routine PushBack(float delay);
};

}  // namespace game
