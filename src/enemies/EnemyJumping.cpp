/*
 * Moves a hopping enemy through a loop between its animation, its velocity and the controller's
 * collision flags. JumpRoutine only triggers the jump animation; AnimJump then sets the velocity,
 * and OnLateFrame applies gravity and moves the controller. The flags from that move tell
 * JumpRoutine when the enemy has left the ground and landed, and tell AnimJump whether to turn
 * back.
 */
#include "enemies/EnemyJumping.h"

#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "player/Controller2D.h"

namespace game {

using engine::vec2;
using engine::vec3;

void EnemyJumping::DeclareFields(engine::Fields<EnemyJumping>& f) {
  f("jumpForce", &EnemyJumping::jumpForce);
  f("moveRightFirst", &EnemyJumping::moveRightFirst);
  f("jumpSound", &EnemyJumping::jumpSound);
  f("waitMin", &EnemyJumping::waitMin);
  f("waitMax", &EnemyJumping::waitMax);
}

void EnemyJumping::DeclareMethods(engine::Methods<EnemyJumping>& m) {
  m("AnimJump", &EnemyJumping::AnimJump);
}

void EnemyJumping::Start() {
  Enemy::Start();
  direction = vec2(moveRightFirst ? 1.0f : -1.0f, 0.0f);
  FaceDirection();
  StartRoutine(JumpRoutine());
}

// Without a controller this is false, so JumpRoutine keeps waiting for a landing and triggers no
// further jump.
bool EnemyJumping::Grounded() const {
  const Controller2D* c = controller.get();
  return c && c->collisions.below;
}

void EnemyJumping::FaceDirection() {
  // Turns only when the look and the direction disagree, so it can be called before every jump.
  if ((direction.x > 0.0f) != isFacingRight()) TurnAround();
}

engine::Routine EnemyJumping::JumpRoutine() {
  for (;;) {
    // The first wait below lasts until the enemy has left the ground. Without it the ground it
    // still stands on would count as the landing, and the next jump would be triggered too early.
    AnimSetTrigger("jump");
    while (Grounded()) co_await engine::NextFrame();
    while (!Grounded()) co_await engine::NextFrame();
    co_await engine::WaitSeconds(engine::Random::Range(waitMin, waitMax));
  }
}

void EnemyJumping::AnimJump() {
  if (isDead_) return;
  if (const Controller2D* c = controller.get(); c && (c->collisions.left || c->collisions.right))
    direction = -direction;
  FaceDirection();
  // With the default force of (6, 8), a jump to the left starts at (-6, 8).
  velocity = vec3(direction.x * jumpForce.x, jumpForce.y, 0.0f);
  SoundManager::PlaySfx(jumpSound);
}

void EnemyJumping::OnLateFrame() {
  const float dt = engine::Time::deltaTime();
  Controller2D* c = controller.get();
  if (!c) return;
  // gravity is a positive amount here, as it is subtracted.
  velocity.y -= gravity * dt;
  c->Move(velocity * dt, false);
  // Clearing x as well stops the enemy from sliding after it lands; after hitting a ceiling it
  // drops straight down.
  if (c->collisions.above || c->collisions.below) velocity = vec3(0.0f, 0.0f, velocity.z);
  AnimSetBool("isGrounded", c->collisions.below);
}

void EnemyJumping::Die() {
  if (isDead_) return;
  Enemy::Die();
  // Stops JumpRoutine, so no new jump trigger follows the die trigger.
  StopAllRoutines();
  // A dead frog can neither hurt nor be counted: it touches nothing and is gone shortly.
  for (engine::BoxCollider* b : object().GetAll<engine::BoxCollider>()) b->SetEnabled(false);
  for (engine::CircleCollider* b : object().GetAll<engine::CircleCollider>()) b->SetEnabled(false);
  AnimSetTrigger("die");
  engine::Destroy(object(), kRemoveDelay);
}

}  // namespace game
