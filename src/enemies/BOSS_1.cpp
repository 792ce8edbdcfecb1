/*
 * Runs a boss from its entrance to its death. Play leads to ShowUp, which turns on walking and
 * starts the attack rotation. The CoAction methods start attack routines that mark themselves busy
 * with flags; OnFrame reads those flags and works out a velocity, and OnLateFrame moves the body
 * by it. Several attacks only start an animation and leave the blow or shot to an Anim method
 * registered by name. TakeDamage leads to Die, which stops every routine and has to undo whatever
 * they left half done.
 */
#include "enemies/BOSS_1.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/GameManager.h"
#include "core/IBossHealthbar.h"
#include "core/IMenuFlow.h"
#include "core/IScreenFade.h"
#include "core/SpawnSystemHelper.h"
#include "enemies/Boss1AttackOrder.h"
#include "enemies/ChasingStone.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyPooling.h"
#include "enemies/FallingProjectileBullet.h"
#include "enemies/HealthBarEnemyNew.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/AfterimageTrail.h"
#include "engine/render/ScreenShake.h"
#include "engine/render/SpriteRenderer.h"
#include "player/Controller2D.h"
#include "player/ControllerInput.h"
#include "player/DartCreator.h"
#include "player/Player.h"
#include "player/TornadoBullet.h"

namespace game {

using engine::vec2;
using engine::vec3;

namespace {

// Without a game manager the level counts as not playing, so the boss stands still.
bool LevelPlaying() {
  GameManager* gm = GameManager::Instance.get();
  return gm && gm->State == GameState::Playing;
}

engine::LayerMask PlayerLayer() {
  GameManager* gm = GameManager::Instance.get();
  return gm ? gm->playerLayer : engine::LayerMask();
}

// A 2D step of at most `maxStep` from `from` towards `to`, at depth 0.
vec3 MoveTowards(vec3 from, vec3 to, float maxStep) {
  const vec2 d = vec2(to) - vec2(from);
  const float len = glm::length(d);
  // Within one step it lands exactly on the target, so callers never overshoot; the length test
  // also keeps the division away from zero. From (0, 0) to (3, 4) with maxStep 1 the length is 5
  // and the result (0.6, 0.8).
  if (len <= maxStep || len < 1e-6f) return vec3(vec2(to), 0.0f);
  return vec3(vec2(from) + d / len * maxStep, 0.0f);
}

float Distance2D(vec3 a, vec3 b) {
  return glm::length(vec2(a) - vec2(b));
}

void Trigger(engine::Animator* a, std::string_view name) {
  // FinishingDeath disables the animator, and from then on triggers are dropped here.
  if (a && a->enabled()) a->SetTrigger(name);
}

void SetBool(engine::Animator* a, std::string_view name, bool v) {
  if (a) a->SetBool(name, v);
}

// A copy of an effect template that removes itself after a while.
engine::SceneObject* Effect(const engine::Ref<engine::SceneObject>& fx, vec3 at, float life = 3.0f) {
  engine::SceneObject* t = fx.get();
  if (!t) return nullptr;
  engine::SceneObject& copy = engine::Clone(*t, vec3(vec2(at), 0.0f), engine::quat(1, 0, 0, 0));
  engine::Destroy(copy, life);
  return &copy;
}

}  // namespace

void BOSS_1::DeclareFields(engine::Fields<BOSS_1>& f) {
  f("bossType", &BOSS_1::bossType);
  f("bossIcon", &BOSS_1::bossIcon);
  f("deadBehavior", &BOSS_1::deadBehavior);
  f("speed", &BOSS_1::speed);
  f("health", &BOSS_1::health);
  f("currentHealth", &BOSS_1::currentHealth);
  f("healthBarOffset", &BOSS_1::healthBarOffset);
  f("gravity", &BOSS_1::gravity);
  f("_eqTime", &BOSS_1::_eqTime);
  f("_eqSpeed", &BOSS_1::_eqSpeed);
  f("_eqSize", &BOSS_1::_eqSize);
  f("centerPoint", &BOSS_1::centerPoint);
  f("deadFX", &BOSS_1::deadFX);
  f("showupSound", &BOSS_1::showupSound);
  f("attackSound", &BOSS_1::attackSound);
  f("deadSound", &BOSS_1::deadSound);
  f("hurtSound", &BOSS_1::hurtSound);
  f("isDead", &BOSS_1::isDead);
  f("boss1AttackOrder", &BOSS_1::boss1AttackOrder);
  f("moving", &BOSS_1::moving);
  f("mulSpeed", &BOSS_1::mulSpeed);
  f("dieExplosionFX", &BOSS_1::dieExplosionFX);
  f("dieExplosionSize", &BOSS_1::dieExplosionSize);
  f("dieExplosionSound", &BOSS_1::dieExplosionSound);
  f("blinking", &BOSS_1::blinking);
  f("whiteMaterial", &BOSS_1::whiteMaterial);
  f("punchType", &BOSS_1::punchType);
  f("MA_rate", &BOSS_1::MA_rate);
  f("meleeDamageZone", &BOSS_1::meleeDamageZone);
  f("givePlayerDamage", &BOSS_1::givePlayerDamage);
  f("MeleePoint", &BOSS_1::MeleePoint);
  f("animMeleeAttackTrigger", &BOSS_1::animMeleeAttackTrigger);

  f("disappearSound", &BOSS_1::disappearSound);
  f("disappearPointGroup", &BOSS_1::disappearPointGroup);
  f("disappearPoints", &BOSS_1::disappearPoints);
  f("characterImage", &BOSS_1::characterImage);

  f("useTrack", &BOSS_1::useTrack);
  f("ts_timeToLive", &BOSS_1::ts_timeToLive);
  f("Stone", &BOSS_1::Stone);
  f("attackPoint", &BOSS_1::attackPoint);
  f("speadBullet", &BOSS_1::speadBullet);
  f("throwSound", &BOSS_1::throwSound);

  f("speedAttackSound", &BOSS_1::speedAttackSound);
  f("speedAttackTime", &BOSS_1::speedAttackTime);
  f("Speed", &BOSS_1::Speed);
  f("speedAttackUseGhostFX", &BOSS_1::speedAttackUseGhostFX);

  f("useWaveAnimation", &BOSS_1::useWaveAnimation);
  f("SuperAttackBullet", &BOSS_1::SuperAttackBullet);
  f("delayPerAttack", &BOSS_1::delayPerAttack);
  f("attackTimes", &BOSS_1::attackTimes);
  f("superAttackSound", &BOSS_1::superAttackSound);

  f("numberBulletFA", &BOSS_1::numberBulletFA);
  f("delayFA", &BOSS_1::delayFA);
  f("speedFA", &BOSS_1::speedFA);
  f("spaceFA", &BOSS_1::spaceFA);
  f("distancePlayerHeadFA", &BOSS_1::distancePlayerHeadFA);
  f("soundBPrepareFA", &BOSS_1::soundBPrepareFA);
  f("soundAttackFA", &BOSS_1::soundAttackFA);
  f("fallingAttackBullet", &BOSS_1::fallingAttackBullet);
  f("layerGround", &BOSS_1::layerGround);

  f("flyPointGroup", &BOSS_1::flyPointGroup);
  f("flyPoints", &BOSS_1::flyPoints);
  f("fly_speed", &BOSS_1::fly_speed);
  f("waitingBeforeAttack", &BOSS_1::waitingBeforeAttack);
  f("flyAttackSpeed", &BOSS_1::flyAttackSpeed);
  f("flyingAttackDamage", &BOSS_1::flyingAttackDamage);
  f("FlyingAttackBeginFX", &BOSS_1::FlyingAttackBeginFX);
  f("FlyingAttackEndFX", &BOSS_1::FlyingAttackEndFX);
  f("soundFlyingAttackPrepare", &BOSS_1::soundFlyingAttackPrepare);
  f("soundFlyingAttackExplosion", &BOSS_1::soundFlyingAttackExplosion);
  f("airAttackSound", &BOSS_1::airAttackSound);
  f("spreadBullet", &BOSS_1::spreadBullet);
  f("spreadBulletAttackSound", &BOSS_1::spreadBulletAttackSound);

  f("TA_Trigger", &BOSS_1::TA_Trigger);
  f("TA_twoDirection", &BOSS_1::TA_twoDirection);
  f("TA_damagePerBullet", &BOSS_1::TA_damagePerBullet);
  f("TA_bulletSpeed", &BOSS_1::TA_bulletSpeed);
  f("TA_Tornado", &BOSS_1::TA_Tornado);
  f("TA_sound", &BOSS_1::TA_sound);
  f("TA_numberOfTornado", &BOSS_1::TA_numberOfTornado);
  f("TA_timneDelayTornado", &BOSS_1::TA_timneDelayTornado);
  f("TA_earthQuakeFX", &BOSS_1::TA_earthQuakeFX);

  f("BA_bullet", &BOSS_1::BA_bullet);
  f("BA_startPoint", &BOSS_1::BA_startPoint);
  f("BA_distance", &BOSS_1::BA_distance);
  f("BA_bulletSpeed", &BOSS_1::BA_bulletSpeed);
  f("BA_soundBegin", &BOSS_1::BA_soundBegin);
  f("BA_soundEnd", &BOSS_1::BA_soundEnd);
}

void BOSS_1::DeclareMethods(engine::Methods<BOSS_1>& m) {
  // MeleeAttack and Die pass "FinishMeleeAttack" and "DisableBoss" to CallLater as text, so a name
  // changed here must change there too.
  m("FinishMeleeAttack", &BOSS_1::FinishMeleeAttack);
  m("AnimMeleeAttack", &BOSS_1::AnimMeleeAttack);
  m("DisableBoss", &BOSS_1::DisableBoss);
  m("AnimThrowAttack", &BOSS_1::AnimThrowAttack);
  m("AnimSpreadAttack", &BOSS_1::AnimSpreadAttack);
  m("AnimTornatoAttack", &BOSS_1::AnimTornatoAttack);
  m("AnimBoomerang", &BOSS_1::AnimBoomerang);
}

// ------------------------------------------------------------------ pure rules

int32_t BOSS_1::StartHealth(int32_t baseHealth, float multiplier) {
  // A multiplier that is not a positive number would leave a boss that can never be hurt
  // (or one already dead); the enemy rule keeps it at 1 health at least.
  return Enemy::ScaledHealth(baseHealth, multiplier);
}

// Stacked stones start half a unit apart: i = 0, 1, 2 add 0, 0.5 and 1 to the height. Otherwise
// they share one point and differ only in their aim.
vec3 BOSS_1::StoneStart(vec3 point, int i, bool stacked) {
  return stacked ? point + vec3(0.0f, 0.5f * static_cast<float>(i), 0.0f) : point;
}

// Spreads the aims around 0 in whole steps: count 3 gives 1, 0, -1. An even count leans to the
// positive side: 4 gives 2, 1, 0, -1.
int BOSS_1::StoneAim(int i, int count) {
  return count / 2 - i;
}

// A negative ceilingDistance means that no ceiling was found. With distancePlayerHead 5, a ceiling
// at 3 puts the row at 2.4, just under it; a ceiling at 8, or none, leaves it at 5.
float BOSS_1::FallingRowHeight(float distancePlayerHead, float ceilingDistance) {
  if (ceilingDistance >= 0.0f && ceilingDistance < distancePlayerHead) return ceilingDistance - 0.6f;
  return distancePlayerHead;
}

// The share of the way out: 0 at phase 0, 1 at half pi and 0 again at pi. The clamp matters on the
// last frame, where the phase can pass pi and the sine turns negative, which would put the
// boomerang behind the hand.
float BOSS_1::BoomerangReach(float phase) {
  return std::clamp(std::sin(phase), 0.0f, 1.0f);
}

// Punches and stone throws from the ground do not count as busy. A new attack flag belongs here,
// in ClearBusyFlags and, if the boss must stand still for it, in the standstill test of OnFrame.
bool BOSS_1::AnyAttackBusy() const {
  return disapearing || isAttackSpeed || isSuperAttacking || isFallingObjectAttack || isFlyingAttack ||
         isFlyingAttackPrepare || isTornadoAttacking || isBoomerangeAttacking;
}

// ------------------------------------------------------------------ start

Player* BOSS_1::Hero() const {
  GameManager* gm = GameManager::Instance.get();
  return gm ? gm->PlayerAs<Player>() : nullptr;
}

vec3 BOSS_1::HeroCenter() const {
  Player* p = Hero();
  if (!p) return transform().position();
  // Tries the hero's marked centre, then the middle of its collision box, then its plain position.
  if (engine::SceneObject* c = p->centerPoint.get()) return c->transform().position();
  if (Controller2D* c = p->controller.get())
    if (engine::BoxCollider* box = c->boxcollider.get()) return vec3(box->bounds().center(), 0.0f);
  return p->transform().position();
}

bool BOSS_1::isFacingRight() const {
  // Facing is read from the rotation, while walking uses _direction. Flip changes both, and they
  // must stay in step.
  return transform().right().x > 0.0f;
}

void BOSS_1::BuildPoints(engine::Ref<engine::SceneObject>& group, std::vector<vec3>& out) {
  engine::SceneObject* g = group.get();
  if (!g) return;
  // Cleared only once a group is known, so points listed directly are kept when there is no group.
  out.clear();
  const vec3 own = g->transform().position();
  std::vector<engine::Transform*> stack{&g->transform()};
  while (!stack.empty()) {
    engine::Transform* t = stack.back();
    stack.pop_back();
    // The group itself is recognised by its position, so a child lying exactly on it is left out
    // too.
    if (t->position() != own) out.push_back(t->position());
    const auto& kids = t->children();
    // Pushed in reverse because the stack gives back the last one first; the points come out in
    // the order of the children.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  // The points stay where they are while the boss moves about.
  g->transform().SetParent(nullptr, true);
}

void BOSS_1::OnFirstFrame() {
  Start();
}

void BOSS_1::Start() {
  // Both the first frame and Play call this, whichever comes first, and the setup must happen
  // once: a second pass would refill the health.
  if (started_) return;
  started_ = true;
  controller = Get<Controller2D>();
  checkTargetHelper = Get<CheckTargetHelper>();
  if (!anim) anim = object().GetInChildren<engine::Animator>();
  // Its own rotation: the one on this object, else the one aimed at it. A scene with two bosses
  // keeps both attacking.
  if (!boss1AttackOrder) boss1AttackOrder = Get<Boss1AttackOrder>();
  if (!boss1AttackOrder)
    for (Boss1AttackOrder* order : engine::FindAll<Boss1AttackOrder>(true))
      if (order->BossTarget.get() == this) boss1AttackOrder = order;
  if (!characterImage) characterImage = object().GetInChildren<engine::SpriteRenderer>();
  // The normal material is remembered before Blink can swap it; Blink and Die put this one back.
  if (engine::SpriteRenderer* body = characterImage.get()) objMat = body->material;
  _direction = vec2(isFacingRight() ? 1.0f : -1.0f, 0.0f);
  // The health is worked out from the base value and the multiplier, so whatever currentHealth
  // held before is overwritten.
  maxHealth_ = StartHealth(health, Enemy::HealthMultiplier());
  currentHealth = maxHealth_;
  ghostSprite = object().GetInChildren<engine::AfterimageTrail>(true);
  SetGhost(false);
  // The groups are detached before the boss first walks, so their points are those of its starting
  // place.
  BuildPoints(flyPointGroup, flyPoints);
  BuildPoints(disappearPointGroup, disappearPoints);
}

void BOSS_1::SetGhost(bool on) {
  if (engine::AfterimageTrail* t = ghostSprite.get()) t->SetOn(on);
}

void BOSS_1::Play() {
  if (isPlaying) return;
  // Play may come before the first frame, and ShowUp needs the health and the animator that Start
  // prepares.
  Start();
  // From here on hits count, so the boss can already be hurt during its entrance.
  isPlaying = true;
  StartRoutine(ShowUp());
}

engine::Routine BOSS_1::ShowUp() {
  if (bossType == BOSSTYPE::BOSS) {
    // The bar's full mark is the health the boss really has.
    if (IBossHealthbar* bar = IBossHealthbar::Current.get())
      bar->Init(bossIcon, maxHealth_);
    else
      engine::log::Warn("No BossHealthbar in the scene: {}'s health is not shown", object().name());
  } else {
    healthBar = HealthBarEnemyNew::CreateFor(object(), healthBarOffset);
  }
  SoundManager::PlaySfx(showupSound);
  Trigger(anim.get(), "showup");
  co_await engine::WaitSeconds(1.0f);
  // Walking and the rotation wait for the entrance second to pass; until now moving has not been
  // turned on here.
  moving = true;
  // The dart routine is started on the boss, so StopAllRoutines ends it along with the attacks.
  if (DartCreator* darts = DartCreator::Instance.get()) StartRoutine(darts->createDart());
  if (Boss1AttackOrder* order = boss1AttackOrder.get())
    order->Play();
  else
    ReportMissingOnce(object().name() + " has no Boss1AttackOrder: it only walks and punches");
}

// ------------------------------------------------------------------ frames

void BOSS_1::OnFrame() {
  engine::Animator* a = anim.get();
  if (a) a->SetFloat("speed", std::abs(velocity.x));
  Player* hero = Hero();
  // The speed rush is left out on purpose, as it needs the walking code below.
  // isFlyingAttackPrepare needs no mention, because it is set only while isFlyingAttack is.
  const bool standstill = isDead || !LevelPlaying() || !hero || !hero->isPlaying() || disapearing ||
                          isSuperAttacking || isFallingObjectAttack || isFlyingAttack || isTornadoAttacking ||
                          isBoomerangeAttacking;
  if (standstill) {
    velocity.x = 0.0f;
    // During the ground flames the boss stays in place but keeps turning to the hero.
    if (isSuperAttacking && !isDead) LookAtPlayer();
    return;
  }
  const float dt = engine::Time::deltaTime();
  bool walk = true;
  if (moving) {
    // The boss looks the way it faces first, then behind it: a hero who stays at its back is
    // still seen.
    engine::SceneObject* seen = nullptr;
    if (CheckTargetHelper* probe = checkTargetHelper.get()) {
      const int facing = _direction.x > 0.0f ? 1 : -1;
      seen = probe->CheckTarget(facing);
      if (!seen) seen = probe->CheckTarget(-facing);
    }
    if (seen) {
      isPlayerInRange = true;
      const float d = std::abs(seen->transform().position().x - transform().position().x);
      Controller2D* heroMover = hero->controller.get();
      const bool heroGrounded = heroMover && heroMover->collisions.below;
      // Two stopping distances: under 0.3 for a hero in the air, up to 0.1 for one on the ground.
      // At 0.2 the boss waits for a jumping hero but keeps walking to a standing one. The turn
      // further down is reached only outside these distances, so the boss does not flip back and
      // forth on top of the hero.
      if (d < 0.3f && !heroGrounded) {
        walk = false;  // waits under a jumping hero
      } else if (d <= 0.1f) {
        walk = false;
      } else {
        const float x = transform().position().x, hx = seen->transform().position().x;
        if ((isFacingRight() && x > hx) || (!isFacingRight() && x < hx)) Flip();
      }
    } else {
      isPlayerInRange = false;
      walk = false;
    }
  }

  // The time must be past the last punch plus MA_rate: with a punch at 10 and a rate of 2, the
  // next can start just after 12.
  const bool autoPunch = !isMeleeAttacking && engine::Time::time() > ME_LastAttack + MA_rate &&
                         punchType == PUNCHTYPE::Auto && !isFlyingAttack && !isFallingObjectAttack &&
                         !isSuperAttacking && !disapearing && !isTornadoAttacking && !isBoomerangeAttacking;
  // With OnlySpeedAttack the fist is used only while SpeedAttackCo holds isAttackSpeed.
  const bool rushPunch = punchType == PUNCHTYPE::OnlySpeedAttack && isAttackSpeed;
  // The overlap query comes last, so it runs only on frames when a punch is allowed.
  if ((autoPunch || rushPunch) && HeroInFist()) {
    MeleeAttack();
    // Keeps the boss on the spot for 1 to 3 seconds after the punch starts.
    StartRoutine(IdleDelay(1.0f, 3.0f));
  }

  if (moving) {
    Controller2D* c = controller.get();
    const bool grounded = c && c->collisions.below;
    // velocityXSmoothing carries the easing from frame to frame. The longer time in the air makes
    // the boss slower to change speed there.
    velocity.x = engine::math::SmoothDamp(velocity.x, _direction.x * speed * mulSpeed, velocityXSmoothing,
                                          grounded ? 0.1f : 0.2f, dt);
  } else {
    velocity.x = 0.0f;
  }
  velocity.y -= gravity * dt;
  // Applied after the easing, so the boss stops at once but gathers speed gradually.
  if (!walk || !moving) velocity.x = 0.0f;
}

void BOSS_1::OnLateFrame() {
  Controller2D* c = controller.get();
  const float dt = engine::Time::deltaTime();
  if (isDead) {
    // A boss killed in the air comes down to the ground.
    if (!c || c->collisions.below) return;
    // OnFrame returns before its gravity step for a dead boss, so the fall is worked out here,
    // straight down.
    velocity = vec3(0.0f, velocity.y - gravity * dt, 0.0f);
    c->Move(velocity * dt, false);
    if (c->collisions.below || c->collisions.above) velocity.y = 0.0f;
    return;
  }
  // The flight routines set the position themselves; any velocity left would pull the boss off
  // their path.
  if (isFlyingAttack) velocity = vec3(0.0f);
  if (!c) return;
  c->Move(velocity * dt, false);
  // Without this reset, gravity would add up for as long as the boss stands on the ground.
  if (c->collisions.above || c->collisions.below) velocity.y = 0.0f;
}

// ------------------------------------------------------------------ turning and pauses

void BOSS_1::Flip() {
  // Read before the rotation changes, since isFacingRight looks at that very rotation.
  const bool wasRight = isFacingRight();
  _direction = -_direction;
  transform().SetRotation(engine::math::Euler(0.0f, wasRight ? 180.0f : 0.0f, 0.0f));
}

void BOSS_1::LookAtPlayer() {
  Player* hero = Hero();
  if (!hero) return;
  const float x = transform().position().x, hx = hero->transform().position().x;
  // Both comparisons are strict, so a boss exactly level with the hero keeps its side.
  if ((isFacingRight() && x > hx) || (!isFacingRight() && x < hx)) Flip();
}

engine::Routine BOSS_1::IdleDelay(float min, float max) {
  // Callers start this beside their own work, so an animation or a shot goes on while the feet
  // rest.
  moving = false;
  co_await engine::WaitSeconds(engine::Random::Range(min, max));
  moving = true;
}

// ------------------------------------------------------------------ punch

engine::SceneObject* BOSS_1::HeroInFist() const {
  engine::SceneObject* point = MeleePoint.get();
  // Without a MeleePoint the boss's own position is used. AnimMeleeAttack picks its point and
  // radius the same way, so the test that starts a punch and the blow itself cover the same
  // circle.
  const vec2 at = point ? vec2(point->transform().position()) : vec2(transform().position());
  engine::Collider* hit = engine::Physics::OverlapCircle(at, meleeDamageZone, PlayerLayer());
  return hit ? &hit->object() : nullptr;
}

// Only starts the punch and its cooldown. The damage is dealt in AnimMeleeAttack, and
// isMeleeAttacking holds back further automatic punches until the delayed FinishMeleeAttack call.
void BOSS_1::MeleeAttack() {
  isMeleeAttacking = true;
  ME_LastAttack = static_cast<float>(engine::Time::time());
  Trigger(anim.get(), animMeleeAttackTrigger);
  CallLater("FinishMeleeAttack", 1.0f);
}

void BOSS_1::AnimMeleeAttack() {
  if (isDead) return;
  engine::SceneObject* point = MeleePoint.get();
  const vec2 at = point ? vec2(point->transform().position()) : vec2(transform().position());
  // The circle is tested again at the moment of the blow, so a hero who has left it since the
  // punch started is not hurt.
  if (engine::Collider* hit = engine::Physics::OverlapCircle(at, meleeDamageZone, PlayerLayer()))
    if (ICanTakeDamage* target = hit->object().Get<ICanTakeDamage>())
      target->TakeDamage(givePlayerDamage, vec2(0.0f, 3.0f), &object(), vec3(at, 0.0f));
  SoundManager::PlaySfx(attackSound);
}

void BOSS_1::DisableBoss() {
  // Die schedules this for 2 seconds after the death; it shows the effect and leaves the object
  // active.
  Effect(deadFX, transform().position());
}

// ------------------------------------------------------------------ damage and death

void BOSS_1::TakeDamage(int32_t damage, vec2, engine::SceneObject*, vec3) {
  // The boss cannot be hurt before Play, once dead, while teleporting, or from the start of a dive
  // until the flight ends. On its way to a fly point it still can.
  if (!isPlaying || isDead || disapearing || isFlyingAttackPrepare) return;
  currentHealth = Enemy::HealthAfter(currentHealth, damage);
  // Health is a whole number, so below 1 means nothing is left.
  isDead = currentHealth < 1;
  // The boss bar learned the maximum in ShowUp and takes plain health; the small bar over other
  // bosses takes a fraction of the maximum.
  if (bossType == BOSSTYPE::BOSS) {
    if (IBossHealthbar* bar = IBossHealthbar::Current.get()) bar->UpdateHealth(currentHealth);
  } else if (HealthBarEnemyNew* bar = healthBar.get()) {
    bar->UpdateValue(IBossHealthbar::Fraction(currentHealth, static_cast<float>(maxHealth_)));
  }
  if (!isDead) {
    // The hit animation is held back during a punch, so it does not cut into the one that is
    // playing.
    if (!isMeleeAttacking) Trigger(anim.get(), "hit");
    StartRoutine(Blink());
    SoundManager::PlaySfx(hurtSound, 0.7f);
    return;
  }
  Die();
}

void BOSS_1::ClearBusyFlags() {
  // The attack routines clear their flags in their last lines, which a stopped routine never
  // reaches. Every flag they set must therefore be reset here, and so must the speed factor of a
  // broken-off rush.
  disapearing = isAttackSpeed = isSuperAttacking = isFallingObjectAttack = false;
  isFlyingAttack = isFlyingAttackPrepare = isTornadoAttacking = isBoomerangeAttacking = false;
  isMeleeAttacking = TA_allowSpawn = allowThrowObject = false;
  isBlinking = false;
  mulSpeed = 1.0f;
  moving = false;
}

void BOSS_1::Die() {
  // Whatever was under way ends here, and no flag is left set for the rotation to wait on.
  StopAllRoutines();
  // Must come before the CallLater further down, or the scheduled DisableBoss would be dropped
  // with the old calls. In the same way, routines are stopped before FinishingDeath starts.
  CancelCalls();
  ClearBusyFlags();
  SetGhost(false);
  // Blink may have been stopped in its white half.
  if (engine::SpriteRenderer* body = characterImage.get()) body->material = objMat;
  // The routine that moved the boomerang and would have removed it is gone, so it would hang in
  // the air.
  if (engine::SceneObject* b = _BA_bullet.get()) engine::Destroy(*b);
  _BA_bullet = nullptr;
  engine::Animator* a = anim.get();
  SetBool(a, "isFlying", false);
  SetBool(a, "isFlyingAttack", false);
  SetBool(a, "boomerangAttack", false);
  SetBool(a, "isDead", true);
  for (engine::BoxCollider* b : object().GetAll<engine::BoxCollider>()) b->SetEnabled(false);
  for (engine::CircleCollider* c : object().GetAll<engine::CircleCollider>()) c->SetEnabled(false);
  velocity.x = 0.0f;
  // A rising boss loses its upward speed, so OnLateFrame only has to bring it down.
  if (velocity.y > 0.0f) velocity.y = 0.0f;
  // Two endings: one plays the long explosion scene and finishes the level, the other plays the
  // die animation and sound and leaves a drop.
  if (deadBehavior == DEAD_BEHAIVIOR::FinishLevel) {
    StartRoutine(FinishingDeath());
    return;
  }
  Trigger(a, "die");
  CallLater("DisableBoss", 2.0f);
  SoundManager::PlaySfx(deadSound);
  engine::SendNamed(object(), "SpawnItem");  // the drop, when the boss carries one
}

engine::Routine BOSS_1::Blink() {
  isBlinking = true;
  // One round lasts 0.4 seconds, half white and half normal. With blinking 1.5 this is 3.75, cut
  // to 3 rounds or 1.2 seconds; anything below 0.4 gives no flash.
  const int n = static_cast<int>(blinking * 0.5f / 0.2f);
  engine::SpriteRenderer* body = characterImage.get();
  for (int i = 0; i < n; ++i) {
    // The renderer is fetched again after each wait, because it may have been destroyed meanwhile.
    if ((body = characterImage.get())) body->material = whiteMaterial;
    co_await engine::WaitSeconds(0.2f);
    if ((body = characterImage.get())) body->material = objMat;
    co_await engine::WaitSeconds(0.2f);
  }
  if ((body = characterImage.get())) body->material = objMat;
  isBlinking = false;
}

void BOSS_1::Explode() {
  // Blasts spread to both sides but only upwards from the boss's position: a size of (2, 3) gives
  // x from -2 to 2 and y from 0 to 3.
  const vec3 at =
      transform().position() + vec3(engine::Random::Range(-dieExplosionSize.x, dieExplosionSize.x),
                                    engine::Random::Range(0.0f, dieExplosionSize.y), 0.0f);
  Effect(dieExplosionFX, at);
  SoundManager::PlaySfx(dieExplosionSound);
  engine::ScreenShake::Shake(_eqTime, _eqSpeed, _eqSize);
}

engine::Routine BOSS_1::FinishingDeath() {
  SoundManager::PauseMusic(true);
  // Stopping the animator holds the last pose through the explosions.
  if (engine::Animator* a = anim.get()) a->SetEnabled(false);
  // Set before GameFinish below, so the three stars are already there when the level ends.
  if (GameManager* gm = GameManager::Instance.get()) gm->MissionStarCollected = 3;
  if (ControllerInput* input = ControllerInput::Instance.get()) input->StopMove();
  if (IMenuFlow* menus = engine::FindFirst<IMenuFlow>()) {
    menus->TurnController(false);
    menus->TurnGUI(false);
  }
  // From here to GameFinish it takes 4.5 seconds: 1 of stillness, 3 blasts in 1.5 and 4 more
  // behind the white flash in 2.
  co_await engine::WaitSeconds(1.0f);
  for (int i = 0; i < 3; ++i) {
    Explode();
    co_await engine::WaitSeconds(0.5f);
  }
  IScreenFade* flash = engine::FindFirst<IScreenFade>(true);
  if (flash) flash->Show(2.0f, engine::Color::White());
  for (int i = 0; i < 4; ++i) {
    Explode();
    co_await engine::WaitSeconds(0.5f);
  }
  // Looked up again, since the object found before the waits may no longer exist.
  if ((flash = engine::FindFirst<IScreenFade>(true))) flash->Hide(1.0f);
  if (GameManager* gm = GameManager::Instance.get()) gm->GameFinish(1);
  object().SetActive(false);
}

void BOSS_1::IGameOver() {
  // Stopping the routines would leave the boomerang with nothing to move or remove it.
  if (engine::SceneObject* b = _BA_bullet.get()) engine::Destroy(*b);
  _BA_bullet = nullptr;
  StopAllRoutines();
}

// ------------------------------------------------------------------ teleport

void BOSS_1::DisappearShowAction() {
  StartRoutine(DisappearCo());
}

engine::Routine BOSS_1::DisappearCo() {
  // Tested before the flag is set, so leaving here does not keep the boss marked as busy.
  if (disappearPoints.empty()) {
    ReportMissingOnce(object().name() + " has no teleport points");
    co_return;
  }
  // Held for both one-second halves, this stops walking and makes hits count for nothing.
  disapearing = true;
  SoundManager::PlaySfx(disappearSound);
  Trigger(anim.get(), "disappear");
  co_await engine::WaitSeconds(1.0f);
  const vec3 to = disappearPoints[engine::Random::Range(0, static_cast<int>(disappearPoints.size()))];
  // Only x and y come from the point; the boss keeps its own depth.
  transform().SetPosition(vec3(vec2(to), transform().position().z));
  // Falling speed gathered at the old place must not carry on at the new one.
  velocity = vec3(0.0f);
  LookAtPlayer();
  SoundManager::PlaySfx(disappearSound);
  Trigger(anim.get(), "showup");
  co_await engine::WaitSeconds(1.0f);
  disapearing = false;
}

// ------------------------------------------------------------------ stone throw

void BOSS_1::ThrowStoneCoAction() {
  StartRoutine(ThrowStoneCo());
}

engine::Routine BOSS_1::ThrowStoneCo() {
  SoundManager::PlaySfx(throwSound);
  // Only the animation starts here; the stones are made in AnimThrowAttack, so without that call
  // nothing is thrown.
  Trigger(anim.get(), "Throw");
  StartRoutine(IdleDelay(0.2f, 1.0f));
  co_return;
}

void BOSS_1::AnimThrowAttack() {
  if (isDead) return;
  engine::SceneObject* stone = Stone.get();
  if (!stone) {
    ReportMissingOnce(object().name() + " throws without a Stone template");
    return;
  }
  engine::SceneObject* point = attackPoint.get();
  const vec3 from = point ? point->transform().position() : transform().position();
  for (int i = 0; i < speadBullet; ++i) {
    engine::SceneObject& copy =
        engine::Clone(*stone, StoneStart(from, i, useTrack), engine::quat(1, 0, 0, 0));
    if (ChasingStone* s = copy.Get<ChasingStone>())
      s->Init(static_cast<float>(StoneAim(i, speadBullet)), 0.0f, useTrack);
    // Each stone gets its own time limit, so one that hits nothing still disappears.
    engine::Destroy(copy, ts_timeToLive);
  }
}

// ------------------------------------------------------------------ speed rush

void BOSS_1::SpeedAttackCoAction() {
  StartRoutine(SpeedAttackCo());
}

engine::Routine BOSS_1::SpeedAttackCo() {
  SoundManager::PlaySfx(speedAttackSound);
  isAttackSpeed = true;
  // The rush is ordinary walking with a larger factor: with speed 2 and Speed 3, OnFrame eases
  // towards 6 instead of 2.
  mulSpeed = Speed;
  if (speedAttackUseGhostFX) SetGhost(true);
  co_await engine::WaitSeconds(speedAttackTime);
  mulSpeed = 1.0f;
  isAttackSpeed = false;
  SetGhost(false);
}

// ------------------------------------------------------------------ ground flames

void BOSS_1::SuperAttackCoAction() {
  StartRoutine(SuperAttackCo());
}

engine::Routine BOSS_1::SuperAttackCo() {
  superAttackCurrentBulletNumber = 0;
  isSuperAttacking = true;
  // The level state is tested before each shot, so the series breaks off when play stops and the
  // flag below is still cleared. With attackTimes 3 and delayPerAttack 0.5 the boss is held for
  // 1.5 seconds.
  while (superAttackCurrentBulletNumber < attackTimes && LevelPlaying()) {
    // The flame appears where the template itself stands, with its rotation, not at the boss.
    if (engine::SceneObject* t = SuperAttackBullet.get())
      engine::Clone(*t, t->transform().position(), t->transform().rotation());
    if (useWaveAnimation) Trigger(anim.get(), "SuperAttack");
    SoundManager::PlaySfx(superAttackSound);
    co_await engine::WaitSeconds(delayPerAttack);
    ++superAttackCurrentBulletNumber;
  }
  isSuperAttacking = false;
}

// ------------------------------------------------------------------ falling bullets

void BOSS_1::FallingObjectAttackCoAction() {
  StartRoutine(FallingObjectAttackCo());
}

engine::Routine BOSS_1::FallingObjectAttackCo() {
  isFallingObjectAttack = true;
  Player* hero = Hero();
  const vec3 heroPos = hero ? hero->transform().position() : transform().position();
  // The ray starts 1 above the hero's position, but the distance below is measured from the
  // position itself: a surface 2 above the ray's start counts as 3. A miss becomes -1, the value
  // FallingRowHeight takes as no ceiling.
  const engine::RaycastHit up =
      engine::Physics::Raycast(vec2(heroPos) + vec2(0.0f, 1.0f), vec2(0.0f, 1.0f), 100.0f, layerGround);
  const float ceiling = up ? glm::length(up.point - vec2(heroPos)) : -1.0f;
  const float h = FallingRowHeight(distancePlayerHeadFA, ceiling);
  if (engine::SceneObject* t = fallingAttackBullet.get()) {
    engine::SceneObject& row =
        engine::Clone(*t, vec3(vec2(heroPos) + vec2(0.0f, h), 0.0f), engine::quat(1, 0, 0, 0));
    if (FallingProjectileBullet* r = row.Get<FallingProjectileBullet>())
      r->Init(numberBulletFA, delayFA, speedFA, spaceFA);
  } else {
    ReportMissingOnce(object().name() + " has no falling row template");
  }
  Trigger(anim.get(), "fallingAttack");
  SoundManager::PlaySfx(soundBPrepareFA);
  // Ends 0.1 seconds ahead of the delay given to the row: delayFA 1 waits 0.9. Short delays are
  // held at 0 instead of going negative.
  co_await engine::WaitSeconds(std::max(delayFA - 0.1f, 0.0f));
  Trigger(anim.get(), "fallingAttackB");
  SoundManager::PlaySfx(soundAttackFA);
  co_await engine::WaitSeconds(1.0f);
  isFallingObjectAttack = false;
}

// ------------------------------------------------------------------ flying attacks

void BOSS_1::FlyingAttackCoAction(bool throwStone, bool throwSpreadBullet) {
  StartRoutine(FlyingAttackCo(throwStone, throwSpreadBullet));
}

engine::Routine BOSS_1::FlyingAttackCo(bool throwStone, bool throwSpreadBullet) {
  if (flyPoints.empty()) {
    ReportMissingOnce(object().name() + " has no fly points");
    co_return;
  }
  isFlyingAttack = true;
  const vec3 point = flyPoints[engine::Random::Range(0, static_cast<int>(flyPoints.size()))];
  SetBool(anim.get(), "isFlying", true);
  // Ends within 0.1 of the point. The step shrinks to the remaining distance, so the boss cannot
  // swing past it; fly_speed must be positive for it to arrive.
  while (Distance2D(transform().position(), point) > 0.1f) {
    LookAtPlayer();
    const vec3 p = MoveTowards(transform().position(), point, fly_speed * engine::Time::deltaTime());
    transform().SetPosition(vec3(vec2(p), transform().position().z));
    co_await engine::NextFrame();
  }
  // With both arguments true the spread shot wins; with neither, the boss dives.
  if (throwSpreadBullet) {
    co_await engine::WaitSeconds(engine::Random::Range(0.5f, 2.0f));
    LookAtPlayer();
    Trigger(anim.get(), "SkillSpread");
    co_await engine::WaitSeconds(engine::Random::Range(0.5f, 1.0f));
  } else if (throwStone) {
    co_await engine::WaitSeconds(engine::Random::Range(0.5f, 2.0f));
    LookAtPlayer();
    ThrowStoneCoAction();
    co_await engine::WaitSeconds(engine::Random::Range(0.5f, 1.0f));
  } else {
    co_await DiveCo();
  }
  // All three kinds of flight end here, including a dive that gave up because the hero was gone,
  // so the flags are cleared in one place.
  engine::Animator* a = anim.get();
  SetBool(a, "isFlying", false);
  SetBool(a, "isFlyingAttack", false);
  velocity = vec3(0.0f);
  isFlyingAttack = false;
  isFlyingAttackPrepare = false;
}

engine::Routine BOSS_1::DiveCo() {
  isFlyingAttackPrepare = true;
  SoundManager::PlaySfx(soundFlyingAttackPrepare, 0.7f);
  engine::SceneObject* centre = centerPoint.get();
  // Uses centre by reference, so the fresh lookup after the wait also takes effect in later calls.
  auto centreNow = [&] { return centre ? centre->transform().position() : transform().position(); };
  Effect(FlyingAttackBeginFX, centreNow());
  co_await engine::WaitSeconds(waitingBeforeAttack);
  Player* hero = Hero();
  // Giving up here is enough, as FlyingAttackCo clears the flags afterwards.
  if (!hero || !hero->isPlaying()) co_return;
  LookAtPlayer();
  centre = centerPoint.get();
  const vec3 from = centreNow();
  const vec3 heroCentre = HeroCenter();
  const vec2 toHero = vec2(heroCentre) - vec2(from);
  GameManager* gm = GameManager::Instance.get();
  // A hero exactly at the boss's centre gives no direction, and normalising a zero vector would
  // divide by zero; the empty hit then falls back to the hero's centre.
  const engine::RaycastHit hit = glm::length(toHero) > 1e-5f
                                     ? engine::Physics::Raycast(vec2(from), glm::normalize(toHero), 100.0f,
                                                                gm ? gm->groundLayer : engine::LayerMask())
                                     : engine::RaycastHit{};
  // The line goes on through the hero to the first ground behind, so the boss dives past the place
  // where the hero stood. The target is fixed now, and a hero who moves away can escape it.
  targetFlyingAttack = hit ? hit.point : vec2(heroCentre);
  // The body's centre is what dives at the target; the boss stands on its feet, so its own
  // position aims that far below. The mover keeps it out of the ground and off a wall it meets.
  const vec2 pivotToCentre = vec2(from) - vec2(transform().position());
  // If the centre is 1 above the boss's position and the ground point is at height 0, the position
  // aims at -1.
  const vec3 target(targetFlyingAttack - pivotToCentre, 0.0f);
  SoundManager::PlaySfx(airAttackSound);
  SetBool(anim.get(), "isFlyingAttack", true);
  Controller2D* c = controller.get();
  while (Distance2D(transform().position(), target) > 0.1f) {
    const vec3 before = transform().position();
    // MoveTowards answers at depth 0, so the start is flattened too and the step has no depth
    // part.
    const vec3 step =
        MoveTowards(before, target, flyAttackSpeed * engine::Time::deltaTime()) - vec3(vec2(before), 0.0f);
    if (c) {
      c->Move(step, false);
      const float moved = glm::length(vec2(transform().position()) - vec2(before));
      // Covering less than a quarter of the step means the way is blocked: for a step of 0.4, less
      // than 0.1. The target usually lies below the ground, so without this test the loop might
      // never end.
      if (moved < 0.25f * glm::length(vec2(step))) break;  // met the ground or a wall
    } else {
      transform().SetPosition(before + step);
    }
    co_await engine::NextFrame();
  }
  Effect(FlyingAttackEndFX, transform().position());
  SoundManager::PlaySfx(soundFlyingAttackExplosion);
  // The blow is a circle of radius 1 around the centre after landing; the flight down does no
  // damage in this routine.
  const vec2 at(centreNow());
  if (engine::Collider* h = engine::Physics::OverlapCircle(at, 1.0f, PlayerLayer()))
    if (ICanTakeDamage* target2 = h->object().Get<ICanTakeDamage>())
      target2->TakeDamage(flyingAttackDamage, vec2(0.0f, 3.0f), &object(), vec3(at, 0.0f));
}

void BOSS_1::AnimSpreadAttack() {
  if (isDead) return;
  SoundManager::PlaySfx(spreadBulletAttackSound, 0.7f);
  // The pool answers nothing for a template it does not hold (said once); the attack goes on.
  if (engine::SceneObject* fan = PlacePooled(spreadBullet, transform().position() + vec3(0, 1.2f, 0), false))
    fan->SetActive(true);
}

// ------------------------------------------------------------------ tornado

void BOSS_1::TORNADOAttackCoAction() {
  StartRoutine(TornadoAttackCo());
}

engine::Routine BOSS_1::TornadoAttackCo() {
  isTornadoAttacking = true;
  Trigger(anim.get(), TA_Trigger);
  // AnimTornatoAttack sets this flag, so the animation must call it. Until then the routine waits
  // and the boss stays busy.
  co_await engine::WaitUntil([this] { return TA_allowSpawn; });
  for (int i = 0; i < TA_numberOfTornado; ++i) {
    engine::SceneObject* t = TA_Tornado.get();
    if (!t) {
      ReportMissingOnce(object().name() + " has no tornado template");
      break;
    }
    // Configured before it is switched on: the emitter fires as it wakes.
    engine::SceneObject& copy = engine::Clone(*t, transform().position() + vec3(0.0f, 0.1f, 0.0f),
                                              engine::quat(1, 0, 0, 0), nullptr, false);
    if (TornadoBullet* tornado = copy.Get<TornadoBullet>())
      tornado->Init(TA_twoDirection, TA_damagePerBullet, TA_bulletSpeed);
    copy.SetActive(true);
    engine::Destroy(copy);  // spent: it switched itself off after firing
    co_await engine::WaitSeconds(TA_timneDelayTornado);
  }
  // One more second of standing still after the last tornado, before the boss may walk again.
  co_await engine::WaitSeconds(1.0f);
  isTornadoAttacking = false;
  // Cleared for the next attack, which would otherwise fire without waiting for its animation.
  TA_allowSpawn = false;
}

void BOSS_1::AnimTornatoAttack() {
  if (isDead) return;
  TA_allowSpawn = true;
  if (TA_earthQuakeFX) engine::ScreenShake::Shake(kQuakeTime, kQuakeSpeed, kQuakeSize);
  SoundManager::PlaySfx(TA_sound);
}

// ------------------------------------------------------------------ boomerang

void BOSS_1::BoomerangAttackCoAction() {
  StartRoutine(BoomerangAttackCo());
}

engine::Routine BOSS_1::BoomerangAttackCo() {
  isBoomerangeAttacking = true;
  SetBool(anim.get(), "boomerangAttack", true);
  SetMoving(false);
  // Cleared before the wait, so a signal left over from earlier cannot release the throw too soon.
  allowThrowObject = false;
  co_await engine::WaitUntil([this] { return allowThrowObject; });
  allowThrowObject = false;
  SoundManager::PlaySfx(BA_soundBegin);
  engine::SceneObject* hand = BA_startPoint.get();
  auto handNow = [&] {
    // The hand is looked up on each call, because it can vanish or move while the boomerang is
    // out.
    return (hand = BA_startPoint.get()) ? hand->transform().position() : transform().position();
  };
  const vec3 start = handNow();
  // The far end is fixed at the throw by the facing of that moment, while the near end follows the
  // hand, so the boomerang comes back to where the hand is now.
  const vec3 far = start + vec3(isFacingRight() ? BA_distance : -BA_distance, 0.0f, 0.0f);
  if (engine::SceneObject* t = BA_bullet.get())
    _BA_bullet = &engine::Clone(*t, start, engine::quat(1, 0, 0, 0));
  else
    ReportMissingOnce(object().name() + " throws without a boomerang template");
  float phase = 0.0f;
  const float pi = std::numbers::pi_v<float>;
  while (true) {
    // BA_bulletSpeed is in radians per second: at 2 the whole trip of pi takes about 1.57 seconds,
    // however large BA_distance is.
    phase += BA_bulletSpeed * engine::Time::deltaTime();
    const vec3 s = handNow();
    if (engine::SceneObject* b = _BA_bullet.get())
      b->transform().SetPosition(s + (far - s) * BoomerangReach(phase));
    // A speed that is not positive would never reach pi, so the loop ends after one pass; the
    // negated test also catches a value that is not a number.
    if (phase >= pi || !(BA_bulletSpeed > 0.0f)) break;
    co_await engine::NextFrame();
  }
  if (engine::SceneObject* b = _BA_bullet.get()) engine::Destroy(*b);
  _BA_bullet = nullptr;
  isBoomerangeAttacking = false;
  SetBool(anim.get(), "boomerangAttack", false);
  SoundManager::PlaySfx(BA_soundEnd);
  // Undoes the SetMoving(false) from the start of the attack.
  SetMoving(true);
}

}  // namespace game
