#pragma once
// The common body of the configurable enemies: health scaled by the tuning document, the enemy
// state and its one status effect (burning, frozen, shocked), how it enters the level (walking in,
// burrowing up, by parachute, jumping up, eating), noticing the hero with a "!" over its head and
// an optional rush, hit reactions, the three ways to die (a normal death with its drop, blown up,
// falling out of the level) and the floating health bar. The walkers build on it.
#include <cstdint>
#include <vector>

#include "core/BulletFeature.h"
#include "core/ICanBurn.h"
#include "core/ICanFreeze.h"
#include "core/ICanShock.h"
#include "core/ICanTakeDamage.h"
#include "core/IListener.h"
#include "core/SoundManager.h"
#include "enemies/EnemyAttackContracts.h"
#include "enemies/EnemyEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace game {

class CheckTargetHelper;
class Controller2D;
class EnemyMeleeAttack;
class EnemyRangeAttack;
class HealthBarEnemyNew;
class ShakingHelper;

class Enemy : public engine::Component,
              public ICanTakeDamage,
              public ICanBurn,
              public ICanFreeze,
              public ICanShock,
              public IListener {
 public:
  STARTACTION startAction = STARTACTION::PATROL;
  STARTBEHAVIOR startBehavior = STARTBEHAVIOR::NONE;
  ATTACKTYPE attackType = ATTACKTYPE::RANGE;
  DETECTPLAYER detectPlayerAct = DETECTPLAYER::WalkAndCheckAttack;
  DISMISSDETECTPLAYER dismissDetectPlayerAct = DISMISSDETECTPLAYER::WalkAndPatrol;
  HITBEHAVIOR hitBehavior = HITBEHAVIOR::ChasePlayer;
  DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
  PLAYERDIEBEHAVIOR playerDieBehavior = PLAYERDIEBEHAVIOR::IDLE;
  float spawnDelay = 1.0f;
  ENEMYTYPE enemyType = ENEMYTYPE::ONGROUND;
  engine::Ref<engine::Animator> anim;
  int health = 100;
  float gravity = 35.0f;
  float walkSpeed = 3.0f;
  float runSpeed = 5.0f;
  float jumpShowUpForce = 10.0f;
  engine::vec2 rushIntoPlayerPoint{0.0f};
  bool onlyMoveWhenGrounded = false;
  float delayAttackWhenDetectPlayer = 0.5f;
  engine::Ref<CheckTargetHelper> checkTarget;
  float dismissPlayerDistance = 10.0f;
  float dismissPlayerWhenStandSecond = 5.0f;
  float countingStanding = 0.0f;
  engine::Ref<engine::SceneObject> warningIconDetectPlayer;
  engine::vec2 chasingOffset{1.2f, 1.0f};
  engine::Ref<EnemyRangeAttack> rangeAttack;
  engine::Ref<EnemyMeleeAttack> meleeAttack;
  engine::Ref<IEnemyBomberAttack> bomberAttack;
  engine::Ref<IEnemyThrowAttack> throwAttack;
  engine::Ref<IEnemyCallMinion> callMinion;
  float rushIntoPlayerSpeed = 10.0f;
  engine::vec2 rushIntoPlayerDirection{0.0f};
  engine::LayerMask waterLayer;
  float waterLimitUp = 0.0f;
  float sockingTime = 0.5f;
  bool canBeFallDown = false;
  engine::Ref<engine::SceneObject> dieFX;
  engine::Ref<engine::SceneObject> hitFX;
  engine::Ref<engine::SceneObject> bloodPuddleFX;
  std::vector<engine::Ref<engine::SceneObject>> explosionFX;
  engine::vec2 randomHitPoint{0.2f, 0.2f};
  engine::vec2 randomBloodPuddlePoint{0.5f, 0.25f};
  float waitingTurn = 0.5f;
  float patrolLimitLeft = 2.0f;
  float patrolLimitRight = 3.0f;
  bool isWaiting = false;
  float waitingTime = 0.0f;
  float _patrolLimitLeft = 0.0f;
  float _patrolLimitRight = 0.0f;
  float parachuteSpeedPercent = 0.2f;
  engine::Ref<engine::SceneObject> parachuteObj;
  ENEMYSTATE enemyState = ENEMYSTATE::SPAWNING;
  ENEMYEFFECT enemyEffect = ENEMYEFFECT::NONE;
  engine::vec2 healthBarOffset{0.0f, 1.5f};
  bool canBeFreeze = true;
  float timeFreeze = 5.0f;
  engine::Ref<engine::SceneObject> dieFrozenFX;
  bool canBeBurn = true;
  float timeBurn = 2.0f;
  float damageBurningPerFrame = 0.0f;
  bool canBeShock = true;
  float timeShocking = 2.0f;
  float damageShockingPerFrame = 0.0f;
  std::vector<Clip> soundDetectPlayer;
  std::vector<Clip> soundHit;
  std::vector<Clip> soundDie;
  std::vector<Clip> soundDieBlow;
  std::vector<Clip> soundSpawn;
  Clip soundRushToPlayerAttack;
  int currentHealth = 0;
  engine::vec2 hitPos{0.0f};
  engine::vec2 knockBackForce{0.0f};
  engine::Ref<HealthBarEnemyNew> healthBar;
  engine::Ref<ShakingHelper> shakingHelper;
  float moveSpeed = 0.0f;
  engine::Ref<Controller2D> controller;
  engine::vec3 velocity{0.0f};
  float velocityXSmoothing = 0.0f;

  static void DeclareFields(engine::Fields<Enemy>& f);
  static void DeclareMethods(engine::Methods<Enemy>& m);

  // ---- properties ----
  bool isPlayerDetected() const { return isPlayerDetected_; }
  bool isPlaying() const { return isPlaying_; }
  void SetisPlaying(bool v) { isPlaying_ = v; }
  bool isDead() const { return isDead_; }
  bool allowLookAtPlayer() const { return allowLookAtPlayer_; }
  // Health after the tuning multiplier: what a full bar stands for.
  int MaxHealth() const { return maxHealth_; }

  // ---- engine callbacks, passed on to the hooks below ----
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  // ---- virtual operations ----
  virtual void Enable();
  virtual void Start();
  virtual void Update();
  virtual void DetectPlayer(float delayChase);
  virtual void DismissDetectPlayer();
  virtual void Parachute(bool openParachute) { (void)openParachute; }
  virtual void FixedUpdate() {}
  virtual void Hit();
  virtual void KnockBack(engine::vec2 force) { (void)force; }
  virtual void Die();
  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;
  virtual void TakeDamage(float damage, engine::vec2 force, engine::SceneObject* instigator,
                          engine::vec2 hitPosition, BulletFeature bulletType);
  virtual void EatingPlayer();
  void IGameOver() override;
  void IOnRespawn() override;
  void Freeze(engine::SceneObject* instigator) override;
  void Burning(float damage, engine::SceneObject* instigator) override;
  void Shoking(float damage, engine::SceneObject* instigator) override;

  // ---- operations ----
  // Facing is the sign of the right axis, so a shake's small tilt never turns the enemy round.
  bool isFacingRight() const;
  // Turns the enemy about the vertical axis to face the other way.
  void TurnAround();
  void SetEnemyState(ENEMYSTATE state);
  void SetEnemyEffect(ENEMYEFFECT effect) { enemyEffect = effect; }
  void FinishSpawning();
  void LookAtPlayer() { allowLookAtPlayer_ = true; }
  void AnimSetTrigger(const std::string& name);
  void AnimSetFloat(const std::string& name, float value);
  void AnimSetBool(const std::string& name, bool value);
  void CheckDamagePerFrame(float damage);
  void UnFreeze();
  void BurnOut();
  void UnShock();

  // Health from the base health and the tuning multiplier: a multiplier that is not a finite
  // number counts as 1, and the result is at least 1 and never wraps.
  static int32_t ScaledHealth(int32_t baseHealth, float multiplier);
  // The multiplier of the tuning document in use (1 without one).
  static float HealthMultiplier();
  // Health left after `damage` (truncated toward zero), without wrapping.
  static int32_t HealthAfter(int32_t current, double damage);
  // The health bar's fill: health left over full health, within [0, 1].
  float HealthFraction() const;

 protected:
  // The hero as a scene object, or null.
  static engine::SceneObject* Hero();
  void ShowWarningIcon(bool show);
  void UpdateHealthBar();
  // Everything that ends the current freeze switches the animation back on.
  void EndFreeze();
  void DropBurnOrFreeze();
  void SetAnimatorEnabled(bool on);

  bool isPlayerDetected_ = false;
  bool isPlaying_ = false;
  bool isDead_ = false;
  bool allowLookAtPlayer_ = false;
  int maxHealth_ = 1;

 private:
  engine::Routine ChaseRoutine(float delayChase);
  engine::Routine FreezeTimer(float wait);
  engine::Routine BurnTimer(float wait);
  engine::Routine ShockTimer(float wait);
  void CreateHealthBar();
  void FindWaterZone();
  void PlaceExplosionDeath();
};

}  // namespace game
