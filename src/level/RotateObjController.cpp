/*
 * Turns a target by angleStep per accepted hit, spread over frames by a routine. isRotating is the
 * gate between TakeDamage and RotateCo: it is up while the turn runs, and disabling the object
 * lowers it too. The animator's "open" flag is raised by the hit and lowered when the turn ends.
 */
#include "level/RotateObjController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

void RotateObjController::DeclareFields(engine::Fields<RotateObjController>& f) {
  f("anim", &RotateObjController::anim);
  f("angleStep", &RotateObjController::angleStep);
  f("target", &RotateObjController::target);
  f("speedRotate", &RotateObjController::speedRotate);
}

void RotateObjController::OnCreate() {
  if (!anim) anim = object().Get<engine::Animator>();
}

void RotateObjController::TakeDamage(int32_t, engine::vec2, engine::SceneObject*, engine::vec3) {
  if (isRotating || !object().activeInHierarchy()) return;
  if (engine::Animator* a = anim.get()) a->SetBool("open", true);
  StartRoutine(RotateCo());
}

engine::Routine RotateObjController::RotateCo() {
  isRotating = true;
  engine::SceneObject* t = target ? target.get() : &object();
  const float from = t->transform().eulerAngles().z;
  // Both ends are fixed before the loop, so rounding does not build up: from 0 with a step of 45,
  // p = 0.5 gives 22.5. At speed 10 the turn takes 0.1 seconds.
  const float to = from + angleStep;
  // A speed of 0 or less would never arrive: the turn is made at once.
  float p = speedRotate > 0.0f ? 0.0f : 1.0f;
  for (;;) {
    if (speedRotate > 0.0f) p = std::min(1.0f, p + engine::Time::deltaTime() * speedRotate);
    // A target destroyed during the turn is told apart from one that was not set; otherwise the
    // turn would jump to this object.
    if (engine::SceneObject* tt = target.IsGone() ? nullptr : (target ? target.get() : &object()))
      tt->transform().SetEulerAngles(engine::vec3(0.0f, 0.0f, from + (to - from) * p));
    // Tested after the angle is written, so the last write lands exactly on the final angle.
    if (p >= 1.0f) break;
    co_await engine::NextFrame();
  }
  isRotating = false;
  if (engine::Animator* a = anim.get()) a->SetBool("open", false);
}

}  // namespace game
