#pragma once
// The configurable enemy of the levels: it walks a patrol range (or swims in its water zone, or
// flies), turns at the ends, at walls and at ledges, notices the hero with its probe, turns to
// face and follow him, attacks with the attack component it carries, is stunned briefly by hits,
// may come down by parachute, and dies with its death animation before it is removed.
#include "enemies/Enemy.h"

namespace game {

class Player;

class SmartEnemyGrounded : public Enemy {
 public:
  // Seconds after a summoning starts by which attacks resume even if its animation never called
  // the minions.
  static constexpr float kSummonFallback = 4.0f;

  engine::vec2 _direction{1.0f, 0.0f};
  engine::vec2 _startPosition{0.0f};
  engine::vec2 _startScale{1.0f};
  bool isParachute = false;
  bool allowCheckAttack = true;

  static void DeclareMethods(engine::Methods<SmartEnemyGrounded>& m);

  bool isSocking() const { return isSocking_; }

  void OnLateFrame() override;

  void Start() override;
  void Update() override;
  virtual void LateUpdate();
  void DetectPlayer(float delayChase) override;
  void DismissDetectPlayer() override;
  void Parachute(bool openParachute) override;
  void Hit() override;
  void KnockBack(engine::vec2 force) override;
  void Die() override;

  void Flip();
  void CheckAttack();
  void CallMinion();
  void AllowCheckAttack() { allowCheckAttack = true; }
  void HandleAnimation();
  void SetForce(float x, float y) { velocity = engine::vec3(x, y, 0.0f); }
  engine::Routine PushBack(float delay);
  engine::Routine DisableEnemy(float delay);

  // ---- animation events ----
  void AnimShoot();
  void AnimMeleeAttackStart();
  void AnimMeleeAttackEnd();
  void AnimThrow();
  void AnimCallMinion();

 private:
  Player* PlayingHero();
  // Walking into a wall, or (unless it may fall) standing at a ledge.
  bool WallOrLedgeAhead();
  void FaceHero(float heroX);
  bool isSocking_ = false;
  engine::Ref<Player> hero_;
  const engine::Animator* animFor_ = nullptr;  // the animator the flags below were read from
  bool animHasRunning_ = false;
  bool animHasParachute_ = false;
  float lastSpeed_ = -1.0f;
  bool lastRunning_ = false;
  bool lastParachute_ = false;
};

}  // namespace game
