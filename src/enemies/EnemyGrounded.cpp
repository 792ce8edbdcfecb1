/*
 * Drives a simple enemy in two steps per frame. OnFrame decides: it runs the turn and attack
 * timers, looks for walls, ledges and limits, and probes for a target; OnLateFrame then turns
 * these decisions into velocity and moves the controller. Swings and stuns are routines that hold
 * the enemy through isPlaying_ and isSocking_, which both steps check. Shots and spawned enemies
 * appear only when their animation events call AnimFire and AnimSpawn. TakeDamage leads either to
 * HitEvent and a stun or to Dead, which ends all routines.
 */
#include "enemies/EnemyGrounded.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyPooling.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/SmartProjectileAttack.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "player/Controller2D.h"
#include "player/Player.h"
#include "player/Projectile.h"

namespace game {

using engine::vec2;
using engine::vec3;

namespace {

// Null when there is no game manager or no hero of this type, so callers must check the result.
Player* TheHero() {
  GameManager* gm = GameManager::Instance.get();
  return gm ? gm->PlayerAs<Player>() : nullptr;
}

// Whether an object carries a component of the named type (level pieces the enemies cannot see
// the classes of, such as blocks and path followers).
engine::Component* ComponentNamed(const engine::SceneObject& o, std::string_view type) {
  for (auto& c : o.components())
    if (!c->IsDestroyed() && engine::Types::Of(*c).name == type) return c.get();
  return nullptr;
}

}  // namespace

// Registers the settings that data may fill in. Running state such as currentHealth, limitLeft and
// velocity is left out, because StartUp and the frame steps compute it.
void EnemyGrounded::DeclareFields(engine::Fields<EnemyGrounded>& f) {
  f("gravity", &EnemyGrounded::gravity);
  f("moveSpeed", &EnemyGrounded::moveSpeed);
  f("waitingTurn", &EnemyGrounded::waitingTurn);
  f("sockingTime", &EnemyGrounded::sockingTime);
  f("BonusItem", &EnemyGrounded::BonusItem);
  f("HurtEffect", &EnemyGrounded::HurtEffect);
  f("DestroyEffect", &EnemyGrounded::DestroyEffect);
  f("canBeFallDown", &EnemyGrounded::canBeFallDown);
  f("dieBehavior", &EnemyGrounded::dieBehavior);
  f("health", &EnemyGrounded::health);
  f("healthBarOffset", &EnemyGrounded::healthBarOffset);
  f("doPatrol", &EnemyGrounded::doPatrol);
  f("localLimitLeft", &EnemyGrounded::localLimitLeft);
  f("localLimitRight", &EnemyGrounded::localLimitRight);
  f("attackType", &EnemyGrounded::attackType);
  f("attackOnStart", &EnemyGrounded::attackOnStart);
  f("checkTargetHelper", &EnemyGrounded::checkTargetHelper);
  f("attackRate", &EnemyGrounded::attackRate);
  f("meleePoint", &EnemyGrounded::meleePoint);
  f("meleeAttackZone", &EnemyGrounded::meleeAttackZone);
  f("meleeAttackCheckPlayer", &EnemyGrounded::meleeAttackCheckPlayer);
  f("meleeDamage", &EnemyGrounded::meleeDamage);
  f("rangePoint", &EnemyGrounded::rangePoint);
  f("rangeprojectile", &EnemyGrounded::rangeprojectile);
  f("bulletDamage", &EnemyGrounded::bulletDamage);
  f("bulletSpeed", &EnemyGrounded::bulletSpeed);
  f("angleThrow", &EnemyGrounded::angleThrow);
  f("throwForce", &EnemyGrounded::throwForce);
  f("throwPosition", &EnemyGrounded::throwPosition);
  f("_Grenade", &EnemyGrounded::_Grenade);
  f("spawnPoint", &EnemyGrounded::spawnPoint);
  f("spawnObj", &EnemyGrounded::spawnObj);
  f("maxSpawnActive", &EnemyGrounded::maxSpawnActive);
  f("soundRangAttack", &EnemyGrounded::soundRangAttack);
  f("soundSpawnttack", &EnemyGrounded::soundSpawnttack);
  f("hurtSound", &EnemyGrounded::hurtSound);
  f("deadSound", &EnemyGrounded::deadSound);
  f("hurtSoundVolume", &EnemyGrounded::hurtSoundVolume);
  f("deadSoundVolume", &EnemyGrounded::deadSoundVolume);
}

// DestroyObject must stay registered under this name: Dead schedules it by that text.
void EnemyGrounded::DeclareMethods(engine::Methods<EnemyGrounded>& m) {
  m("DestroyObject", &EnemyGrounded::DestroyObject);
  m("AnimFire", &EnemyGrounded::AnimFire);
  m("AnimSpawn", &EnemyGrounded::AnimSpawn);
}

// ---- start-up ----

void EnemyGrounded::OnFirstFrame() {
  StartRoutine(StartUp());
}

engine::Routine EnemyGrounded::StartUp() {
  controller = Get<Controller2D>();
  animator = Get<engine::Animator>();
  if (!checkTargetHelper) checkTargetHelper = Get<CheckTargetHelper>();
  if (attackType == WeaponsType::FireProjectileObj) smartProjectileAttack = Get<SmartProjectileAttack>();
  // The fraction is cut off before scaling, so a health of 50.9 enters as 50. The scaled result is
  // the full value against which the health bar is measured.
  maxHealth_ = static_cast<float>(
      Enemy::ScaledHealth(static_cast<int32_t>(std::trunc(health)), Enemy::HealthMultiplier()));
  currentHealth = maxHealth_;
  healthBar = HealthBarEnemyNew::CreateFor(object(), healthBarOffset);
  _direction = vec2(isFacingRight() ? 1.0f : -1.0f, 0.0f);
  // Starting with a full counter makes the first attack wait one whole attackRate, 2 seconds by
  // default.
  attackRateCounter = attackRate;
  // The limits are set once, in world units around the starting place: a start at x = 10 with both
  // distances 3 gives a patrol from 7 to 13.
  const float x = transform().position().x;
  limitLeft = x - localLimitLeft;
  limitRight = x + localLimitRight;
  isPlaying_ = true;
  isSocking_ = false;
  co_await engine::EndOfFrame();
  if (Controller2D* c = controller.get()) c->collisions.faceDir = -1;
}

// ---- frames ----

void EnemyGrounded::OnFrame() {
  if (!isPlaying_ || isStop) return;
  const float dt = engine::Time::deltaTime();
  if (engine::Animator* a = animator.get())
    if (a->HasParameter("speed")) a->SetFloat("speed", std::abs(velocity.x));
  // The bar takes the sign of the enemy's own horizontal scale and keeps its size, and it is
  // written only when the two signs differ.
  if (HealthBarEnemyNew* bar = healthBar.get()) {
    const vec3 s = bar->transform().localScale();
    const float sign = transform().localScale().x < 0.0f ? -1.0f : 1.0f;
    if ((s.x < 0.0f) != (sign < 0.0f)) bar->transform().SetLocalScale(vec3(std::abs(s.x) * sign, s.y, s.z));
  }
  // Counted before the checks below, so the attack pause also runs down during a stun. It stands
  // still during a swing, when isPlaying_ is off.
  attackRateCounter -= dt;
  Player* hero = TheHero();
  if (isSocking_ || !hero || !hero->isPlaying()) {
    velocity.x = 0.0f;
    return;
  }

  Controller2D* c = controller.get();
  // While it waits to turn, the wall, ledge and limit tests are skipped; otherwise the same wall
  // would set isWaiting again before the enemy had turned away.
  if (isWaiting) {
    waitingTime += dt;
    if (waitingTime >= waitingTurn) {
      isWaiting = false;
      waitingTime = 0.0f;
      Flip();
    }
  } else if (c) {
    const float x = transform().position().x;
    const bool wall =
        (_direction.x > 0.0f && c->collisions.right) || (_direction.x < 0.0f && c->collisions.left);
    // A walker looks for ground the way it goes; a turret, which never goes, the way it faces.
    const bool aheadRight = velocity.x != 0.0f ? velocity.x > 0.0f : isFacingRight();
    // Ledges are tested only while standing on something. In the air there is no ground ahead
    // either, and the enemy would stop to turn in the middle of a fall.
    const bool ledge = !canBeFallDown && c->collisions.below && !c->isGrounedAhead(aheadRight);
    // A limit counts only when the enemy is moving outward. With limitRight at 13, one that stands
    // at 13.1 and walks left again meets neither condition and can return.
    const bool pastLimit =
        doPatrol && ((velocity.x > 0.0f && x > limitRight) || (velocity.x < 0.0f && x < limitLeft));
    if (wall || ledge || pastLimit) isWaiting = true;
  }

  // This mode attacks without probing, so there is no target to pass on and isDetectingPlayer
  // stays off: the enemy keeps patrolling between its attacks.
  if (attackOnStart) {
    DoAttack(nullptr);
  } else if (attackType != WeaponsType::None && !isSocking_) {
    // Without a probe this stays null and the enemy never notices anyone. Losing sight of the
    // target clears isDetectingPlayer at once, and OnLateFrame lets it walk on.
    engine::SceneObject* seen = nullptr;
    if (CheckTargetHelper* probe = checkTargetHelper.get())
      seen = probe->CheckTarget(static_cast<int>(_direction.x));
    isDetectingPlayer = seen != nullptr;
    if (seen) DoAttack(seen);
  }
}

// Movement comes after OnFrame's decisions, so a turn or a sighting takes effect in the same
// frame.
void EnemyGrounded::OnLateFrame() {
  const float dt = engine::Time::deltaTime();
  Controller2D* c = controller.get();
  if (!isPlaying_) {
    // A falling corpse is the one thing still moved after play has ended. It uses a fixed pull of
    // 35, not the gravity field, and from Dead's upward speed of 8 it rises for about 0.23 seconds
    // before it drops.
    if (isDead_ && dieBehavior == DIEBEHAVIOR::FALLOUT && c) {
      velocity.y += -35.0f * dt;
      c->Move(velocity * dt, false);
    }
    return;
  }
  GameManager* gm = GameManager::Instance.get();
  if (isStop || !gm || gm->State != GameState::Playing) return;
  if (isSocking_ || isDetectingPlayer) {
    velocity = vec3(0.0f);  // it stands to attack
    return;
  }
  Player* hero = TheHero();
  if (!hero || !hero->isPlaying()) return;
  const bool grounded = c && c->collisions.below;
  if (isWaiting)
    velocity.x = 0.0f;
  else
    velocity.x = engine::math::SmoothDamp(velocity.x, _direction.x * moveSpeed, velocityXSmoothing,
                                          grounded ? 0.1f : 0.2f, dt);
  velocity.y -= gravity * dt;
  if (!c) return;
  c->Move(velocity * dt, false);
  // Contact above or below clears the vertical speed. Without this, gravity would add up while the
  // enemy stands, and it would leave the next ledge at a high falling speed.
  if (c->collisions.above || c->collisions.below) velocity.y = 0.0f;
}

// Read from the rotation, not from _direction; Flip and StartUp keep the two in agreement.
bool EnemyGrounded::isFacingRight() const {
  return transform().right().x > 0.0f;
}

// The facing is read before the rotation changes, so an enemy facing right gets 180 degrees and
// one facing left gets 0. Movement, probe and shots use _direction while throws use the facing, so
// both must turn together.
void EnemyGrounded::Flip() {
  _direction = -_direction;
  transform().SetRotation(engine::math::Euler(0.0f, isFacingRight() ? 180.0f : 0.0f, 0.0f));
}

// ---- weapons ----

void EnemyGrounded::DoAttack(engine::SceneObject* target) {
  if (attackRateCounter > 0.0f) return;
  switch (attackType) {
    case WeaponsType::None:
      return;
    case WeaponsType::Melee:
      StartRoutine(MeleeAttack(meleeAttackCheckPlayer));
      break;
    case WeaponsType::Fire:
      FireProjectile();
      break;
    case WeaponsType::Throw:
      ThrowGrenade();
      break;
    case WeaponsType::FireProjectileObj:
      if (SmartProjectileAttack* s = smartProjectileAttack.get())
        s->Shoot(target);
      else
        ReportMissingOnce(object().name() + " fires artillery without its SmartProjectileAttack");
      return;
    case WeaponsType::Spawn:
      if (!SpawnObject()) return;
      break;
  }
  attackRateCounter = attackRate;
}

// Clearing isPlaying_ freezes both frame steps, and with them the attack counter. With the
// defaults, a swing that lands holds the enemy for 0.1 + 2 seconds, and the counter then needs its
// own 2, so swings come about 4.1 seconds apart. After a miss it is about 2.1.
engine::Routine EnemyGrounded::MeleeAttack(float delay) {
  if (engine::Animator* a = animator.get()) a->SetTrigger("attack");
  isPlaying_ = false;
  co_await engine::WaitSeconds(delay);
  // A hit during the wind-up cancels the swing. Play is handed back here, and isSocking_ keeps the
  // enemy still until the stun ends.
  if (isSocking_) {
    isPlaying_ = true;
    co_return;
  }
  GameManager* gm = GameManager::Instance.get();
  const engine::SceneObject& at = meleePoint ? *meleePoint : object();
  engine::Collider* hit =
      gm ? engine::Physics::OverlapCircle(vec2(at.transform().position()), meleeAttackZone, gm->playerLayer)
         : nullptr;
  ICanTakeDamage* target = hit ? hit->object().Get<ICanTakeDamage>() : nullptr;
  if (target) {
    target->TakeDamage(meleeDamage, vec2(0.0f), &object(), vec3(0.0f));
    co_await engine::WaitSeconds(attackRate);
  }
  isPlaying_ = true;
}

// Only starts the animation; the shot itself is made by AnimFire. If the clip lacks that event,
// nothing is fired although the attack pause has started again.
void EnemyGrounded::FireProjectile() {
  if (engine::Animator* a = animator.get()) a->SetTrigger("throw");
}

void EnemyGrounded::AnimFire() {
  if (!rangeprojectile) {
    ReportMissingOnce(object().name() + " shoots without a projectile template");
    return;
  }
  const engine::SceneObject& muzzle = rangePoint ? *rangePoint : object();
  engine::SceneObject* shot = PlacePooled(rangeprojectile, muzzle.transform().position(), false);
  if (!shot) return;
  // The shot points the way it flies.
  shot->transform().SetRotation(engine::math::Euler(0.0f, 0.0f, _direction.x < 0.0f ? 180.0f : 0.0f));
  if (Projectile* p = shot->Get<Projectile>())
    p->Initialize(&object(), _direction, vec2(0.0f), false, false, bulletDamage, bulletSpeed);
  // Activated last, so that the shot already has its direction, damage and speed when it starts to
  // run.
  shot->SetActive(true);
  SoundManager::PlaySfx(soundRangAttack);
}

void EnemyGrounded::ThrowGrenade() {
  if (!_Grenade) {
    ReportMissingOnce(object().name() + " throws without a grenade template");
    return;
  }
  const engine::SceneObject& from = throwPosition ? *throwPosition : object();
  // The throw follows the facing, so a turned thrower lobs toward the hero.
  const float angle = isFacingRight() ? angleThrow : 180.0f - angleThrow;
  const engine::quat rot = engine::math::Euler(0.0f, 0.0f, angle);
  engine::SceneObject& g = engine::Clone(*_Grenade, from.transform().position(), rot);
  if (engine::RigidBody* body = g.Get<engine::RigidBody>())
    body->AddForce(vec2(rot * vec3(throwForce, 0.0f, 0.0f)));
  if (engine::Animator* a = animator.get()) a->SetTrigger("throw");
}

// True means that the spawn animation was started; the copy is made and listed later, by
// AnimSpawn. Dead entries hold their places until the list is full. Then this call only clears
// them out and returns false, and a later frame can spawn.
bool EnemyGrounded::SpawnObject() {
  if (static_cast<int>(activeSpawnedObj.size()) < maxSpawnActive) {
    if (engine::Animator* a = animator.get()) a->SetTrigger("spawn");
    return true;
  }
  // One pass over the list; the entry after a removed one waits for the next pass.
  for (size_t i = 0; i < activeSpawnedObj.size(); ++i) {
    engine::SceneObject* o = activeSpawnedObj[i].get();
    if (!o || o->IsDestroyed() || !o->activeInHierarchy())
      activeSpawnedObj.erase(activeSpawnedObj.begin() + i);
  }
  return false;
}

void EnemyGrounded::AnimSpawn() {
  if (!spawnObj) {
    ReportMissingOnce(object().name() + " spawns without a template");
    return;
  }
  const engine::SceneObject& at = spawnPoint ? *spawnPoint : object();
  engine::SceneObject& copy =
      engine::Clone(*spawnObj, at.transform().position(), spawnObj->transform().rotation());
  activeSpawnedObj.emplace_back(&copy);
  SoundManager::PlaySfx(soundSpawnttack);
}

// ---- damage ----

void EnemyGrounded::PlaceHurtEffect(vec3 at) {
  if (HurtEffect) PlacePooled(HurtEffect, at);
}

void EnemyGrounded::TakeDamage(int32_t damage, vec2 force, engine::SceneObject* instigator,
                               vec3 /*hitPoint*/) {
  if (isDead_) return;
  pushForce = force;
  // A shot whose owner is gone says nothing of where it came from: the effect shows here.
  const bool instigatorHere = instigator && !instigator->IsDestroyed();
  PlaceHurtEffect(instigatorHere ? instigator->transform().position() : transform().position());
  currentHealth -= static_cast<float>(damage);
  // The bar shows the remaining share: 20 damage to a full health of 50 leaves 30, shown as 0.6. A
  // hit larger than the rest is held at 0.
  if (HealthBarEnemyNew* bar = healthBar.get())
    bar->UpdateValue(maxHealth_ > 0.0f ? std::clamp(currentHealth / maxHealth_, 0.0f, 1.0f) : 0.0f);
  if (currentHealth <= 0.0f) isDead_ = true;  // before anything else: a second hit finds a corpse
  // Being struck by an object with a Block component kills at once, however much health is left.
  if (instigatorHere && ComponentNamed(*instigator, "Block")) isDead_ = true;
  if (isDead_)
    Dead();
  else
    HitEvent();
}

void EnemyGrounded::HitEvent() {
  SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
  PlaceHurtEffect(transform().position());
  if (engine::Animator* a = animator.get()) a->SetTrigger("hurt");
  StartRoutine(Stun());
}

// Holds the enemy for sockingTime, then lets it start again from rest. isPlaying_ is set as well,
// because the hit may have come during a swing that had switched it off.
engine::Routine EnemyGrounded::Stun() {
  isSocking_ = true;
  co_await engine::WaitSeconds(sockingTime);
  // A corpse must not get isPlaying_ back, or it would walk and attack again until it is removed.
  if (isDead_) co_return;
  velocity = vec3(0.0f);
  isPlaying_ = true;
  isSocking_ = false;
}

void EnemyGrounded::Dead() {
  isDead_ = true;
  isPlaying_ = false;
  // Ends a running swing or stun, either of which would later set isPlaying_ again. It has to come
  // before the removal is scheduled below.
  StopAllRoutines();
  SoundManager::PlaySfx(deadSound, deadSoundVolume);
  if (BonusItem) engine::Clone(*BonusItem, transform().position(), transform().rotation());
  if (engine::Animator* a = animator.get()) a->SetTrigger("die");
  // Only the sideways speed is cleared here; the FALLOUT case below replaces the whole velocity
  // with its upward start.
  velocity.x = 0.0f;
  if (engine::BoxCollider* box = Get<engine::BoxCollider>()) box->SetEnabled(false);
  engine::SendNamed(object(), "SpawnItem");
  switch (dieBehavior) {
    case DIEBEHAVIOR::BLOWUP:
      if (DestroyEffect) PlacePooled(DestroyEffect, transform().position() + vec3(0.0f, 0.5f, 0.0f));
      engine::Destroy(object());
      break;
    case DIEBEHAVIOR::FALLOUT:
      // From here OnLateFrame moves the corpse through its FALLOUT branch until DestroyObject
      // removes it a second later.
      if (Controller2D* c = controller.get()) c->HandlePhysic = false;
      velocity = vec3(0.0f, 8.0f, 0.0f);
      CallLater("DestroyObject", 1.0f);
      break;
    case DIEBEHAVIOR::NORMAL:
      CallLater("DestroyObject", 1.0f);
      break;
  }
  // A corpse no longer follows its path.
  if (engine::Component* path = ComponentNamed(object(), "SimplePathedMoving")) engine::Destroy(*path);
}

void EnemyGrounded::DestroyObject() {
  engine::Destroy(object());
}

// ---- level moments ----

void EnemyGrounded::IOnStopMovingOn() {
  // isStop halts both frame steps but not damage: a stopped enemy can still be hurt and killed,
  // and a corpse that is falling out keeps falling.
  if (engine::Animator* a = animator.get()) a->SetEnabled(false);
  isStop = true;
}

void EnemyGrounded::IOnStopMovingOff() {
  if (engine::Animator* a = animator.get()) a->SetEnabled(true);
  isStop = false;
}

}  // namespace game
