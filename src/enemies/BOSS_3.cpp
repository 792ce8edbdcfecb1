/*
 * Runs a flying boss as a small state machine: attack, backup and patrol, tested in that order
 * each frame. DiveTimerCo raises attack, BackUp swaps it for backup, and reaching the retreat
 * point starts the timer again, which closes the cycle. TakeDamage forces a retreat while the boss
 * lives; at death it measures the body, disables the colliders and hands movement to FallStep,
 * which OnFrame runs until the floor is found.
 */
#include "enemies/BOSS_3.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyPooling.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/StandingBossParts.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "player/HeroLookup.h"
#include "player/Player.h"

namespace game {

using engine::vec2;
using engine::vec3;

namespace {
// Without a game manager the level counts as not playing, so a pending dive keeps waiting.
bool LevelIsPlaying() {
  GameManager* gm = GameManager::Instance.get();
  return gm && gm->State == GameState::Playing;
}
}  // namespace

void BOSS_3::DeclareFields(engine::Fields<BOSS_3>& f) {
  f("isBoss", &BOSS_3::isBoss);
  f("anim", &BOSS_3::anim);
  f("health", &BOSS_3::health);
  f("currentHealth", &BOSS_3::currentHealth);
  f("healthBarOffset", &BOSS_3::healthBarOffset);
  f("attackSound", &BOSS_3::attackSound);
  f("deadSound", &BOSS_3::deadSound);
  f("hurtSound", &BOSS_3::hurtSound);
  f("deadFX", &BOSS_3::deadFX);
  f("speedFly", &BOSS_3::speedFly);
  f("speedAttack", &BOSS_3::speedAttack);
  f("attackMin", &BOSS_3::attackMin);
  f("attackMax", &BOSS_3::attackMax);
  f("PointBackUps", &BOSS_3::PointBackUps);
  f("attack", &BOSS_3::attack);
  f("backup", &BOSS_3::backup);
  f("isDead", &BOSS_3::isDead);
  f("DamageToPlayer", &BOSS_3::DamageToPlayer);
  f("rateDamage", &BOSS_3::rateDamage);
  f("blinking", &BOSS_3::blinking);
  f("characterImage", &BOSS_3::characterImage);
  f("whiteMaterial", &BOSS_3::whiteMaterial);
  f("bossIcon", &BOSS_3::bossIcon);
}

void BOSS_3::DeclareMethods(engine::Methods<BOSS_3>& m) {
  m("Play", &BOSS_3::Play);
  m("BackUp", &BOSS_3::BackUp);
  m("DisableBoss", &BOSS_3::DisableBoss);
}

void BOSS_3::OnCreate() {
  if (!rig) rig = Get<engine::RigidBody>();
  if (!anim) anim = Get<engine::Animator>();
}

engine::SceneObject* BOSS_3::RandomPoint() const {
  // References that no longer point at anything are dropped first, so the index is drawn over
  // usable points only. The result is null when none remain, and callers must check for it.
  std::vector<engine::SceneObject*> live;
  for (auto& p : PointBackUps)
    if (p) live.push_back(p.get());
  if (live.empty()) return nullptr;
  return live[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(live.size())))];
}

void BOSS_3::OnFirstFrame() {
  if (started_) return;
  started_ = true;
  currentHealth = health;
  healthBar = HealthBarEnemyNew::CreateFor(object(), healthBarOffset);
  if (engine::SpriteRenderer* body = characterImage.get()) objMat = body->material;
  // The manager's player is preferred; the scene search is the fallback when there is no manager
  // or it yields no Player.
  if (GameManager* gm = GameManager::Instance.get()) player = gm->PlayerAs<Player>();
  if (!player) player = engine::FindFirst<Player>();
  currentPatrolPoint = RandomPoint();
  if (!currentPatrolPoint)
    engine::log::Error("The flying boss \"{}\" has no retreat points (PointBackUps) and stays where it is",
                       object().name());
  // Both positions start equal so that the first frame does not mistake the spawn position for a
  // movement and turn the picture.
  oldPos = currentPos = transform().position().x;
}

void BOSS_3::ShowBossBar() {
  if (isBoss) standing_boss::ShowOnScreenBar(bossIcon, health);
}

float BOSS_3::HealthFraction() const {
  return standing_boss::HealthFraction(currentHealth, health);
}

void BOSS_3::Fly(vec3 target, float speed) {
  const vec3 p = transform().position();
  const vec2 next = engine::math::MoveTowards(vec2(p), vec2(target), speed * engine::Time::deltaTime());
  // The flight is flat: distance is taken in x and y, and z is set to 0 whatever the target's z.
  transform().SetPosition(vec3(next, 0.0f));
}

void BOSS_3::OnFrame() {
  if (isDead) {
    if (falling_) FallStep();
    return;
  }
  // The order of the branches is the priority: a dive overrides a retreat, and patrol runs only
  // when neither flag is set.
  if (attack) {
    Player* hero = player.get();
    GameManager* gm = GameManager::Instance.get();
    if (hero) {
      const vec3 target = hero->transform().position();
      Fly(target, speedAttack);
      if (glm::distance(vec2(transform().position()), vec2(target)) <= kArrived) BackUp();
    }
    // The hero's death ends the dive even if he was never reached.
    if (gm && gm->State == GameState::Dead) BackUp();
  } else if (backup) {
    if (engine::SceneObject* p = pointBackUp.get()) {
      // Retreat is four times as fast as patrol: with speedFly 3 it flies at 6 units per second,
      // against 1.5 when drifting.
      Fly(p->transform().position(), 2.0f * speedFly);
      if (glm::distance(vec2(transform().position()), vec2(p->transform().position())) <= kArrived) {
        backup = false;
        StartDiveTimer();
      }
    } else {
      // No retreat point was available, so the retreat ends on the spot and no new timer is
      // started from here.
      backup = false;
    }
  } else if (engine::SceneObject* p = currentPatrolPoint.get()) {
    Fly(p->transform().position(), 0.5f * speedFly);
    // The draw may return the point just reached; the boss is then still within range next frame
    // and draws again.
    if (glm::distance(vec2(transform().position()), vec2(p->transform().position())) <= kArrived)
      currentPatrolPoint = RandomPoint();
  }

  // Facing follows the flight. Only the sign of the designed scale changes: the picture faces
  // left at a positive scale.
  currentPos = transform().position().x;
  // A purely vertical flight leaves x unchanged and keeps the last facing.
  if (currentPos != oldPos) {
    vec3 s = transform().localScale();
    const float x = std::abs(s.x);
    s.x = currentPos < oldPos ? x : -x;
    transform().SetLocalScale(s);
  }
  oldPos = currentPos;
  if (engine::Animator* a = anim.get()) a->SetBool("dive", attack);
}

void BOSS_3::Play() {
  if (playing_ || isDead) return;
  playing_ = true;
  ShowBossBar();
  StartDiveTimer();
}

void BOSS_3::StartDiveTimer() {
  // One timer at a time: a new wait replaces the one before, so hits never stack dives.
  if (diveTimer_) StopRoutine(diveTimer_);
  diveTimer_ = StartRoutine(DiveTimerCo());
}

engine::Routine BOSS_3::DiveTimerCo() {
  const float lo = std::min(attackMin, attackMax);
  const float hi = std::max(attackMin, attackMax);
  // One second of the drawn time is held back for after the level check. A draw of 7.3 waits 6.3,
  // then 1 more once the level is playing; a draw below 1 skips the first wait but keeps the last
  // second.
  co_await engine::WaitSeconds(std::max(engine::Random::Range(lo, hi) - 1.0f, 0.0f));
  co_await engine::WaitUntil(LevelIsPlaying);
  co_await engine::WaitSeconds(1.0f);
  if (isDead) co_return;
  attack = true;
  SoundManager::PlaySfx(attackSound);
}

void BOSS_3::BackUp() {
  attack = false;
  backup = true;
  pointBackUp = RandomPoint();
}

vec2 BOSS_3::ContactPush(vec2 bossPos, vec2 heroPos, vec2 heroVelocity) {
  // Zero counts as positive, so a hero exactly level with the boss is pushed right, and one with
  // no vertical speed is pushed down by 5. Boss at x 5, hero at x 3 moving at (2, -20): the push
  // is (-10, 15).
  auto sign = [](float v) { return v >= 0.0f ? 1.0f : -1.0f; };
  return {sign(heroPos.x - bossPos.x) * std::clamp(std::abs(heroVelocity.x), 10.0f, 15.0f),
          -sign(heroVelocity.y) * std::clamp(std::abs(heroVelocity.y), 5.0f, 15.0f)};
}

void BOSS_3::OnTriggerStay(engine::Collider& other) {
  if (isDead) return;
  // Only the hero's own body counts as touching: his coin magnet, a wide trigger on a child,
  // would let the giant hurt him from a few units away.
  Player* hero = other.object().Get<Player>();
  if (!hero || other.isTrigger() || !hero->isPlaying()) return;
  const float now = static_cast<float>(engine::Time::time());
  // nextDamage holds the time of the last accepted touch, not of the next one. With rateDamage
  // 0.2, a touch at 3.0 blocks those before 3.2, for push and damage alike.
  if (now < nextDamage + rateDamage) return;
  nextDamage = now;
  hero->SetForce(
      ContactPush(vec2(transform().position()), vec2(hero->transform().position()), vec2(hero->velocity)),
      false);
  if (DamageToPlayer != 0) hero->TakeDamage(DamageToPlayer, vec2(0.0f), &object(), vec3(0.0f));
}

void BOSS_3::DisableBoss() {
  standing_boss::Remove(*this, deadFX);
}

void BOSS_3::TakeDamage(int32_t damage, vec2 /*force*/, engine::SceneObject* /*instigator*/,
                        vec3 /*hitPoint*/) {
  if (isDead) return;
  // An early hit needs the start-up first, or currentHealth would still be 0 and the hit would
  // kill at once.
  if (!started_) OnFirstFrame();
  currentHealth = Enemy::HealthAfter(currentHealth, damage);
  isDead = currentHealth < 1;
  standing_boss::ShowHealth(healthBar.get(), isBoss && playing_, currentHealth, health);

  if (isDead) {
    if (diveTimer_) StopRoutine(diveTimer_);
    diveTimer_ = {};
    attack = backup = false;
    SoundManager::PlaySfx(deadSound);
    if (engine::Animator* a = anim.get()) {
      // OnFrame returns early for a dead boss and no longer updates this flag, so it is cleared
      // here.
      a->SetBool("dive", false);
      a->SetTrigger("Dead");
    }
    // The body's bottom is measured before its colliders go: the fall lands it on the floor
    // rather than letting a body without colliders drop through it.
    feetBelow_ = 0.0f;
    for (engine::BoxCollider* b : object().GetAll<engine::BoxCollider>()) {
      // The lowest collider wins: with the pivot at y 2.5, a box bottom at 1.0 gives 1.5 and a
      // circle bottom at 0.8 raises it to 1.7. Bounds are read before each collider is disabled.
      feetBelow_ = std::max(feetBelow_, transform().position().y - b->bounds().min.y);
      b->SetEnabled(false);
    }
    for (engine::CircleCollider* c : object().GetAll<engine::CircleCollider>()) {
      feetBelow_ = std::max(feetBelow_, transform().position().y - c->bounds().min.y);
      c->SetEnabled(false);
    }
    if (engine::RigidBody* r = rig.get()) r->SetBodyType(engine::RigidBodyType::Kinematic);
    falling_ = true;
    fallSpeed_ = kDeathHop;
    standing_boss::Finish(*this, isBoss);
  } else {
    StartRoutine(standing_boss::Blink(isBlinking, blinking, characterImage, whiteMaterial, objMat));
    SoundManager::PlaySfx(hurtSound);
  }
  // This also runs after a fatal hit, where the flags it sets move nothing because OnFrame leaves
  // before reading them.
  BackUp();
}

void BOSS_3::FallStep() {
  const float dt = engine::Time::deltaTime();
  fallSpeed_ -= kFallGravity * dt;
  const float dy = fallSpeed_ * dt;
  vec3 p = transform().position();
  // While the hop still rises there is no floor to look for; the ray is cast only on the way down.
  if (dy >= 0.0f) {
    transform().SetPosition(p + vec3(0.0f, dy, 0.0f));
    return;
  }
  GameManager* gm = GameManager::Instance.get();
  const engine::LayerMask ground = gm ? gm->groundLayer : engine::LayerMask::Everything();
  // dy is negative here, so the ray covers the body below the pivot plus this frame's drop. With
  // feetBelow_ 1.2 and dy -0.3 it reaches 1.5; a floor hit at y 2 puts the pivot at 3.2. Looking
  // ahead this way keeps a fast fall from passing through a thin floor.
  const float reach = feetBelow_ - dy;
  struct Self {
    const engine::SceneObject* body;
  } self{&object()};
  // Triggers and the boss's own colliders must not count as floor. The lambda captures nothing, so
  // the body to skip travels through ctx.
  auto solid = [](const engine::RaycastHit& h, void* ctx) {
    const engine::Collider* c = h.collider.get();
    return c && !c->isTrigger() && &c->object() != static_cast<Self*>(ctx)->body;
  };
  engine::RaycastHit hit = engine::Physics::Raycast(vec2(p), vec2(0.0f, -1.0f), reach, ground, solid, &self);
  if (hit) {
    p.y = hit.point.y + feetBelow_;
    falling_ = false;
  } else {
    p.y += dy;
  }
  transform().SetPosition(p);
}

}  // namespace game
