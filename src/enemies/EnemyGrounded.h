/*
 * Declares the enemy's settings, its running state and the calls through which frames, animations
 * and damage reach it. Data fills in the settings, StartUp derives the working values from them,
 * and the frame methods and routines change those during play. The three private flags decide what
 * may run: isPlaying_ and isSocking_ come and go with swings and stuns, while isDead_ is final
 * once set.
 */
#pragma once
// The simple walker, or a standing turret when its speed is 0: it patrols between two limits,
// turns at walls and ledges, looks ahead with its probe and, with the hero in view, stands and
// attacks with its one weapon (a swing, a shot, a grenade, an artillery shot or more enemies).
// It has a health of its own and the floating health bar.
#include <vector>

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
class Animator;
class SceneObject;
}  // namespace engine

namespace game {

class CheckTargetHelper;
class Controller2D;
class HealthBarEnemyNew;
class SmartProjectileAttack;

// The numbers match the order of the names registered for data, so a new weapon goes at the end of
// both and needs a case in DoAttack.
enum class WeaponsType : int32_t {
  None = 0,
  Melee = 1,
  Fire = 2,
  Throw = 3,
  FireProjectileObj = 4,
  Spawn = 5
};

class EnemyGrounded : public engine::Component, public ICanTakeDamage, public IListener {
 public:
  float gravity = 35.0f;
  float moveSpeed = 3.0f;  // 0 makes a standing turret
  // Seconds it stands at a wall, ledge or limit before it turns; waitingTime counts up to this.
  float waitingTurn = 0.5f;
  bool isWaiting = false;
  float waitingTime = 0.0f;
  float sockingTime = 0.5f;
  engine::Ref<engine::SceneObject> BonusItem;
  engine::Ref<engine::SceneObject> HurtEffect;
  engine::Ref<engine::SceneObject> DestroyEffect;
  // When true it ignores ledges and walks off them.
  bool canBeFallDown = false;
  DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
  float health = 50.0f;
  float currentHealth = 0.0f;
  engine::vec2 healthBarOffset{0.0f, 1.5f};
  engine::Ref<HealthBarEnemyNew> healthBar;
  bool doPatrol = true;
  // Distances to either side of the starting place, both given as positive numbers; limitLeft and
  // limitRight hold the resulting world positions.
  float localLimitLeft = 3.0f;
  float localLimitRight = 3.0f;
  float limitLeft = 0.0f;
  float limitRight = 0.0f;
  WeaponsType attackType = WeaponsType::None;
  bool attackOnStart = false;
  engine::Ref<CheckTargetHelper> checkTargetHelper;
  float attackRate = 2.0f;
  // Seconds until the next attack is allowed; it counts down, and zero or less means ready.
  float attackRateCounter = 0.0f;
  bool isDetectingPlayer = false;
  engine::Ref<engine::SceneObject> meleePoint;
  float meleeAttackZone = 0.7f;
  // A delay in seconds between the start of the swing and its hit test, not a distance; the reach
  // is meleeAttackZone.
  float meleeAttackCheckPlayer = 0.1f;
  int meleeDamage = 20;
  engine::Ref<engine::SceneObject> rangePoint;
  engine::Ref<engine::SceneObject> rangeprojectile;
  int bulletDamage = 50;
  float bulletSpeed = 10.0f;
  // Degrees above the horizontal for a throw to the right; a throw to the left is mirrored.
  float angleThrow = 60.0f;
  float throwForce = 300.0f;
  engine::Ref<engine::SceneObject> throwPosition;
  engine::Ref<engine::SceneObject> _Grenade;
  engine::Ref<engine::SceneObject> spawnPoint;
  engine::Ref<engine::SceneObject> spawnObj;
  int maxSpawnActive = 3;
  // Holds spawned copies, and may hold dead ones until SpawnObject finds the list full.
  std::vector<engine::Ref<engine::SceneObject>> activeSpawnedObj;
  Clip soundRangAttack;
  Clip soundSpawnttack;
  Clip hurtSound;
  Clip deadSound;
  float hurtSoundVolume = 0.5f;
  float deadSoundVolume = 0.5f;
  engine::vec3 velocity{0.0f};
  // The x part is 1 or -1, as StartUp sets it from the facing and Flip negates it.
  engine::vec2 _direction{1.0f, 0.0f};
  engine::Ref<Controller2D> controller;
  engine::Ref<engine::Animator> animator;
  float velocityXSmoothing = 0.0f;
  engine::vec2 pushForce{0.0f};
  bool isStop = false;
  engine::Ref<SmartProjectileAttack> smartProjectileAttack;

  static void DeclareFields(engine::Fields<EnemyGrounded>& f);
  static void DeclareMethods(engine::Methods<EnemyGrounded>& m);

  bool isPlaying() const { return isPlaying_; }
  bool isSocking() const { return isSocking_; }
  bool isDead() const { return isDead_; }
  float MaxHealth() const { return maxHealth_; }

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnLateFrame() override;

  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;
  // Called by TakeDamage for a hit that leaves it alive. An override that skips this version also
  // loses the stun.
  virtual void HitEvent();
  virtual void Dead();
  void DestroyObject();
  void SetForce(float x, float y) { velocity = engine::vec3(x, y, 0.0f); }
  bool isFacingRight() const;
  void Flip();
  void DoAttack(engine::SceneObject* target);
  bool SpawnObject();
  void FireProjectile();
  void ThrowGrenade();
  // ---- animation events ----
  void AnimFire();
  void AnimSpawn();
  // ---- level moments ----
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;

 private:
  engine::Routine StartUp();
  engine::Routine MeleeAttack(float delay);
  engine::Routine Stun();
  void PlaceHurtEffect(engine::vec3 at);
  // False before StartUp, during a swing and after death; the frame steps then do nothing, except
  // for a corpse falling out.
  bool isPlaying_ = false;
  bool isSocking_ = false;
  bool isDead_ = false;
  // Full health after scaling, set in StartUp and used as the divisor for the health bar.
  float maxHealth_ = 1.0f;
};

}  // namespace game
