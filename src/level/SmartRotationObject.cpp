/*
 * Swings an object back and forth on a shifted scale that runs from 0 to twice the angle; the
 * angle is subtracted only when the rotation is written. Work or a hit chooses the two ends and
 * calls Begin, after which OnFrame advances the percentage and swaps the ends at each turn. The
 * optional line is separate from this and follows its points even before the swing starts.
 */
#include "level/SmartRotationObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "level/WaypointPath.h"

namespace game {

void SmartRotationObject::DeclareFields(engine::Fields<SmartRotationObject>& f) {
  f("soundHit", &SmartRotationObject::soundHit);
  f("startAction", &SmartRotationObject::startAction);
  f("startDirection", &SmartRotationObject::startDirection);
  f("disableColliderWhenWork", &SmartRotationObject::disableColliderWhenWork);
  f("angle", &SmartRotationObject::angle);
  f("speed", &SmartRotationObject::speed);
  f("easeAmount", &SmartRotationObject::easeAmount);
  f("drawLine", &SmartRotationObject::drawLine);
  f("objectLocalWaypoints", &SmartRotationObject::objectLocalWaypoints);
  f("lineWidth", &SmartRotationObject::lineWidth);
  f("lineMat", &SmartRotationObject::lineMat);
  f("offsetLineZ", &SmartRotationObject::offsetLineZ);
}

void SmartRotationObject::DeclareMethods(engine::Methods<SmartRotationObject>& m) {
  m("Work", &SmartRotationObject::Work);
}

void SmartRotationObject::OnFirstFrame() {
  if (drawLine) {
    lineRen = object().Get<engine::LineRenderer>();
    if (!lineRen) lineRen = &object().Add<engine::LineRenderer>();
    engine::LineRenderer& l = *lineRen;
    l.useWorldSpace = true;
    l.SetWidth(lineWidth);
    if (lineMat) l.material = lineMat;
    l.textureMode = engine::LineTextureMode::Tile;
    FollowLine();
  }
  if (startAction == StartRotate::AutoRotate) Work(startDirection);
}

// With an angle of 45, Right goes from 0 to 90, written as -45 to +45, and Left goes the other
// way. Unlike a hit, a direct call during a swing restarts it from the middle.
void SmartRotationObject::Work(StartDirection moveDirection) {
  if (moveDirection == StartDirection::Right) {
    from = 0.0f;
    to = 2.0f * angle;
  } else {
    from = 2.0f * angle;
    to = 0.0f;
  }
  Begin();
}

// The ends must be chosen before this is called. Halfway is the hanging position: with an angle of
// 45, 90 * 0.5 - 45 gives 0 before easing.
void SmartRotationObject::Begin() {
  percentBetweenWaypoints = 0.5f;
  isWorking = true;
  // Nothing in this class turns the colliders on again.
  if (disableColliderWhenWork)
    for (engine::Collider* c : object().GetAll<engine::Collider>()) c->SetEnabled(false);
}

void SmartRotationObject::TakeDamage(int32_t, engine::vec2, engine::SceneObject* instigator, engine::vec3) {
  SoundManager::PlaySfx(soundHit);
  // A hit during the swing is heard but changes neither direction nor progress.
  if (isWorking) return;
  // A hit from nowhere in particular swings it the way it is set to start.
  if (!instigator) return Work(startDirection);
  if (instigator->transform().position().x < transform().position().x) {
    from = 0.0f;
    to = 2.0f * angle;
  } else {
    from = 2.0f * angle;
    to = 0.0f;
  }
  Begin();
}

void SmartRotationObject::FollowLine() {
  engine::LineRenderer* l = lineRen.get();
  if (!l) return;
  std::vector<engine::vec3> points;
  // Empty references are skipped, so the line joins the points that remain.
  for (auto& w : objectLocalWaypoints)
    if (engine::SceneObject* o = w.get())
      points.push_back(o->transform().position() + engine::vec3(0, 0, offsetLineZ));
  l->SetPositions(std::move(points));
}

void SmartRotationObject::OnFrame() {
  if (drawLine) FollowLine();
  if (!isWorking) return;
  const float span = std::fabs(from - to);
  // Dividing by the span turns degrees per second into a share of the swing: 45 over a span of 90
  // adds 0.5 a second, so one swing takes two seconds. An angle of 0 gives no span and must not be
  // divided by.
  if (span > 0.0f) percentBetweenWaypoints += engine::Time::deltaTime() * speed / span;
  percentBetweenWaypoints = std::clamp(percentBetweenWaypoints, 0.0f, 1.0f);
  const float eased = waypoints::Ease(percentBetweenWaypoints, easeAmount);
  // Worked out before the ends are swapped, so the frame that completes a swing still shows its
  // far end.
  const float z = from + (to - from) * eased - angle;
  if (percentBetweenWaypoints >= 1.0f) {
    percentBetweenWaypoints = 0.0f;
    // One end is always a literal 0, so this exact comparison tells the direction: 0 to 90 becomes
    // 90 to 0, and then 0 to 90 again.
    if (from == 0.0f) {
      from = to;
      to = 0.0f;
    } else {
      to = from;
      from = 0.0f;
    }
  }
  transform().SetEulerAngles(engine::vec3(0.0f, 0.0f, z));
}

}  // namespace game
