#pragma once
// The ice giant: a flying boss. It drifts between its retreat points, and once the fight has
// started it waits a random time, dives at the hero, and flies back to a retreat point after every
// dive or hit before it waits again. Touching it pushes the hero away (and hurts when it has
// contact damage). It keeps its own health and shows the floating enemy bar; dead, it drops to the
// floor and either finishes the level or goes 2 s later like a strong enemy.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ICanTakeDamage.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Collider;
class RigidBody;
class SceneObject;
class Sprite;
class SpriteRenderer;
struct Material;
}  // namespace engine

namespace game {

class HealthBarEnemyNew;
class Player;

class BOSS_3 : public engine::Component, public ICanTakeDamage {
 public:
  // Arrival distance of every flight.
  static constexpr float kArrived = 0.1f;
  // The dead giant's fall: the hop its last hit gives it, and its gravity.
  static constexpr float kDeathHop = 4.0f;
  static constexpr float kFallGravity = 35.0f;

  bool isBoss = false;
  engine::Ref<engine::Animator> anim;
  int health = 500;
  int currentHealth = 0;
  engine::vec2 healthBarOffset{0.0f, 1.5f};
  engine::Ref<HealthBarEnemyNew> healthBar;
  Clip attackSound;
  Clip deadSound;
  Clip hurtSound;
  engine::Ref<engine::SceneObject> deadFX;
  float speedFly = 3.0f;
  float speedAttack = 0.0f;
  float attackMin = 5.0f;
  float attackMax = 10.0f;
  std::vector<engine::Ref<engine::SceneObject>> PointBackUps;
  engine::Ref<engine::SceneObject> pointBackUp;
  engine::Ref<engine::SceneObject> currentPatrolPoint;
  engine::Ref<Player> player;
  bool attack = false;
  bool backup = false;
  float oldPos = 0.0f;
  float currentPos = 0.0f;
  bool isDead = false;
  engine::Ref<engine::RigidBody> rig;
  int DamageToPlayer = 0;
  float rateDamage = 0.2f;
  float nextDamage = 0.0f;
  float blinking = 1.5f;
  bool isBlinking = false;
  engine::Ref<engine::SpriteRenderer> characterImage;
  std::shared_ptr<engine::Material> whiteMaterial;
  std::shared_ptr<engine::Material> objMat;
  // The portrait on the screen-wide boss bar, when the level has one and this is its boss.
  std::shared_ptr<engine::Sprite> bossIcon;

  static void DeclareFields(engine::Fields<BOSS_3>& f);
  static void DeclareMethods(engine::Methods<BOSS_3>& m);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerStay(engine::Collider& other) override;

  // Starts the dive timer; later calls change nothing.
  void Play();
  void BackUp();
  void DisableBoss();
  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;

  // The push a touch gives a hero at `heroPos` moving at `heroVelocity`: away from the giant by
  // at least 10 (at most 15), and against the hero's vertical motion by 5 to 15.
  static engine::vec2 ContactPush(engine::vec2 bossPos, engine::vec2 heroPos, engine::vec2 heroVelocity);

  bool isPlaying() const { return playing_; }
  bool isWaitingToDive() const { return static_cast<bool>(diveTimer_); }
  bool isFalling() const { return falling_; }
  float HealthFraction() const;

 private:
  engine::Routine DiveTimerCo();
  void StartDiveTimer();
  void ShowBossBar();
  engine::SceneObject* RandomPoint() const;
  void Fly(engine::vec3 target, float speed);
  void FallStep();
  bool started_ = false;
  bool playing_ = false;
  bool falling_ = false;
  float fallSpeed_ = 0.0f;
  float feetBelow_ = 0.0f;  // from the pivot down to the bottom of the body
  engine::RoutineHandle diveTimer_;
};

}  // namespace game
