/*
 * Aims and fires a gun by trying out arcs in plain arithmetic before anything is launched. Shoot
 * accepts a request, settles the target and starts AimAndFire, which fills an ArcSearchInput, has
 * SearchArc pick force and angle, then turns the barrel, fires and reloads. SearchArc varies one
 * value step by step and asks ClosestOnArc how near each arc comes. isAvailable guards the cycle:
 * Shoot clears it and the end of Reload sets it again.
 */
#include "enemies/SmartProjectileAttack.h"

#include <cmath>

#include "enemies/ArrowProjectile.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace game {

using engine::vec2;
using engine::vec3;

namespace {
constexpr float kDeg = static_cast<float>(M_PI) / 180.0f;
}

void SmartProjectileAttack::DeclareFields(engine::Fields<SmartProjectileAttack>& f) {
  f("shootingType", &SmartProjectileAttack::shootingType);
  f("shootingTarget", &SmartProjectileAttack::shootingTarget);
  f("arrow", &SmartProjectileAttack::arrow);
  f("startFX", &SmartProjectileAttack::startFX);
  f("shootRate", &SmartProjectileAttack::shootRate);
  f("gravityScale", &SmartProjectileAttack::gravityScale);
  f("fixedTarget", &SmartProjectileAttack::fixedTarget);
  f("stepCheck", &SmartProjectileAttack::stepCheck);
  f("onlyShootTargetInFront", &SmartProjectileAttack::onlyShootTargetInFront);
  f("headPos", &SmartProjectileAttack::headPos);
  f("cannonBody", &SmartProjectileAttack::cannonBody);
  f("fixedAngle", &SmartProjectileAttack::fixedAngle);
  f("stepForceCheck", &SmartProjectileAttack::stepForceCheck);
  f("force", &SmartProjectileAttack::force);
  f("stepAngleCheck", &SmartProjectileAttack::stepAngleCheck);
  f("soundShoot", &SmartProjectileAttack::soundShoot);
  f("soundShootVolume", &SmartProjectileAttack::soundShootVolume);
  f("firePoint", &SmartProjectileAttack::firePoint);
}

void SmartProjectileAttack::OnFirstFrame() {
  // May be missing; the triggers below are then skipped and the gun still fires.
  anim = Get<engine::Animator>();
}

float SmartProjectileAttack::ClosestOnArc(const ArcSearchInput& in, float angle, float f, vec2* last) {
  const vec2 v = f * vec2(std::cos(angle * kDeg), std::sin(angle * kDeg));
  const float g = in.gravity * in.gravityScale;
  // With the default values this is 0.1 * 0.02 = 0.002 seconds per sample, so kMaxSamples covers
  // just under 40 seconds of flight.
  const float dt = in.stepCheck * in.physicsStep;
  float best = INFINITY;
  vec2 p = in.start;
  for (int i = 0; i < kMaxSamples; ++i) {
    const float t = static_cast<float>(i) * dt;
    // Each position comes straight from the start rather than from the previous sample, so
    // rounding errors do not add up.
    p = vec2(in.start.x + v.x * t, in.start.y + v.y * t + 0.5f * g * t * t);
    best = std::min(best, glm::length(p - in.target));
    // Both tests are needed: with a target above the gun the arc begins below it, and that test
    // alone would end the search at launch.
    if (p.y < in.target.y && p.y < in.start.y) break;
  }
  if (last) *last = p;
  return best;
}

ArcSearchResult SmartProjectileAttack::SearchArc(const ArcSearchInput& in) {
  // Written as negated comparisons so that NaN is turned away along with zero and wrong signs.
  ArcSearchResult r;
  // Without a downward pull no arc ever comes down, and without a time step none ever moves.
  if (!(in.gravity * in.gravityScale < 0.0f) || !(in.stepCheck > 0.0f) || !(in.physicsStep > 0.0f)) return r;
  float angle, f;
  if (in.type == ShootingType::FixedAngle) {
    // The fixed angle is measured from the side the target is on: a target on the left is shot at
    // mirrored, not lobbed away from.
    angle = in.targetRight ? in.fixedAngle : 180.0f - in.fixedAngle;
    // The force climbs from 1; with a step of 0.5 it tries 1, 1.5, 2 and so on, up to 1000.5 at
    // the last allowed step.
    f = 1.0f;
  } else {
    vec2 d = in.target - in.start;
    // Starts on the straight line to the target and tilts upwards from there. At equal height that
    // means 0, 1, 2 degrees to the right, or 180, 179, 178 to the left.
    angle = std::atan2(d.y, d.x) / kDeg;
    f = in.force;
  }
  double best = 2147483648.0;  // 2 to the power 31
  for (int step = 0; step < kMaxSearchSteps; ++step) {
    vec2 last;
    float d = ClosestOnArc(in, angle, f, &last);
    r.lastSample = last;
    // Ends at the first arc that is no nearer than the one before, and returns that arc itself.
    // Distances of 3.0, 1.2, 0.4 and 0.6 give the arc with 0.6.
    if (!(d < best)) {
      r.found = true;
      r.angle = angle;
      r.force = f;
      r.closest = d;
      return r;
    }
    best = d;
    if (in.type == ShootingType::FixedAngle)
      f += in.stepForceCheck;
    else
      angle += in.targetRight ? in.stepAngleCheck : -in.stepAngleCheck;
  }
  return r;  // still improving after every allowed step: no answer
}

vec2 SmartProjectileAttack::AimPoint() const {
  // A detected target is aimed at where it stood when Shoot was called; a fixed target is read
  // afresh.
  if (forceManualShoot) return forceManualShootPoint;
  if (engine::SceneObject* t = fixedTarget.get()) return vec2(t->transform().position());
  return vec2(transform().position());
}

bool SmartProjectileAttack::Shoot(engine::SceneObject* target) {
  if (!isAvailable) return false;
  // A gun set to DetectedTarget but given no target falls back on fixedTarget.
  if (shootingTarget == ShootingTarget::DetectedTarget && target) {
    forceManualShoot = true;
    forceManualShootPoint = vec2(target->transform().position());
  } else {
    forceManualShoot = false;
    // Nothing to aim at: no shot.
    if (!fixedTarget) return false;
  }
  isTargetRight = AimPoint().x > transform().position().x;
  // Cleared here rather than in the routine, which waits a frame first, so a second request in the
  // same frame is refused.
  isAvailable = false;
  StartRoutine(AimAndFire());
  return true;
}

engine::Routine SmartProjectileAttack::AimAndFire() {
  co_await engine::NextFrame();
  ArcSearchInput in;
  in.type = shootingType;
  in.start = firePoint ? vec2(firePoint->transform().position()) : vec2(transform().position());
  in.target = AimPoint();
  in.targetRight = isTargetRight;
  in.fixedAngle = fixedAngle;
  in.force = force;
  in.stepForceCheck = stepForceCheck;
  in.stepAngleCheck = stepAngleCheck;
  in.stepCheck = stepCheck;
  in.physicsStep = engine::Time::fixedDeltaTime();
  in.gravity = engine::Physics::gravity().y;
  in.gravityScale = gravityScale;
  ArcSearchResult r = SearchArc(in);
  if (!r.found) {
    // A failed search still goes through the reload, because only its end makes the gun available
    // again.
    co_await Reload();
    co_return;
  }
  // Storing this does not affect later searches: a fixed angle starts again from 1, and a fixed
  // force comes back unchanged.
  force = r.force;
  x1 = r.lastSample.x;
  y1 = r.lastSample.y;
  float angle = r.angle;
  if (engine::SceneObject* b = cannonBody.get()) b->transform().SetEulerAngles(vec3(0.0f, 0.0f, angle));
  // Leaves one frame with the barrel turned before the shot appears.
  co_await engine::NextFrame();
  if (engine::Animator* a = anim.get()) a->SetTrigger("fire");
  if (arrow) {
    engine::SceneObject& shot = engine::Clone(*arrow, vec3(in.start, 0.0f), engine::quat(1, 0, 0, 0));
    if (ArrowProjectile* ap = shot.Get<ArrowProjectile>()) {
      ap->SetOwner(&object());
      ap->SetDestroyAtEnd(true);
      // Uses the gravity scale of the search, so the flight can match the chosen arc. Force 10 at
      // 135 degrees gives a velocity of about (-7.07, 7.07).
      ap->Init(force * vec2(std::cos(angle * kDeg), std::sin(angle * kDeg)), gravityScale);
    }
  }
  // An empty list has no element to pick, so the shot is silent.
  if (!soundShoot.empty())
    SoundManager::PlaySfx(
        soundShoot[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(soundShoot.size())))],
        soundShootVolume);
  if (engine::SceneObject* fx = startFX.get())
    engine::Clone(*fx, headPos ? headPos->transform().position() : transform().position(),
                  fx->transform().rotation());
  co_await Reload();
}

engine::Routine SmartProjectileAttack::Reload() {
  isAvailable = false;
  lastShoot = static_cast<float>(engine::Time::time());
  co_await engine::WaitSeconds(0.1f);
  while (engine::Time::time() < lastShoot + shootRate) co_await engine::NextFrame();
  if (engine::Animator* a = anim.get()) a->SetTrigger("idle");
  co_await engine::WaitSeconds(0.2f);
  isAvailable = true;
}

}  // namespace game
