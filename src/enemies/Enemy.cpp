/*
 * Carries what enemies have in common: start-up, health and death, noticing the hero, and the
 * freeze, burn and shock effects. Start() turns configured values into running ones; Update()
 * applies burn or shock damage and mirrors the health bar. TakeDamage() and CheckDamagePerFrame()
 * both lower currentHealth through HealthAfter() and lead to death at 0 or below. enemyEffect
 * holds one effect at a time, so starting one first ends another, and a timed routine ends it
 * later. isDead_ is the shared stop sign: code that runs after a wait has to test it again.
 */
#include "enemies/Enemy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameManager.h"
#include "core/RemoteConfigManager.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/EnemyPooling.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/ShakingHelper.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "player/Controller2D.h"

namespace game {

using engine::vec2;
using engine::vec3;

namespace {
const engine::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// Draws an offset to either side of zero: a range of 0.5 gives -0.5 to 0.5.
float Spread(float range) {
  return engine::Random::Range(-range, range);
}
}  // namespace

void Enemy::DeclareFields(engine::Fields<Enemy>& f) {
  f("startAction", &Enemy::startAction);
  f("startBehavior", &Enemy::startBehavior);
  f("attackType", &Enemy::attackType);
  f("detectPlayerAct", &Enemy::detectPlayerAct);
  f("dismissDetectPlayerAct", &Enemy::dismissDetectPlayerAct);
  f("hitBehavior", &Enemy::hitBehavior);
  f("dieBehavior", &Enemy::dieBehavior);
  f("playerDieBehavior", &Enemy::playerDieBehavior);
  f("spawnDelay", &Enemy::spawnDelay);
  f("enemyType", &Enemy::enemyType);
  f("anim", &Enemy::anim);
  f("health", &Enemy::health);
  f("gravity", &Enemy::gravity);
  f("walkSpeed", &Enemy::walkSpeed);
  f("runSpeed", &Enemy::runSpeed);
  f("jumpShowUpForce", &Enemy::jumpShowUpForce);
  f("onlyMoveWhenGrounded", &Enemy::onlyMoveWhenGrounded);
  f("delayAttackWhenDetectPlayer", &Enemy::delayAttackWhenDetectPlayer);
  f("checkTarget", &Enemy::checkTarget);
  f("dismissPlayerDistance", &Enemy::dismissPlayerDistance);
  f("dismissPlayerWhenStandSecond", &Enemy::dismissPlayerWhenStandSecond);
  f("warningIconDetectPlayer", &Enemy::warningIconDetectPlayer);
  f("chasingOffset", &Enemy::chasingOffset);
  f("rushIntoPlayerSpeed", &Enemy::rushIntoPlayerSpeed);
  f("waterLayer", &Enemy::waterLayer);
  f("sockingTime", &Enemy::sockingTime);
  f("canBeFallDown", &Enemy::canBeFallDown);
  f("dieFX", &Enemy::dieFX);
  f("hitFX", &Enemy::hitFX);
  f("bloodPuddleFX", &Enemy::bloodPuddleFX);
  f("explosionFX", &Enemy::explosionFX);
  f("randomHitPoint", &Enemy::randomHitPoint);
  f("randomBloodPuddlePoint", &Enemy::randomBloodPuddlePoint);
  f("waitingTurn", &Enemy::waitingTurn);
  f("patrolLimitLeft", &Enemy::patrolLimitLeft);
  f("patrolLimitRight", &Enemy::patrolLimitRight);
  f("parachuteSpeedPercent", &Enemy::parachuteSpeedPercent);
  f("parachuteObj", &Enemy::parachuteObj);
  f("enemyState", &Enemy::enemyState);
  f("healthBarOffset", &Enemy::healthBarOffset);
  f("canBeFreeze", &Enemy::canBeFreeze);
  f("timeFreeze", &Enemy::timeFreeze);
  f("dieFrozenFX", &Enemy::dieFrozenFX);
  f("canBeBurn", &Enemy::canBeBurn);
  f("timeBurn", &Enemy::timeBurn);
  f("canBeShock", &Enemy::canBeShock);
  f("timeShocking", &Enemy::timeShocking);
  f("soundDetectPlayer", &Enemy::soundDetectPlayer);
  f("soundHit", &Enemy::soundHit);
  f("soundDie", &Enemy::soundDie);
  f("soundDieBlow", &Enemy::soundDieBlow);
  f("soundSpawn", &Enemy::soundSpawn);
  f("soundRushToPlayerAttack", &Enemy::soundRushToPlayerAttack);
}

void Enemy::DeclareMethods(engine::Methods<Enemy>& m) {
  // Start() books this call by its text name, so the two strings must stay the same.
  m("FinishSpawning", &Enemy::FinishSpawning);
  m("UnFreeze", &Enemy::UnFreeze);
  m("BurnOut", &Enemy::BurnOut);
  m("UnShock", &Enemy::UnShock);
}

// ---- health ----

int32_t Enemy::ScaledHealth(int32_t baseHealth, float multiplier) {
  // A multiplier that is not finite counts as 1. The product loses its fraction and is kept
  // between 1 and the largest int32: 7 * 1.25 = 8.75 becomes 8, and a multiplier of 0 still leaves
  // 1, so no enemy starts out dead.
  const double m = std::isfinite(multiplier) ? static_cast<double>(multiplier) : 1.0;
  const double h = std::trunc(static_cast<double>(baseHealth) * m);
  return static_cast<int32_t>(std::clamp(h, 1.0, static_cast<double>(std::numeric_limits<int32_t>::max())));
}

float Enemy::HealthMultiplier() {
  RemoteConfigManager* remote = RemoteConfigManager::Instance.get();
  return remote ? remote->jsnData.EnemiesHealth_Multiplier : 1.0f;
}

// Works in double so that a huge hit cannot overflow the integer. The fraction of the damage is
// dropped: 100 less 2.9 gives 98, and a damage of 0.4 takes nothing. The result may be negative;
// callers treat 0 and below as dead.
int32_t Enemy::HealthAfter(int32_t current, double damage) {
  const double d = std::isfinite(damage) ? std::trunc(damage) : (damage > 0 ? 1e18 : -1e18);
  const double h = static_cast<double>(current) - d;
  return static_cast<int32_t>(std::clamp(h, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                         static_cast<double>(std::numeric_limits<int32_t>::max())));
}

float Enemy::HealthFraction() const {
  // maxHealth_ is set in Start(); a value of 0 or less would make the division meaningless. The
  // clamp below keeps overkill from giving the bar a negative share: 30 of 120 gives 0.25, -15 of
  // 120 gives 0.
  if (maxHealth_ <= 0) return 0.0f;
  return std::clamp(static_cast<float>(static_cast<double>(currentHealth) / maxHealth_), 0.0f, 1.0f);
}

void Enemy::UpdateHealthBar() {
  if (HealthBarEnemyNew* bar = healthBar.get()) bar->UpdateValue(HealthFraction());
}

// ---- start-up and frames ----

void Enemy::OnEnable() {
  Enable();
}

void Enemy::Enable() {
  isPlaying_ = true;
}

void Enemy::OnFirstFrame() {
  Start();
}

void Enemy::OnFrame() {
  Update();
}

void Enemy::OnPhysicsStep() {
  FixedUpdate();
}

void Enemy::Start() {
  controller = Get<Controller2D>();
  maxHealth_ = ScaledHealth(health, HealthMultiplier());
  // Both are set before CreateHealthBar(), so the health share is already full when the bar is
  // made.
  currentHealth = maxHealth_;
  moveSpeed = walkSpeed;
  const float startX = transform().position().x;
  // The configured limits are distances from the starting place, turned here into world x values:
  // a start at 10 with 3 left and 5 right patrols from 7 to 15.
  _patrolLimitLeft = startX - patrolLimitLeft;
  _patrolLimitRight = startX + patrolLimitRight;
  // A flyer gets neither the controller's physics handling nor gravity, so nothing here pulls it
  // down.
  if (enemyType == ENEMYTYPE::FLY) {
    if (Controller2D* c = controller.get()) c->HandlePhysic = false;
    gravity = 0.0f;
  }
  CreateHealthBar();
  if (!anim) anim = Get<engine::Animator>();
  shakingHelper = Get<ShakingHelper>();
  // The helper stays disabled until Shoking() needs it; UnShock() disables it again.
  if (ShakingHelper* s = shakingHelper.get()) s->SetEnabled(false);
  if (!checkTarget) checkTarget = Get<CheckTargetHelper>();
  if (enemyType == ENEMYTYPE::INWATER) FindWaterZone();
  ShowWarningIcon(false);

  switch (startBehavior) {
    case STARTBEHAVIOR::NONE:
      SetEnemyState(ENEMYSTATE::WALK);
      break;
    case STARTBEHAVIOR::EATING:
      EatingPlayer();
      break;
    case STARTBEHAVIOR::BURROWUP:
      SoundManager::PlaySfx(soundSpawn);
      SetEnemyState(ENEMYSTATE::SPAWNING);
      AnimSetTrigger("spawn");
      // The spawning state lasts until this delayed call; FinishSpawning() then sets the enemy
      // walking.
      CallLater("FinishSpawning", spawnDelay);
      break;
    case STARTBEHAVIOR::PARACHUTE:
      SetEnemyState(ENEMYSTATE::WALK);
      Parachute(true);
      break;
    case STARTBEHAVIOR::JUMPUP:
      SetEnemyState(ENEMYSTATE::WALK);
      velocity.y = jumpShowUpForce;
      break;
  }

  // Handled after startBehavior, so the state changes of a chase begun here follow the state
  // chosen above.
  switch (startAction) {
    case STARTACTION::CHASING:
      DetectPlayer(0.0f);
      break;
    case STARTACTION::AIMPLAYER:
      moveSpeed = 0.0f;
      allowLookAtPlayer_ = true;
      break;
    case STARTACTION::PATROL:
    case STARTACTION::STAND:
      break;
  }
}

void Enemy::CreateHealthBar() {
  healthBar = HealthBarEnemyNew::CreateFor(object(), healthBarOffset);
}

void Enemy::FindWaterZone() {
  // Looks for water within 0.1 of the enemy's own position, so it has to be placed inside the
  // zone. Without a box collider there, the error is logged and waterLimitUp keeps its earlier
  // value.
  engine::Collider* water = engine::Physics::OverlapCircle(vec2(transform().position()), 0.1f, waterLayer);
  engine::BoxCollider* box = water ? water->object().Get<engine::BoxCollider>() : nullptr;
  if (!box) {
    engine::log::Error("YOU NEED PLACE THIS: {} TO A WATER ZONE", object().name());
    return;
  }
  // The limit lies 1 unit below the surface: a box whose top is at y = 4 gives 3.
  waterLimitUp = box->bounds().max.y - 1.0f;
}

void Enemy::Update() {
  // The damage is taken once per call and is not scaled by time here, so whoever sets it must give
  // an amount for one frame.
  if (enemyEffect == ENEMYEFFECT::BURNING)
    CheckDamagePerFrame(damageBurningPerFrame);
  else if (enemyEffect == ENEMYEFFECT::SHOKING)
    CheckDamagePerFrame(damageShockingPerFrame);
  // The bar mirrors with the enemy's horizontal scale.
  if (HealthBarEnemyNew* bar = healthBar.get()) {
    const vec3 s = bar->transform().localScale();
    const float sign = transform().localScale().x < 0.0f ? -1.0f : 1.0f;
    // Written only when the two signs differ. The absolute value keeps the bar's size: 0.5 under
    // an enemy scaled to -1 becomes -0.5.
    if ((s.x < 0.0f) != (sign < 0.0f)) bar->transform().SetLocalScale(vec3(std::abs(s.x) * sign, s.y, s.z));
  }
}

// ---- state ----

bool Enemy::isFacingRight() const {
  return transform().right().x > 0.0f;
}

void Enemy::TurnAround() {
  // Sets an absolute angle, 0 or 180, rather than adding a half turn, so repeated turns cannot
  // build up an error.
  transform().SetRotation(engine::math::Euler(0.0f, isFacingRight() ? 180.0f : 0.0f, 0.0f));
}

void Enemy::SetEnemyState(ENEMYSTATE state) {
  // An eating enemy keeps eating unless the level is being played, so the end of the game cannot
  // pull it out of that state. The death paths write enemyState directly to get past this guard.
  if (enemyState == ENEMYSTATE::EATING) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || gm->State != GameState::Playing) return;
  }
  enemyState = state;
}

void Enemy::FinishSpawning() {
  // The delayed call may arrive after the enemy has died or taken another state; it must not set
  // it walking then.
  if (enemyState == ENEMYSTATE::SPAWNING && isPlaying_) SetEnemyState(ENEMYSTATE::WALK);
}

void Enemy::EatingPlayer() {
  AnimSetBool("eating", true);
  SetEnemyState(ENEMYSTATE::EATING);
}

void Enemy::AnimSetTrigger(const std::string& name) {
  if (engine::Animator* a = anim.get()) a->SetTrigger(name);
}

void Enemy::AnimSetFloat(const std::string& name, float value) {
  if (engine::Animator* a = anim.get()) a->SetFloat(name, value);
}

void Enemy::AnimSetBool(const std::string& name, bool value) {
  // Not every animator has each flag, so a missing parameter is passed over.
  if (engine::Animator* a = anim.get())
    if (a->HasParameter(name)) a->SetBool(name, value);
}

void Enemy::ShowWarningIcon(bool show) {
  if (engine::SceneObject* icon = warningIconDetectPlayer.get()) icon->SetActive(show);
}

engine::SceneObject* Enemy::Hero() {
  GameManager* gm = GameManager::Instance.get();
  return gm ? gm->PlayerObject() : nullptr;
}

// ---- damage ----

void Enemy::TakeDamage(int32_t damage, vec2 force, engine::SceneObject* instigator, vec3 /*hitPoint*/) {
  // Hit effects gather around the enemy itself, wherever the attacker says it struck.
  TakeDamage(static_cast<float>(damage), force, instigator, vec2(transform().position()),
             BulletFeature::Normal);
}

// Health drops first, then the hit effects are placed, a shock is started, and the remaining
// health decides between Hit() and death. hitPos and knockBackForce are stored because Hit() and
// Die() read them later.
void Enemy::TakeDamage(float damage, vec2 force, engine::SceneObject* /*instigator*/, vec2 hitPosition,
                       BulletFeature bulletType) {
  if (isDead_ || enemyState == ENEMYSTATE::DEATH) return;
  currentHealth = HealthAfter(currentHealth, damage);
  hitPos = hitPosition;
  knockBackForce = force;
  if (hitFX)
    PlacePooled(hitFX, vec3(hitPos + vec2(Spread(randomHitPoint.x), Spread(randomHitPoint.y)), 0.0f));
  if (bloodPuddleFX) {
    const vec2 at = vec2(transform().position()) +
                    vec2(Spread(randomBloodPuddlePoint.x), Spread(randomBloodPuddlePoint.y));
    PlacePooled(bloodPuddleFX, vec3(at, 0.0f));
  }
  const bool explosive = bulletType == BulletFeature::Explosion;
  // Started before the health test, so a lethal hit can leave the enemy in shock; Die() then ends
  // the shock through UnShock().
  if (bulletType == BulletFeature::Shocking) Shoking(damage * engine::Time::deltaTime(), &object());
  UpdateHealthBar();
  if (currentHealth > 0) {
    Hit();
    return;
  }
  // One of the three is enough. This path does not go through Die(): no dieFX, no "SpawnItem"
  // message, and the object is destroyed at once.
  if (explosive || dieBehavior == DIEBEHAVIOR::BLOWUP || attackType == ATTACKTYPE::BOMBER) {
    // Dead before anything else happens: a second lethal hit in the same frame finds a corpse.
    isDead_ = true;
    isPlaying_ = false;
    isPlayerDetected_ = false;
    enemyState = ENEMYSTATE::DEATH;
    PlaceExplosionDeath();
    return;
  }
  if (dieBehavior == DIEBEHAVIOR::FALLOUT) {
    // The body is thrown upwards at 8 and its controller stops handling physics before Die() marks
    // it dead.
    velocity = vec3(0.0f, 8.0f, 0.0f);
    if (Controller2D* c = controller.get()) c->HandlePhysic = false;
  }
  Die();
}

void Enemy::PlaceExplosionDeath() {
  std::vector<const engine::SceneObject*> fx;
  // Empty entries are dropped before the draw, so a list of three with one gap picks from index 0
  // or 1 and still yields an effect.
  for (auto& e : explosionFX)
    if (e) fx.push_back(e.get());
  if (!fx.empty()) {
    const engine::SceneObject* pick =
        fx[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fx.size())))];
    engine::Clone(*pick, transform().position(), kNoRotation);
  }
  // A bomber goes off as its mine.
  if (attackType == ATTACKTYPE::BOMBER) {
    if (!bomberAttack) bomberAttack = Get<IEnemyBomberAttack>();
    if (IEnemyBomberAttack* bomb = bomberAttack.get()) bomb->BlowUp();
  }
  // Comes last because the effect needs the position and the mine is looked up on this object.
  engine::Destroy(object());
}

void Enemy::Hit() {
  SoundManager::PlaySfx(soundHit);
  switch (hitBehavior) {
    case HITBEHAVIOR::CANKNOCKBACK:
      KnockBack(knockBackForce);
      break;
    case HITBEHAVIOR::ChasePlayer:
      // Being hit counts as noticing the hero, with no pause; DetectPlayer() ignores it if he is
      // already noticed.
      DetectPlayer(0.0f);
      break;
    case HITBEHAVIOR::NONE:
      break;
  }
}

void Enemy::Die() {
  // Direct hits and burn or shock damage both lead here, so the item message, effects and sound
  // must be kept to one death. The object is not destroyed in this method.
  if (isDead_) return;
  isPlaying_ = false;
  isDead_ = true;
  isPlayerDetected_ = false;
  enemyState = ENEMYSTATE::DEATH;  // death overrides even the eating guard
  Parachute(false);
  ShowWarningIcon(false);
  if (dieFX) engine::Clone(*dieFX, transform().position(), dieFX->transform().rotation());
  engine::SendNamed(object(), "SpawnItem");
  if (enemyEffect == ENEMYEFFECT::FREEZE) {
    if (dieFrozenFX) PlacePooled(dieFrozenFX, vec3(hitPos, 0.0f));
  } else if (enemyEffect == ENEMYEFFECT::SHOKING) {
    UnShock();
  }
  if (enemyEffect == ENEMYEFFECT::EXPLOSION) {
    const vec2 at(transform().position());
    if (bloodPuddleFX) {
      int placed = 0;
      // The bound is drawn again at every test. With draws of 2, 3 or 4 the first two puddles are
      // certain; a third comes in 2 of 3 cases, and a fourth after that in 1 of 3.
      while (placed < engine::Random::Range(2, 5)) {
        PlacePooled(bloodPuddleFX, vec3(at + vec2(Spread(2.0f * randomBloodPuddlePoint.x),
                                                  Spread(2.0f * randomBloodPuddlePoint.y)),
                                        0.0f));
        ++placed;
      }
    }
    std::vector<engine::Ref<engine::SceneObject>> fx;
    for (auto& e : explosionFX)
      if (e) fx.push_back(e);
    if (!fx.empty()) {
      int placed = 0;
      // Redrawn likewise, from 1 or 2: one effect is certain and a second follows half the time.
      while (placed < engine::Random::Range(1, 3)) {
        auto& pick = fx[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fx.size())))];
        PlacePooled(pick, vec3(at + vec2(Spread(2.0f * randomBloodPuddlePoint.x),
                                         Spread(2.0f * randomBloodPuddlePoint.y)),
                               0.0f));
        ++placed;
      }
    }
    SoundManager::PlaySfx(soundDieBlow);
  } else {
    SoundManager::PlaySfx(soundDie);
  }
}

void Enemy::CheckDamagePerFrame(float damage) {
  if (enemyState == ENEMYSTATE::DEATH) return;
  currentHealth = HealthAfter(currentHealth, damage);
  UpdateHealthBar();
  // Damage over time skips Hit(), so it brings no hit sound and no knockback.
  if (currentHealth <= 0) Die();
}

// ---- detection ----

void Enemy::DetectPlayer(float delayChase) {
  if (isPlayerDetected_) return;
  // Set before the routine starts, so further sightings during the pause start neither a second
  // chase nor the sound again. DismissDetectPlayer() clears it.
  isPlayerDetected_ = true;
  SoundManager::PlaySfx(soundDetectPlayer);
  StartRoutine(ChaseRoutine(delayChase));
}

engine::Routine Enemy::ChaseRoutine(float delayChase) {
  SetEnemyState(ENEMYSTATE::IDLE);
  ShowWarningIcon(true);
  co_await engine::WaitSeconds(delayChase);
  ShowWarningIcon(false);
  // A pause that ends after death leaves the corpse alone.
  if (isDead_ || enemyState == ENEMYSTATE::ATTACK) co_return;
  SetEnemyState(ENEMYSTATE::WALK);
  if (detectPlayerAct != DETECTPLAYER::RushIntoPlayer) co_return;
  engine::SceneObject* hero = Hero();
  if (!hero) co_return;
  AnimSetTrigger("rushIntoPlayer");
  const vec2 own(transform().position());
  // The aim is taken once, 0.5 above the hero's position; if he moves afterwards, this routine
  // does not correct it.
  rushIntoPlayerPoint = vec2(hero->transform().position()) + vec2(0.0f, 0.5f);
  const vec2 to = rushIntoPlayerPoint - own;
  rushIntoPlayerDirection =
      glm::length(to) > 1e-6f ? glm::normalize(to) : vec2(isFacingRight() ? 1.0f : -1.0f, 0.0f);
  SetEnemyState(ENEMYSTATE::RUSHINTOPLAYER);
  SoundManager::PlaySfx(soundRushToPlayerAttack);
  const float heroX = hero->transform().position().x;
  // Turns only if the hero is behind: facing right at x = 5 with him at x = 3, it turns; with him
  // at 8 it does not.
  if ((isFacingRight() && heroX < own.x) || (!isFacingRight() && heroX > own.x)) TurnAround();
  // The rush is one way: the enemy is gone two seconds later whatever it met.
  engine::Destroy(object(), 2.0f);
}

void Enemy::DismissDetectPlayer() {
  isPlayerDetected_ = false;
}

// ---- level moments ----

void Enemy::IGameOver() {
  if (isDead_) return;
  isPlaying_ = false;
  // isPlaying_ is already off at this point; only the state is kept, so the eating goes on.
  if (enemyState == ENEMYSTATE::EATING) return;
  SetEnemyState(playerDieBehavior == PLAYERDIEBEHAVIOR::IDLE ? ENEMYSTATE::IDLE : ENEMYSTATE::WALK);
}

void Enemy::IOnRespawn() {
  if (isDead_) return;
  isPlaying_ = true;
  SetEnemyState(ENEMYSTATE::WALK);
  // Detection is cleared so that the enemy can notice the returned hero afresh; otherwise
  // DetectPlayer() would return at once.
  DismissDetectPlayer();
}

// ---- status effects ----

void Enemy::SetAnimatorEnabled(bool on) {
  if (engine::Animator* a = anim.get()) a->SetEnabled(on);
}

void Enemy::EndFreeze() {
  // Does nothing unless the enemy is frozen, so callers need not check first, and a timer that
  // ends after another effect took over leaves that effect alone.
  if (enemyEffect != ENEMYEFFECT::FREEZE) return;
  enemyEffect = ENEMYEFFECT::NONE;
  SetAnimatorEnabled(true);
}

void Enemy::DropBurnOrFreeze() {
  if (enemyEffect == ENEMYEFFECT::BURNING) enemyEffect = ENEMYEFFECT::NONE;
  EndFreeze();
}

void Enemy::Freeze(engine::SceneObject* /*instigator*/) {
  if (isDead_) return;
  // Shock and burn are ended before canBeFreeze is asked, so an enemy that cannot be frozen still
  // loses them.
  if (enemyEffect == ENEMYEFFECT::SHOKING) UnShock();
  if (enemyEffect == ENEMYEFFECT::FREEZE) return;  // a freeze is never lengthened
  if (enemyEffect == ENEMYEFFECT::BURNING) enemyEffect = ENEMYEFFECT::NONE;
  if (!canBeFreeze) return;
  enemyEffect = ENEMYEFFECT::FREEZE;
  SetAnimatorEnabled(false);
  // The wait is one second shorter than timeFreeze: 3 waits 2 seconds, and anything below 1 is
  // raised to no wait at all.
  StartRoutine(FreezeTimer(timeFreeze - 1.0f));
}

engine::Routine Enemy::FreezeTimer(float wait) {
  co_await engine::WaitSeconds(std::max(wait, 0.0f));
  UnFreeze();
}

void Enemy::UnFreeze() {
  EndFreeze();
}

void Enemy::Burning(float damage, engine::SceneObject* /*instigator*/) {
  // A burning enemy ignores further fire, so the first damage value and the first timer stand.
  if (isDead_ || enemyEffect == ENEMYEFFECT::BURNING) return;
  if (enemyEffect == ENEMYEFFECT::SHOKING) UnShock();
  EndFreeze();
  if (!canBeBurn) return;
  damageBurningPerFrame = damage;
  enemyEffect = ENEMYEFFECT::BURNING;
  // One second is taken off here as well: a timeBurn of 2.5 waits 1.5 seconds.
  StartRoutine(BurnTimer(timeBurn - 1.0f));
}

engine::Routine Enemy::BurnTimer(float wait) {
  co_await engine::WaitSeconds(std::max(wait, 0.0f));
  // An enemy that burnt to death goes with the flames.
  if (isDead_) {
    BurnOut();
    engine::Destroy(object());
    co_return;
  }
  BurnOut();
}

void Enemy::BurnOut() {
  if (enemyEffect == ENEMYEFFECT::BURNING) enemyEffect = ENEMYEFFECT::NONE;
}

void Enemy::Shoking(float damage, engine::SceneObject* /*instigator*/) {
  if (isDead_) return;
  // As with freezing, the other effects end even if canBeShock then refuses the shock.
  DropBurnOrFreeze();
  // A shock already running keeps its damage and its timer.
  if (enemyEffect == ENEMYEFFECT::SHOKING) return;
  if (!canBeShock) return;
  damageShockingPerFrame = damage;
  enemyEffect = ENEMYEFFECT::SHOKING;
  if (ShakingHelper* s = shakingHelper.get()) {
    s->SetEnabled(true);
    s->DoShake(true);
  }
  // The full time is used here, without the second that freeze and burn take off.
  StartRoutine(ShockTimer(timeShocking));
}

engine::Routine Enemy::ShockTimer(float wait) {
  co_await engine::WaitSeconds(std::max(wait, 0.0f));
  UnShock();
}

void Enemy::UnShock() {
  // The timer, Freeze(), Burning() and Die() may each end the shock; after the first, the rest
  // find nothing to do, so the pose is not restored twice.
  if (enemyEffect != ENEMYEFFECT::SHOKING) return;
  enemyEffect = ENEMYEFFECT::NONE;
  if (ShakingHelper* s = shakingHelper.get()) {
    // Back exactly where and how it stood when the shock began.
    s->RestorePose();
    s->SetEnabled(false);
  }
}

}  // namespace game
