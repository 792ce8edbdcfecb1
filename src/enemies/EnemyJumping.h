#pragma once
// A frog: it hops along, one jump every waitMin..waitMax seconds after it lands, turning back when
// a jump would start against a wall. Its jump animation calls AnimJump at the take-off frame. It
// looks the way it jumps. Dead, it no longer touches anything and is removed a moment later.
#include "enemies/Enemy.h"

namespace game {

class EnemyJumping : public Enemy {
 public:
  // Seconds a dead frog lies before it is removed.
  static constexpr float kRemoveDelay = 1.0f;

  engine::vec2 jumpForce{6.0f, 8.0f};
  bool moveRightFirst = true;
  Clip jumpSound;
  engine::vec2 direction{1.0f, 0.0f};
  float waitMin = 1.0f;
  float waitMax = 2.0f;

  static void DeclareFields(engine::Fields<EnemyJumping>& f);
  static void DeclareMethods(engine::Methods<EnemyJumping>& m);

  void OnLateFrame() override;

  void Start() override;
  void Die() override;
  void AnimJump();

 private:
  engine::Routine JumpRoutine();
  void FaceDirection();
  bool Grounded() const;
};

}  // namespace game
