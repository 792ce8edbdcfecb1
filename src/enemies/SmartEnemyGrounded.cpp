/*
 * Runs an enemy in two passes per frame: Update decides on facing, waiting and detection, and
 * LateUpdate turns those decisions into velocity, moves the body and starts attacks. The two share
 * isWaiting, enemyState, isPlayerDetected_ and velocity. CheckAttack mostly just picks an
 * animation and a state; the animation's events then call the Anim methods that release the shot,
 * blow, throw or minions. Hits start PushBack, which holds both passes still until its delay is
 * over, and Die shuts the enemy down.
 */
#include "enemies/SmartEnemyGrounded.h"

#include <cmath>

#include "core/GameManager.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyPooling.h"
#include "enemies/EnemyRangeAttack.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "player/Controller2D.h"
#include "player/Player.h"

namespace game {

using engine::vec2;
using engine::vec3;

namespace {

// False without a GameManager, so movement and attacks stand still until one exists.
bool LevelPlaying() {
  GameManager* gm = GameManager::Instance.get();
  return gm && gm->State == GameState::Playing;
}

}  // namespace

// CallLater and CancelCalls find AllowCheckAttack by this string, so a renamed entry must be
// changed in those calls too.
void SmartEnemyGrounded::DeclareMethods(engine::Methods<SmartEnemyGrounded>& m) {
  m("AllowCheckAttack", &SmartEnemyGrounded::AllowCheckAttack);
  m("AnimShoot", &SmartEnemyGrounded::AnimShoot);
  m("AnimMeleeAttackStart", &SmartEnemyGrounded::AnimMeleeAttackStart);
  m("AnimMeleeAttackEnd", &SmartEnemyGrounded::AnimMeleeAttackEnd);
  m("AnimThrow", &SmartEnemyGrounded::AnimThrow);
  m("AnimCallMinion", &SmartEnemyGrounded::AnimCallMinion);
}

// ---- start-up ----

void SmartEnemyGrounded::Start() {
  Enemy::Start();
  controller = Get<Controller2D>();
  // _direction and the facing must agree from here on, because Flip only reverses both and never
  // realigns them.
  _direction = vec2(isFacingRight() ? 1.0f : -1.0f, 0.0f);
  _startPosition = vec2(transform().position());
  _startScale = vec2(transform().localScale());
  isPlaying_ = true;
  isSocking_ = false;
  if (Controller2D* c = controller.get()) c->collisions.faceDir = 1;

  rangeAttack = Get<EnemyRangeAttack>();
  meleeAttack = Get<EnemyMeleeAttack>();
  throwAttack = Get<IEnemyThrowAttack>();
  bomberAttack = Get<IEnemyBomberAttack>();
  callMinion = Get<IEnemyCallMinion>();
  // The weapon object is shown only on enemies that really fight hand to hand, even if others
  // carry the component.
  if (EnemyMeleeAttack* melee = meleeAttack.get())
    if (engine::SceneObject* weapon = melee->MeleeObj.get())
      weapon->SetActive(attackType == ATTACKTYPE::MELEE);

  // An attack the enemy cannot make is said once, and the enemy goes on without it.
  const char* missing = nullptr;
  if (attackType == ATTACKTYPE::RANGE && !rangeAttack) missing = "EnemyRangeAttack";
  if (attackType == ATTACKTYPE::MELEE && !meleeAttack) missing = "EnemyMeleeAttack";
  if (attackType == ATTACKTYPE::THROW && !throwAttack) missing = "EnemyThrowAttack";
  if (attackType == ATTACKTYPE::BOMBER && !bomberAttack) missing = "EnemyBomberAttack";
  if (missing) ReportMissingOnce(object().name() + " attacks without its " + missing);
}

// ---- frames ----

Player* SmartEnemyGrounded::PlayingHero() {
  // The hero is looked up once and again only when it is gone (a character swap at the start).
  if (!hero_) {
    GameManager* gm = GameManager::Instance.get();
    hero_ = gm ? gm->PlayerAs<Player>() : nullptr;
  }
  return hero_.get();
}

bool SmartEnemyGrounded::WallOrLedgeAhead() {
  Controller2D* c = controller.get();
  if (!c) return false;
  // Only contact on the side of travel counts, so a wall just turned away from does not hold the
  // enemy.
  if ((_direction.x > 0.0f && c->collisions.right) || (_direction.x < 0.0f && c->collisions.left))
    return true;
  // The ledge test needs ground underfoot; in mid-air there is no ground ahead either, and the
  // enemy would stop as if at an edge.
  return !canBeFallDown && c->collisions.below && !c->isGrounedAhead(isFacingRight());
}

void SmartEnemyGrounded::FaceHero(float heroX) {
  const float x = transform().position().x;
  // Both comparisons are strict, so an enemy exactly above or below the hero keeps its facing
  // instead of flipping every frame.
  if ((isFacingRight() && x > heroX) || (!isFacingRight() && x < heroX)) Flip();
}

void SmartEnemyGrounded::Update() {
  Enemy::Update();
  HandleAnimation();
  Player* hero = PlayingHero();
  // Only the horizontal speed is cleared here; the vertical part is left to LateUpdate, which a
  // falling corpse depends on.
  if (!isPlaying_ || isSocking_ || !hero || !hero->isPlaying() || enemyEffect == ENEMYEFFECT::SHOKING) {
    velocity.x = 0.0f;
    return;
  }
  const vec2 heroPos(hero->transform().position());
  // Distance is tested before the probe, so a hero dropped here can be noticed again in the same
  // frame if the probe still sees him.
  if (isPlayerDetected_ && glm::distance(vec2(transform().position()), heroPos) > dismissPlayerDistance)
    DismissDetectPlayer();
  if (!isPlayerDetected_)
    if (CheckTargetHelper* probe = checkTarget.get())
      if (probe->CheckTarget(isFacingRight() ? 1 : -1)) DetectPlayer(delayAttackWhenDetectPlayer);

  if ((isPlayerDetected_ && enemyState == ENEMYSTATE::WALK) || allowLookAtPlayer_ || isParachute) {
    FaceHero(heroPos.x);
    // Recomputed each frame while following, so the enemy halts at an obstacle and sets off again
    // as soon as the way is clear. The return skips the patrol pause, which would turn it away
    // from the hero.
    isWaiting = WallOrLedgeAhead();
    return;
  }
  // The patrol pause: the enemy stands for waitingTurn seconds, then turns. With 0.5 seconds and
  // frames of 0.02 that is about 25 frames.
  if (isWaiting) {
    waitingTime += engine::Time::deltaTime();
    if (waitingTime >= waitingTurn && !isPlayerDetected_) {
      isWaiting = false;
      waitingTime = 0.0f;
      Flip();
    }
    return;
  }
  if (WallOrLedgeAhead()) {
    isWaiting = true;
    return;
  }
  if (!isPlayerDetected_) {
    const float x = transform().position().x;
    // Each limit counts only while facing it. After the turn the enemy may still stand beyond the
    // limit, and a test without facing would make it wait and flip there again and again.
    if ((!isFacingRight() && x <= _patrolLimitLeft) || (isFacingRight() && x > _patrolLimitRight))
      isWaiting = true;
  }
}

void SmartEnemyGrounded::OnLateFrame() {
  if (LevelPlaying()) LateUpdate();
}

void SmartEnemyGrounded::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  Controller2D* c = controller.get();
  if (!isPlaying_ || isSocking_ || enemyEffect == ENEMYEFFECT::SHOKING) {
    if (isDead_ && dieBehavior == DIEBEHAVIOR::FALLOUT) {
      // The corpse falls through the level at a fixed pull.
      velocity.y += -35.0f * dt;
      if (c) c->Move(velocity * dt, false);
    } else {
      // There is no Move on this path, so a stunned enemy hangs where it is, even in mid-air.
      velocity = vec3(0.0f);
    }
    return;
  }
  Player* hero = PlayingHero();
  if (!hero || !hero->isPlaying()) return;

  // Read before this frame's Move, so it tells whether the enemy stood on ground at the end of the
  // last one.
  const bool grounded = c && c->collisions.below;
  if (isWaiting) {
    velocity.x = 0.0f;
  } else {
    // Waiting stops at once, while walking speed is eased in, more slowly in the air (0.2) than on
    // the ground (0.1).
    velocity.x = engine::math::SmoothDamp(velocity.x, _direction.x * moveSpeed, velocityXSmoothing,
                                          grounded ? 0.1f : 0.2f, dt);
  }
  velocity.y -= gravity * dt;
  // Scaling after gravity on every frame makes the fall settle at a steady speed. With gravity 35,
  // frames of 0.02 and a factor of 0.5, a speed of -0.7 becomes (-0.7 - 0.7) * 0.5 = -0.7 again.
  if (isParachute) velocity *= parachuteSpeedPercent;
  const bool blocked =
      c && isPlayerDetected_ &&
      ((_direction.x > 0.0f && c->collisions.right) || (_direction.x < 0.0f && c->collisions.left));
  if (enemyState != ENEMYSTATE::WALK || enemyEffect == ENEMYEFFECT::FREEZE || blocked) velocity.x = 0.0f;

  // Swimmers and flyers that have noticed the hero replace the velocity worked out above, gravity
  // included.
  if (isPlayerDetected_ && (enemyType == ENEMYTYPE::INWATER || enemyType == ENEMYTYPE::FLY)) {
    if (enemyState == ENEMYSTATE::WALK) {
      const vec2 own(transform().position());
      // The mark lies on the enemy's own side of the hero. Facing right with offset (3, 1) and the
      // hero at (10, 2), it is (7, 3).
      const vec2 target = vec2(hero->transform().position()) +
                          vec2(std::abs(chasingOffset.x) * (isFacingRight() ? -1.0f : 1.0f), chasingOffset.y);
      const vec2 to = target - own;
      // Exactly on its mark a chaser simply hovers.
      const float len = glm::length(to);
      const vec2 v = len > 1e-5f ? to / len * moveSpeed : vec2(0.0f);
      velocity = vec3(v, 0.0f);
      // Attacks open up by horizontal distance alone, so a chaser may attack before it has reached
      // the right height.
      allowCheckAttack = std::abs(own.x - target.x) < 0.3f;
      if (enemyType == ENEMYTYPE::INWATER && own.y > waterLimitUp && velocity.y > 0.0f) velocity.y = 0.0f;
    } else if (enemyState == ENEMYSTATE::RUSHINTOPLAYER) {
      velocity = vec3(rushIntoPlayerDirection * rushIntoPlayerSpeed, 0.0f);
    } else {
      velocity = vec3(0.0f);
    }
  }
  // Comes after the chase code on purpose of order: it overrides swimmers and flyers as well.
  if (onlyMoveWhenGrounded && !grounded) velocity.x = 0.0f;
  if (c) c->Move(velocity * dt, false);

  // Counts unbroken idle standing only; any sideways speed or other state starts the count again.
  if (isPlayerDetected_ && velocity.x == 0.0f && enemyState == ENEMYSTATE::IDLE) {
    countingStanding += dt;
    if (countingStanding >= dismissPlayerWhenStandSecond) DismissDetectPlayer();
  } else {
    countingStanding = 0.0f;
  }
  // Without this, gravity would pile up while standing and the enemy would drop at full speed on
  // stepping off a ledge. It follows Move because it needs the contacts of this step.
  if (c && (c->collisions.above || c->collisions.below)) velocity.y = 0.0f;
  if (c && c->collisions.below) Parachute(false);

  if (isPlayerDetected_ && allowCheckAttack) {
    CheckAttack();
  } else if (attackType == ATTACKTYPE::THROW) {
    // Automatic throwers may attack without having noticed the hero. ATTACK is set before the
    // check, so a failed check has to put WALK back.
    IEnemyThrowAttack* t = throwAttack.get();
    if (t && t->ThrowsAutomatically() && t->AllowAction()) {
      SetEnemyState(ENEMYSTATE::ATTACK);
      if (t->CheckPlayer()) {
        t->Action();
        AnimSetTrigger("throw");
      } else {
        SetEnemyState(ENEMYSTATE::WALK);
      }
    }
  }
}

void SmartEnemyGrounded::HandleAnimation() {
  engine::Animator* a = anim.get();
  if (!a) return;
  // Parameters are pushed when they change, and the bools only to a controller that has them.
  if (animFor_ != a) {
    animFor_ = a;
    animHasRunning_ = a->HasParameter("isRunning");
    animHasParachute_ = a->HasParameter("parachute");
    // A real speed is never negative, so this value forces the first push to a new animator.
    lastSpeed_ = -1.0f;
  }
  const float speed = std::abs(velocity.x);
  if (speed != lastSpeed_) {
    a->SetFloat("speed", speed);
    lastSpeed_ = speed;
  }
  // Strictly above walkSpeed, so an enemy moving at exactly its walking speed does not play the
  // run.
  const bool running = speed > walkSpeed;
  if (animHasRunning_ && running != lastRunning_) {
    a->SetBool("isRunning", running);
    lastRunning_ = running;
  }
  if (animHasParachute_ && isParachute != lastParachute_) {
    a->SetBool("parachute", isParachute);
    lastParachute_ = isParachute;
  }
}

void SmartEnemyGrounded::Flip() {
  _direction = -_direction;
  TurnAround();
}

// ---- attacks ----

void SmartEnemyGrounded::CheckAttack() {
  switch (attackType) {
    case ATTACKTYPE::RANGE:
      // The state and trigger only start the animation; the shot leaves in AnimShoot. Detecting
      // again with no delay also clears isWaiting.
      if (EnemyRangeAttack* r = rangeAttack.get(); r && r->AllowAction()) {
        SetEnemyState(ENEMYSTATE::ATTACK);
        AnimSetTrigger("shoot");
        DetectPlayer(0.0f);
      }
      break;
    case ATTACKTYPE::MELEE:
      if (EnemyMeleeAttack* m = meleeAttack.get(); m && m->AllowAction()) {
        if (m->CheckPlayer(isFacingRight())) {
          SetEnemyState(ENEMYSTATE::ATTACK);
          m->Action();
          AnimSetTrigger("melee");
        } else if (enemyState == ENEMYSTATE::ATTACK) {
          SetEnemyState(ENEMYSTATE::WALK);
        }
      }
      break;
    case ATTACKTYPE::THROW:
      if (IEnemyThrowAttack* t = throwAttack.get(); t && t->AllowAction()) {
        SetEnemyState(ENEMYSTATE::ATTACK);
        if (t->CheckPlayer()) {
          t->Action();
          AnimSetTrigger("throw");
        } else if (enemyState == ENEMYSTATE::ATTACK) {
          SetEnemyState(ENEMYSTATE::WALK);
        }
      }
      break;
    case ATTACKTYPE::CALLMINION:
      if (IEnemyCallMinion* caller = callMinion.get(); caller && caller->CanCallMinion()) CallMinion();
      break;
    case ATTACKTYPE::BOMBER:
      // No state or trigger is set here; the bomber component is simply called each time
      // CheckAttack runs.
      if (IEnemyBomberAttack* b = bomberAttack.get()) b->Attack();
      break;
    case ATTACKTYPE::NONE:
      break;
  }
}

void SmartEnemyGrounded::CallMinion() {
  AnimSetTrigger("callMinion");
  SetEnemyState(ENEMYSTATE::ATTACK);
  // Blocks CheckAttack during the summoning, so the enemy does not start a second one over it.
  allowCheckAttack = false;
  // Should a hit cut the summoning short before its animation calls the minions, attacks come back
  // anyway.
  CallLater("AllowCheckAttack", kSummonFallback);
}

void SmartEnemyGrounded::AnimShoot() {
  if (EnemyRangeAttack* r = rangeAttack.get()) r->Shoot(isFacingRight());
}

void SmartEnemyGrounded::AnimMeleeAttackStart() {
  if (EnemyMeleeAttack* m = meleeAttack.get()) m->Check4Hit();
}

void SmartEnemyGrounded::AnimMeleeAttackEnd() {
  if (EnemyMeleeAttack* m = meleeAttack.get()) m->EndCheck4Hit();
}

void SmartEnemyGrounded::AnimThrow() {
  if (IEnemyThrowAttack* t = throwAttack.get()) t->Throw(isFacingRight());
}

void SmartEnemyGrounded::AnimCallMinion() {
  if (IEnemyCallMinion* caller = callMinion.get()) caller->CallMinion(isFacingRight());
  // The fallback must go first, or it could cut the pause short. If the minions come 3 seconds in,
  // attacks resume at 5 seconds, not at the fallback's 4.
  CancelCalls("AllowCheckAttack");
  CallLater("AllowCheckAttack", 2.0f);
}

// ---- detection ----

void SmartEnemyGrounded::DetectPlayer(float delayChase) {
  // A patrol pause in progress would otherwise keep the enemy standing after it noticed the hero.
  isWaiting = false;
  Enemy::DetectPlayer(delayChase);
  switch (detectPlayerAct) {
    case DETECTPLAYER::WalkAndCheckAttack:
      moveSpeed = walkSpeed;
      break;
    case DETECTPLAYER::RunAndCheckAttack:
      moveSpeed = runSpeed;
      break;
    case DETECTPLAYER::RushIntoPlayer:
      // Keeps LateUpdate from calling CheckAttack while the enemy is set to rush.
      allowCheckAttack = false;
      break;
    case DETECTPLAYER::Alarm:
      engine::log::Error("No set Alarm");
      break;
  }
}

void SmartEnemyGrounded::DismissDetectPlayer() {
  Enemy::DismissDetectPlayer();
  switch (dismissDetectPlayerAct) {
    case DISMISSDETECTPLAYER::WalkAndPatrol:
      moveSpeed = walkSpeed;
      break;
    case DISMISSDETECTPLAYER::RunAndPatrol:
      moveSpeed = runSpeed;
      break;
    case DISMISSDETECTPLAYER::Stand:
      // The zero lasts until a later detection or dismissal picks a walking or running speed.
      moveSpeed = 0.0f;
      break;
  }
}

void SmartEnemyGrounded::Parachute(bool openParachute) {
  isParachute = openParachute;
  if (engine::SceneObject* chute = parachuteObj.get()) chute->SetActive(openParachute);
}

// ---- hits and death ----

void SmartEnemyGrounded::Hit() {
  if (!isPlaying_) return;
  Enemy::Hit();
  // Enemy::Hit runs first and the flag is read after it, so a hit that kills plays no hit
  // animation and starts no stun.
  if (isDead_) return;
  AnimSetTrigger("hit");
  if (enemyState == ENEMYSTATE::EATING) {
    SetEnemyState(ENEMYSTATE::WALK);
    AnimSetBool("eating", false);
  }
  StartRoutine(PushBack(sockingTime));
}

// The force is ignored: a knock-back only stuns, for timeShocking seconds.
void SmartEnemyGrounded::KnockBack(vec2 /*force*/) {
  StartRoutine(PushBack(timeShocking));
}

engine::Routine SmartEnemyGrounded::PushBack(float delay) {
  // While this is set, Update and LateUpdate leave early, so the enemy neither decides, walks nor
  // attacks.
  isSocking_ = true;
  if (isDead_) {
    Die();
    co_return;
  }
  co_await engine::WaitSeconds(delay);
  // A stun that ends after death leaves the corpse where it lies.
  if (isDead_) co_return;
  // Speed from before the stun is dropped, so the enemy starts again from rest.
  velocity = vec3(0.0f);
  isSocking_ = false;
  isPlaying_ = true;
}

engine::Routine SmartEnemyGrounded::DisableEnemy(float delay) {
  co_await engine::WaitSeconds(delay);
  engine::Destroy(object());
}

void SmartEnemyGrounded::Die() {
  if (isDead_) return;
  // Taken before Enemy::Die, so the choice below rests on the effect at the moment of death.
  const bool frozen = enemyEffect == ENEMYEFFECT::FREEZE;
  Enemy::Die();
  // Drops delayed calls such as AllowCheckAttack, which would otherwise reach a dead enemy.
  CancelCalls();
  // The body stays visible for a while, and without this it could still be hit or stand in the
  // way.
  for (engine::BoxCollider* box : object().GetAll<engine::BoxCollider>()) box->SetEnabled(false);
  if (frozen) {
    object().SetActive(false);  // shattered; the frozen-death effect stays
    return;
  }
  AnimSetTrigger("die");
  if (enemyEffect == ENEMYEFFECT::BURNING) return;  // the burn's timer removes the body
  // Must come before the removal is started, since it would stop that routine too and leave the
  // body in the level.
  StopAllRoutines();
  StartRoutine(DisableEnemy(2.0f));
}

}  // namespace game
