/*
 * Runs a simple walking enemy that turns at walls and ledges, can shoot along its facing direction
 * and speeds up with the hero near. Update picks the direction and fires; LateUpdate then turns
 * that direction into velocity and moves the body through the controller. A hit passes from
 * TakeDamage through HitEvent to the PushBack routine, which suspends walking and, once the throw
 * ends, either resumes it or calls Dead. The two flags isPlaying and isDead tell LateUpdate which
 * kind of motion applies.
 */
#include "enemies/EnemyAI.h"

#include <cmath>

#include "core/GameManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyPooling.h"
#include "enemies/Grenade.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "player/Controller2D.h"
#include "player/Player.h"
#include "player/Projectile.h"

namespace game {

using engine::vec2;
using engine::vec3;

namespace {

// False for every state when there is no game manager, so without one Update never sees a finish
// and LateUpdate moves nothing.
bool LevelIn(GameState s) {
  GameManager* gm = GameManager::Instance.get();
  return gm && gm->State == s;
}

// A level block (a crate, a falling stone) always kills; blocks live with the level objects, so
// they are known here by their registered name.
bool IsBlock(const engine::SceneObject& o) {
  for (const engine::Component* c : o.GetAll<engine::Component>())
    if (engine::Types::Of(*c).name == "Block") return true;
  return false;
}

}  // namespace

void EnemyAI::DeclareFields(engine::Fields<EnemyAI>& f) {
  f("dieBehavior", &EnemyAI::dieBehavior);
  f("gravity", &EnemyAI::gravity);
  f("pushEnemyBack", &EnemyAI::pushEnemyBack);
  f("moveSpeed", &EnemyAI::moveSpeed);
  f("ignoreCheckGroundAhead", &EnemyAI::ignoreCheckGroundAhead);
  f("DestroyEffect", &EnemyAI::DestroyEffect);
  f("moveFastWhenDetectPlayer", &EnemyAI::moveFastWhenDetectPlayer);
  f("movingDetectPlayerDistance", &EnemyAI::movingDetectPlayerDistance);
  f("moveFastMultiple", &EnemyAI::moveFastMultiple);
  f("healthType", &EnemyAI::healthType);
  f("maxHitToKill", &EnemyAI::maxHitToKill);
  f("health", &EnemyAI::health);
  f("pointToGivePlayer", &EnemyAI::pointToGivePlayer);
  f("HurtEffect", &EnemyAI::HurtEffect);
  f("hurtSound", &EnemyAI::hurtSound);
  f("hurtSoundVolume", &EnemyAI::hurtSoundVolume);
  f("deadSound", &EnemyAI::deadSound);
  f("deadSoundVolume", &EnemyAI::deadSoundVolume);
  f("isUseProjectile", &EnemyAI::isUseProjectile);
  f("shootableLayer", &EnemyAI::shootableLayer);
  f("PointSpawn", &EnemyAI::PointSpawn);
  f("projectile", &EnemyAI::projectile);
  f("fireSound", &EnemyAI::fireSound);
  f("fireRate", &EnemyAI::fireRate);
  f("detectDistance", &EnemyAI::detectDistance);
}

void EnemyAI::DeclareMethods(engine::Methods<EnemyAI>& m) {
  m("DestroyObject", &EnemyAI::DestroyObject);
}

// The fire timer starts at a full fireRate, so the first shot has to wait one whole interval.
void EnemyAI::Start() {
  controller = Get<Controller2D>();
  _direction = vec2(-1.0f, 0.0f);
  _startPosition = vec2(transform().position());
  _startScale = vec2(transform().localScale());
  _fireIn = fireRate;
  // The cast drops the fraction before scaling, so a health of 10.7 is scaled from 10.
  // ScaledHealth returns at least 1, which is why a health of zero or less needs the override that
  // follows.
  currentHealth =
      static_cast<float>(Enemy::ScaledHealth(static_cast<int32_t>(health), Enemy::HealthMultiplier()));
  if (health <= 0.0f) currentHealth = 0.0f;  // no health set: the first hit kills
  currentHitLeft = maxHitToKill;
  originalPos = _startPosition;
  isPlaying = true;
  isSocking = false;
}

// Direction and mirrored scale change together and must stay paired. Clearing velocity.x makes the
// enemy gather speed from rest after the turn instead of sliding on the old way.
void EnemyAI::Flip() {
  _direction = -_direction;
  velocity.x = 0.0f;
  vec3 s = transform().localScale();
  s.x = -s.x;
  transform().SetLocalScale(s);
}

void EnemyAI::SetHandlePhysic(bool on) {
  if (Controller2D* c = controller.get()) c->HandlePhysic = on;
}

void EnemyAI::Update() {
  if (LevelIn(GameState::Finish)) {
    SetEnabled(false);
    return;
  }
  if (!isPlaying || isSocking) return;
  _fireIn -= engine::Time::deltaTime();
  if (Controller2D* c = controller.get()) {
    const bool right = isMovingRight();
    // Only contact on the side it is heading for counts. After a flip the same wall lies behind,
    // so it does not turn the enemy straight back.
    const bool wall = (right && c->collisions.right) || (!right && c->collisions.left);
    // Ground ahead is checked only while standing; in the air there is none, and the enemy would
    // keep flipping.
    const bool edge = !ignoreCheckGroundAhead && c->collisions.below && !c->isGrounedAhead(right);
    if (wall || edge) Flip();
  }
  if (isUseProjectile) {
    const engine::SceneObject& from = PointSpawn ? *PointSpawn : object();
    const engine::RaycastHit hit = engine::Physics::Raycast(vec2(from.transform().position()), _direction,
                                                            detectDistance, shootableLayer);
    // The object hit must itself carry the Player. The timer runs on below zero while nobody is in
    // sight, so a hero who appears late is shot at without further delay.
    if (hit && hit.collider && hit.collider->object().Get<Player>()) FireProjectile();
  }
}

void EnemyAI::FireProjectile() {
  if (_fireIn > 0.0f) return;
  // Restarted before the template check, so an attempt without a template also uses up the
  // interval.
  _fireIn = fireRate;
  const engine::SceneObject* templ = projectile.get();
  if (!templ) {
    ReportMissingOnce(object().name() + " shoots without a projectile template");
    return;
  }
  const engine::SceneObject& from = PointSpawn ? *PointSpawn : object();
  engine::SceneObject& shot =
      engine::Clone(*templ, from.transform().position(), engine::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (Projectile* p = shot.Get<Projectile>())
    p->Initialize(&object(), _direction, vec2(0.0f), false, false, -1, -1.0f);
  SoundManager::PlaySfx(fireSound);
}

// A lethal hit sets isDead before the throw begins, so during that throw a FALLOUT enemy moves
// under the falling branch, while the other death behaviours stay where they are.
void EnemyAI::LateUpdate() {
  if (!LevelIn(GameState::Playing)) return;
  const float dt = engine::Time::deltaTime();
  Controller2D* c = controller.get();
  if (isPlaying) {
    float target = isSocking ? 0.0f : _direction.x * moveSpeed;
    if (!isSocking && moveFastWhenDetectPlayer) {
      GameManager* gm = GameManager::Instance.get();
      const vec3 p = transform().position();
      // The line reaches equally far to both sides, half a unit above the position, so a hero
      // behind counts too. The enemy gains speed without turning: direction -1, moveSpeed 3 and a
      // multiplier of 2 give a target of -6.
      if (gm &&
          engine::Physics::Linecast(vec2(p.x - movingDetectPlayerDistance, p.y + 0.5f),
                                    vec2(p.x + movingDetectPlayerDistance, p.y + 0.5f), gm->playerLayer))
        target *= moveFastMultiple;
    }
    const bool grounded = c && c->collisions.below;
    // The longer smoothing time in the air makes speed changes there more sluggish than on the
    // ground.
    velocity.x = engine::math::SmoothDamp(velocity.x, target, velocityXSmoothing, grounded ? 0.1f : 0.2f, dt);
    Walk(dt);
  } else if (isDead && dieBehavior == DIEBEHAVIOR::FALLOUT) {
    velocity.y -= 35.0f * dt;
    if (c) c->Move(velocity * dt, vec2(0.0f), false);
  } else if (!isDead) {
    // Thrown back by a hit: the push carries it until the throw is over.
    Walk(dt);
  }
}

void EnemyAI::Walk(float dt) {
  Controller2D* c = controller.get();
  velocity.y -= gravity * dt;
  if (!c) return;
  c->Move(velocity * dt, vec2(0.0f), false);
  // Without this reset gravity would pile up while standing, and the enemy would drop at great
  // speed on stepping off a ledge.
  if (c->collisions.above || c->collisions.below) velocity.y = 0.0f;
}

// Decides only whether the hit is lethal; the death itself waits for the end of the throw. Hits on
// an enemy already marked dead are ignored, so they cannot restart the throw and put off its
// death.
void EnemyAI::TakeDamage(int32_t damage, vec2 force, engine::SceneObject* instigator, vec3 /*hitPoint*/) {
  if (healthType == HealthType::Immortal || isDead) return;
  // Effects go where the attacker is, or on the enemy itself when the attacker is already gone.
  const vec3 at =
      instigator && !instigator->IsDestroyed() ? instigator->transform().position() : transform().position();
  if (instigator && instigator->Get<Grenade>()) {
    PlacePooled(HurtEffect, at);
    isDead = true;  // a grenade always kills
  } else {
    pushForce = force;
    PlacePooled(HurtEffect, at);
    if (healthType == HealthType::HitToKill) {
      // The damage amount plays no part here: with maxHitToKill at 3, the third hit kills however
      // weak it is.
      currentHitLeft -= 1;
      if (currentHitLeft <= 0) isDead = true;
    } else {
      currentHealth -= static_cast<float>(damage);
      if (currentHealth <= 0.0f) isDead = true;
    }
    if (instigator && IsBlock(*instigator)) isDead = true;
  }
  HitEvent();
}

void EnemyAI::HitEvent() {
  SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
  PlacePooled(HurtEffect, transform().position());
  // Ends an earlier throw first; otherwise its timer would run out during the new one, stop the
  // motion and set the enemy walking too soon.
  StopAllRoutines();
  StartRoutine(PushBack(kPushBackTime));
}

engine::Routine EnemyAI::PushBack(float delay) {
  isPlaying = false;
  GameManager* gm = GameManager::Instance.get();
  const Player* hero = gm ? gm->PlayerAs<Player>() : nullptr;
  const float side = hero && !hero->isFacingRight ? -1.0f : 1.0f;  // thrown the way the hero faces
  // Only the horizontal part is mirrored: a force of (3, 2) with the hero facing left becomes (-3,
  // 2). With no hero the push goes right.
  velocity = vec3(side * pushForce.x, pushForce.y, 0.0f);
  co_await engine::WaitSeconds(delay);
  velocity = vec3(0.0f);
  if (isDead)
    Dead();
  else
    isPlaying = true;
}

void EnemyAI::Dead() {
  // One death, however many ways it is asked for.
  if (deathDone_) return;
  deathDone_ = true;
  isDead = true;
  isPlaying = false;
  StopAllRoutines();
  SoundManager::PlaySfx(deadSound, deadSoundVolume);
  engine::SendNamed(object(), "SpawnItem");
  for (engine::BoxCollider* b : object().GetAll<engine::BoxCollider>()) b->SetEnabled(false);
  for (engine::CircleCollider* b : object().GetAll<engine::CircleCollider>()) b->SetEnabled(false);
  switch (dieBehavior) {
    case DIEBEHAVIOR::NORMAL:
      engine::Destroy(object(), kRemoveDelay);
      break;
    case DIEBEHAVIOR::BLOWUP:
      PlacePooled(DestroyEffect, transform().position());
      engine::Destroy(object());
      break;
    case DIEBEHAVIOR::FALLOUT:
      SetHandlePhysic(false);
      // A small hop before the fall: at 8 up against 35 of gravity it peaks after about 0.23
      // seconds, some 0.9 units higher.
      velocity = vec3(0.0f, 8.0f, 0.0f);
      engine::Destroy(object(), kRemoveDelay);
      break;
  }
}

// Registered by name in DeclareMethods. It removes the object directly, without the sound, the
// SpawnItem message or the dieBehavior handling in Dead.
void EnemyAI::DestroyObject() {
  engine::Destroy(object());
}

}  // namespace game
