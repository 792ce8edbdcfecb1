/*
 * Offsets a target around a saved pose with a strength that shrinks each frame. DoShake saves the
 * pose and copies the lower-case settings into the capitalised working values, which OnFrame then
 * uses up. OnFrame goes by the remaining intensity, not by Shaking, so StopShake lets the motion
 * fade while RestorePose cuts it off.
 */
#include "enemies/ShakingHelper.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace game {

using engine::vec3;

namespace {

vec3 InsideUnitSphere() {
  // Draws points in a cube until one falls inside the sphere, which keeps the spread even; about
  // half the draws pass, so the loop is short.
  for (;;) {
    vec3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
           engine::Random::Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace

void ShakingHelper::DeclareFields(engine::Fields<ShakingHelper>& f) {
  f("playOnStart", &ShakingHelper::playOnStart);
  f("sound", &ShakingHelper::sound);
  f("shakeDecay", &ShakingHelper::shakeDecay);
  f("shakeIntensity", &ShakingHelper::shakeIntensity);
  f("wide", &ShakingHelper::wide);
  f("Target", &ShakingHelper::Target);
}

void ShakingHelper::OnCreate() {
  if (!Target) Target = &object();
  Shaking = false;
}

void ShakingHelper::OnFirstFrame() {
  if (playOnStart) DoShake(false);
}

void ShakingHelper::DoShake(bool loop) {
  // A call during a shake is ignored, so the saved pose is not replaced by a displaced one.
  if (Shaking) return;
  if (!Target) Target = &object();
  isLoop = loop;
  SoundManager::PlaySfx(sound);
  OriginalPos = Target->transform().position();
  OriginalRot = Target->transform().rotation();
  ShakeDecay = shakeDecay;
  ShakeIntensity = shakeIntensity;
  Shaking = true;
  hasPose_ = true;
}

void ShakingHelper::OnFrame() {
  engine::SceneObject* t = Target.get();
  if (!t) return;
  if (ShakeIntensity > 0.0f) {
    t->transform().SetPosition(OriginalPos + InsideUnitSphere() * ShakeIntensity);
    // With the defaults each quaternion component first moves by at most 0.2 * 0.2 = 0.04.
    auto jitter = [&] { return engine::Random::Range(-ShakeIntensity, ShakeIntensity) * wide; };
    engine::quat q(OriginalRot.w + jitter(), OriginalRot.x + jitter(), OriginalRot.y + jitter(),
                   OriginalRot.z + jitter());
    // A rotation is kept a unit quaternion so the jitter never stretches the sprite.
    const float len = glm::length(q);
    // A near-zero length cannot be divided by, so the saved rotation stands in.
    t->transform().SetRotation(len > 1e-6f ? q / len : OriginalRot);
    // Taken off per frame, not per second: 0.2 at 0.02 lasts about ten frames, so the frame rate
    // sets the duration.
    ShakeIntensity -= ShakeDecay;
  } else if (Shaking) {
    if (isLoop) {
      ShakeDecay = shakeDecay;
      ShakeIntensity = shakeIntensity;
    } else {
      Shaking = false;
    }
  }
}

void ShakingHelper::StopShake() {
  Shaking = false;
  isLoop = false;
}

void ShakingHelper::OnDisable() {
  StopShake();
}

void ShakingHelper::RestorePose() {
  StopShake();
  // Without this the next OnFrame would move the target off the restored pose.
  ShakeIntensity = 0.0f;
  if (!hasPose_) return;
  // A second call then leaves the target alone, even if it has moved since.
  hasPose_ = false;
  if (engine::SceneObject* t = Target.get()) t->transform().SetPositionAndRotation(OriginalPos, OriginalRot);
}

}  // namespace game
