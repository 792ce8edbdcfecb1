#pragma once
// The first boss: a walking ogre on the collision controller. Between special attacks it walks to
// the hero, faces him and punches when he stands in its fist zone; its rotation (Boss1AttackOrder)
// starts the special attacks one at a time and watches their busy flags. Hits blink it white; the
// level boss's health shows on the screen-wide bar and its death ends the level with a row of
// explosions under a white flash. As a strong ordinary enemy it carries a floating bar instead
// and drops its item when it dies.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ICanTakeDamage.h"
#include "core/IListener.h"
#include "core/SoundManager.h"
#include "enemies/BossEnums.h"
#include "enemies/BossManager.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {
class AfterimageTrail;
class Animator;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Boss1AttackOrder;
class CheckTargetHelper;
class Controller2D;
class FallingProjectileBullet;
class HealthBarEnemyNew;
class Player;
class TornadoBullet;

class BOSS_1 : public BossManager, public ICanTakeDamage, public IListener {
 public:
  // Camera shake of the tornado's release.
  static constexpr float kQuakeTime = 0.4f, kQuakeSpeed = 40.0f, kQuakeSize = 1.0f;

  // ---- general and punch ----
  BOSSTYPE bossType = BOSSTYPE::BOSS;
  std::shared_ptr<engine::Sprite> bossIcon;
  DEAD_BEHAIVIOR deadBehavior = DEAD_BEHAIVIOR::FinishLevel;
  float speed = 1.0f;
  int health = 500;
  int currentHealth = 0;
  engine::vec2 healthBarOffset{0.0f, 1.5f};
  engine::Ref<HealthBarEnemyNew> healthBar;
  float gravity = 35.0f;
  float _eqTime = 0.3f, _eqSpeed = 60.0f, _eqSize = 1.5f;
  engine::Ref<engine::SceneObject> centerPoint;
  engine::Ref<engine::SceneObject> deadFX;
  Clip showupSound, attackSound, deadSound, hurtSound;
  bool isDead = false;
  engine::vec3 velocity{0.0f};
  float velocityXSmoothing = 0.0f;
  engine::Ref<Boss1AttackOrder> boss1AttackOrder;
  engine::Ref<Controller2D> controller;
  engine::Ref<engine::Animator> anim;
  bool moving = false;
  float mulSpeed = 1.0f;
  engine::Ref<CheckTargetHelper> checkTargetHelper;
  bool isPlaying = false;
  bool isPlayerInRange = false;
  engine::vec2 _direction{1.0f, 0.0f};
  engine::Ref<engine::SceneObject> dieExplosionFX;
  engine::vec2 dieExplosionSize{2.0f, 3.0f};
  Clip dieExplosionSound;
  float blinking = 1.5f;
  bool isBlinking = false;
  std::shared_ptr<engine::Material> whiteMaterial;
  std::shared_ptr<engine::Material> objMat;
  PUNCHTYPE punchType = PUNCHTYPE::Auto;
  float MA_rate = 2.0f;
  float meleeDamageZone = 0.5f;
  int givePlayerDamage = 30;
  engine::Ref<engine::SceneObject> MeleePoint;
  std::string animMeleeAttackTrigger = "meleeAttack";
  bool isMeleeAttacking = false;
  float ME_LastAttack = 0.0f;

  // ---- teleport ----
  Clip disappearSound;
  engine::Ref<engine::SceneObject> disappearPointGroup;
  std::vector<engine::vec3> disappearPoints;
  engine::Ref<engine::SpriteRenderer> characterImage;
  bool disapearing = false;

  // ---- stone throw ----
  bool useTrack = false;
  float ts_timeToLive = 6.0f;
  engine::Ref<engine::SceneObject> Stone;
  engine::Ref<engine::SceneObject> attackPoint;
  int speadBullet = 5;
  Clip throwSound;

  // ---- speed rush ----
  Clip speedAttackSound;
  float speedAttackTime = 3.0f;
  float Speed = 5.0f;
  bool speedAttackUseGhostFX = true;
  engine::Ref<engine::AfterimageTrail> ghostSprite;
  bool isAttackSpeed = false;

  // ---- ground flames ----
  bool useWaveAnimation = true;
  engine::Ref<engine::SceneObject> SuperAttackBullet;
  float delayPerAttack = 1.5f;
  int attackTimes = 5;
  Clip superAttackSound;
  int superAttackCurrentBulletNumber = 0;
  bool isSuperAttacking = false;

  // ---- falling bullets ----
  int numberBulletFA = 4;
  float delayFA = 1.0f;
  float speedFA = 30.0f;
  float spaceFA = 2.0f;
  float distancePlayerHeadFA = 5.0f;
  Clip soundBPrepareFA, soundAttackFA;
  bool isFallingObjectAttack = false;
  engine::Ref<engine::SceneObject> fallingAttackBullet;  // carries FallingProjectileBullet
  engine::LayerMask layerGround;

  // ---- flying attacks ----
  engine::Ref<engine::SceneObject> flyPointGroup;
  std::vector<engine::vec3> flyPoints;
  float fly_speed = 3.0f;
  float waitingBeforeAttack = 1.0f;
  float flyAttackSpeed = 5.0f;
  int flyingAttackDamage = 30;
  engine::Ref<engine::SceneObject> FlyingAttackBeginFX, FlyingAttackEndFX;
  Clip soundFlyingAttackPrepare, soundFlyingAttackExplosion, airAttackSound;
  bool isFlyingAttackPrepare = false;
  engine::Ref<engine::SceneObject> spreadBullet;
  Clip spreadBulletAttackSound;
  engine::vec2 targetFlyingAttack{0.0f};
  bool isFlyingAttack = false;

  // ---- tornado ----
  std::string TA_Trigger = "tornadoAttack";
  bool TA_twoDirection = true;
  int TA_damagePerBullet = 50;
  float TA_bulletSpeed = 5.0f;
  engine::Ref<engine::SceneObject> TA_Tornado;  // carries TornadoBullet
  Clip TA_sound;
  int TA_numberOfTornado = 1;
  float TA_timneDelayTornado = 1.0f;
  bool TA_earthQuakeFX = true;
  bool isTornadoAttacking = false;
  bool TA_allowSpawn = false;

  // ---- boomerang ----
  engine::Ref<engine::SceneObject> BA_bullet;
  engine::Ref<engine::SceneObject> BA_startPoint;
  float BA_distance = 8.0f;
  float BA_bulletSpeed = 3.0f;  // radians a second of the swing's phase: a throw takes pi / this
  Clip BA_soundBegin, BA_soundEnd;
  engine::Ref<engine::SceneObject> _BA_bullet;
  bool isBoomerangeAttacking = false;
  bool allowThrowObject = false;

  static void DeclareFields(engine::Fields<BOSS_1>& f);
  static void DeclareMethods(engine::Methods<BOSS_1>& m);

  // ---- engine callbacks ----
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnLateFrame() override;

  void Start();
  void Play() override;
  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;
  void IGameOver() override;

  // ---- movement ----
  void SetMoving(bool move) { moving = move; }
  bool isFacingRight() const;
  void Flip();
  void LookAtPlayer();
  engine::Routine IdleDelay(float min, float max);

  // ---- punch ----
  void MeleeAttack();
  void FinishMeleeAttack() { isMeleeAttacking = false; }
  void AnimMeleeAttack();
  void DisableBoss();

  // ---- special attacks: each starts its routine and returns at once ----
  void DisappearShowAction();
  void ThrowStoneCoAction();
  void SpeedAttackCoAction();
  void SuperAttackCoAction();
  void FallingObjectAttackCoAction();
  void FlyingAttackCoAction(bool throwStone, bool throwSpreadBullet);
  void TORNADOAttackCoAction();
  void BoomerangAttackCoAction();
  // Animation events that release what the attacks throw.
  void AnimThrowAttack();
  void AnimSpreadAttack();
  void AnimTornatoAttack();
  void AnimBoomerang() { allowThrowObject = true; }

  // ---- what the attacks and the bar work out ----
  // Health the boss starts with: at least 1 whatever the multiplier.
  static int32_t StartHealth(int32_t baseHealth, float multiplier);
  // Where stone i of n is released (above the throwing point when stacked) and the height offset
  // from the hero it aims at.
  static engine::vec3 StoneStart(engine::vec3 attackPoint, int i, bool stacked);
  static int StoneAim(int i, int count);
  // The falling row's height above the hero: the designer's height, or just under a lower
  // ceiling `ceilingDistance` above the hero (negative: none found).
  static float FallingRowHeight(float distancePlayerHead, float ceilingDistance);
  // The boomerang's share of the way out at swing phase `phase` (radians).
  static float BoomerangReach(float phase);
  // Whether any attack is under way (its busy flag set).
  bool AnyAttackBusy() const;
  // Full health after the multiplier: the bar's full mark.
  int MaxHealth() const { return maxHealth_; }
  bool started() const { return started_; }

 private:
  Player* Hero() const;
  engine::vec3 HeroCenter() const;
  void Die();
  void ClearBusyFlags();
  void Explode();
  engine::SceneObject* HeroInFist() const;
  engine::Routine ShowUp();
  engine::Routine Blink();
  engine::Routine FinishingDeath();
  engine::Routine DisappearCo();
  engine::Routine ThrowStoneCo();
  engine::Routine SpeedAttackCo();
  engine::Routine SuperAttackCo();
  engine::Routine FallingObjectAttackCo();
  engine::Routine FlyingAttackCo(bool throwStone, bool throwSpreadBullet);
  engine::Routine DiveCo();
  engine::Routine TornadoAttackCo();
  engine::Routine BoomerangAttackCo();
  void SetGhost(bool on);
  void BuildPoints(engine::Ref<engine::SceneObject>& group, std::vector<engine::vec3>& out);

  bool started_ = false;
  int32_t maxHealth_ = 1;
};

}  // namespace game
