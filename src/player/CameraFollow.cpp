/*
 * Moves the camera after the hero in one step, DoFollowPlayer, run from OnLateFrame or, under
 * manual control, by an outside caller. OnFrame keeps the idle clock that the step reads for its
 * automatic zoom. A step updates the focus area, picks a look-ahead, eases the view size, then
 * smooths the position and clamps it to the limits. The size has to be settled before the clamp,
 * which depends on it.
 */
#include "player/CameraFollow.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "player/HeroLookup.h"
#include "player/Player.h"

namespace game {

engine::Ref<CameraFollow> CameraFollow::Instance;

namespace {

bool AnyKeyHeld(const engine::Input& in) {
  for (int k = 1; k < static_cast<int>(engine::Key::Count); ++k)
    if (in.IsHeld(static_cast<engine::Key>(k))) return true;
  return false;
}

bool AnyPointerHeld(const engine::Input& in) {
  for (const engine::Pointer& p : in.pointers())
    if (p.held) return true;
  return false;
}

}  // namespace

void CameraFollow::DeclareFields(engine::Fields<CameraFollow>& f) {
  f("limitLeft", &CameraFollow::limitLeft);
  f("limitRight", &CameraFollow::limitRight);
  f("limitDown", &CameraFollow::limitDown);
  f("limitUp", &CameraFollow::limitUp);
  f("verticalOffset", &CameraFollow::verticalOffset);
  f("lookAheadDstX", &CameraFollow::lookAheadDstX);
  f("lookSmoothTimeX", &CameraFollow::lookSmoothTimeX);
  f("verticalSmoothTime", &CameraFollow::verticalSmoothTime);
  f("focusAreaSize", &CameraFollow::focusAreaSize);
  f("allowAutoZoomIn", &CameraFollow::allowAutoZoomIn);
  f("timeDelay", &CameraFollow::timeDelay);
  f("speed", &CameraFollow::speed);
  f("minPercent", &CameraFollow::minPercent);
  f("zoomSpeed", &CameraFollow::zoomSpeed);
  f("camera", &CameraFollow::camera);
  f("manualControl", &CameraFollow::manualControl);
}

void CameraFollow::DeclareMethods(engine::Methods<CameraFollow>& m) {
  m("DoFollowPlayer", &CameraFollow::DoFollowPlayer);
  m("ZoomIn", &CameraFollow::ZoomIn);
  m("ZoomOut", &CameraFollow::ZoomOut);
}

void CameraFollow::SetLimits(float left, float right, float down, float up) {
  // The fields are stored as well as the box because OnFirstFrame builds the box from them again;
  // limits set before the first frame would otherwise be lost.
  limitLeft = left;
  limitRight = right;
  limitDown = down;
  limitUp = up;
  _min = {left, down};
  _max = {right, up};
}

void CameraFollow::OnCreate() {
  Instance = this;
}

void CameraFollow::OnFirstFrame() {
  if (!camera) camera = Get<engine::Camera>();
  if (!camera) camera = engine::Camera::main();
  // The size at the first frame becomes the normal, zoomed-out size. From 5 and minPercent 80 the
  // idle size is 5 x 80 / 100 = 4.
  maxSize = camera ? camera->orthographicSize : 5.0f;
  minSize = maxSize * minPercent / 100.0f;
  SetLimits(limitLeft, limitRight, limitDown, limitUp);
  FindTarget();
  isFollowing_ = true;
}

bool CameraFollow::FindTarget() {
  // The cached hero is reused until its object or collider is gone; then the lookup runs again and
  // the focus area is rebuilt around the new box.
  if (haveArea_ && target_ && targetBox_) return true;
  engine::SceneObject* hero = FindHeroObject();
  if (!hero) return false;
  auto* box = hero->Get<engine::BoxCollider>();
  if (!box) return false;
  target_ = hero;
  targetBox_ = box;
  targetController_ = hero->Get<Controller2D>();
  targetPlayer_ = hero->Get<Player>();
  focusArea = FocusArea(box->bounds(), focusAreaSize);
  haveArea_ = true;
  return true;
}

void CameraFollow::OnFrame() {
  if (!LevelPlaying()) return;
  timeCounting += engine::Time::deltaTime();
  const engine::Input& in = engine::Input::Get();
  bool heroInput = false;
  if (Player* p = targetPlayer_.get())
    heroInput = p->input != engine::vec2(0.0f);
  else if (Controller2D* c = targetController_.get())
    heroInput = c->playerInput != engine::vec2(0.0f);
  // Any key, pointer or hero movement restarts the idle clock, so the automatic zoom needs
  // timeDelay seconds with no input at all.
  if (AnyKeyHeld(in) || AnyPointerHeld(in) || heroInput) timeCounting = 0.0f;
}

void CameraFollow::OnLateFrame() {
  if (!manualControl) DoFollowPlayer();
}

float CameraFollow::MainSize() const {
  if (engine::Camera* c = engine::Camera::main()) return c->orthographicSize;
  return camera ? camera->orthographicSize : maxSize;
}

float CameraFollow::CameraHalfWidth() const {
  // The orthographic size is half the view's height, so multiplying by the aspect ratio gives half
  // the width: 5 at 1920 x 1080 is about 8.9.
  return MainSize() * static_cast<float>(engine::Screen::width()) /
         static_cast<float>(engine::Screen::height());
}

float CameraFollow::ClampView(float v, float lo, float hi) {
  // Bounds cross when the view is too big: limits 0 and 10 with half width 8 give 8 and 2, and the
  // middle, 5, centres the level.
  if (lo > hi) return (lo + hi) / 2.0f;
  return std::clamp(v, lo, hi);
}

void CameraFollow::DoFollowPlayer() {
  if (!isFollowing_) return;
  if (!FindTarget()) return;
  const float dt = engine::Time::deltaTime();

  focusArea.Update(targetBox_->bounds());

  const float fullLook = lookAheadDirX * lookAheadDstX;
  // A shifted focus area sets the look direction. Input the same way aims for the full distance;
  // otherwise the target is a quarter of the remaining way, so from 0 towards 2 it is 0.5.
  if (focusArea.velocity.x != 0.0f) {
    lookAheadDirX = engine::math::Sign(focusArea.velocity.x);
    const float full = lookAheadDirX * lookAheadDstX;
    float inputX = targetController_ ? targetController_->playerInput.x : 0.0f;
    if (inputX != 0.0f && engine::math::Sign(inputX) == lookAheadDirX)
      targetLookAheadX = full;
    else
      targetLookAheadX = currentLookAheadX + (full - currentLookAheadX) / 4.0f;
  } else {
    Player* p = targetPlayer_.get();
    bool facingRight = p ? p->isFacingRight : target_->transform().localScale().x > 0.0f;
    // With the area at rest, the look-ahead keeps creeping out only while the hero faces the side
    // it is on. After a turn on the spot the target stays as it was until the area shifts.
    if ((facingRight && currentLookAheadX >= 0.0f) || (!facingRight && currentLookAheadX < 0.0f))
      targetLookAheadX = currentLookAheadX + (fullLook - currentLookAheadX) / 4.0f;
  }

  if (engine::Camera* cam = camera.get()) {
    float& size = cam->orthographicSize;
    // A zoom zone wins over the idle zoom, and the idle zoom over the return to normal size, which
    // eases at three times the idle rate.
    if (isZooming)
      size = engine::math::Lerp(size, ZoomSize, zoomSpeed * dt);
    else if (allowAutoZoomIn && timeCounting >= timeDelay)
      size = engine::math::Lerp(size, minSize, speed * dt);
    else
      size = engine::math::Lerp(size, maxSize, speed * dt * 3.0f);
  }

  currentLookAheadX =
      engine::math::SmoothDamp(currentLookAheadX, targetLookAheadX, smoothLookVelocityX, lookSmoothTimeX, dt);

  engine::vec3 pos = transform().position();
  engine::vec2 focus = focusArea.centre + engine::vec2(0.0f, verticalOffset);
  // Only y is smoothed from the camera's own position; x follows the focus area directly and gets
  // its softness from the damped look-ahead added next.
  focus.y = engine::math::SmoothDamp(pos.y, focus.y, smoothVelocityY, verticalSmoothTime, dt);
  focus.x += currentLookAheadX;

  const float halfWidth = CameraHalfWidth();
  const float size = MainSize();
  // The limits are for the view's edges, so the centre is held half a view inside them: a left
  // limit of -6 with half width 8.9 keeps x at 2.9 or more.
  focus.x = ClampView(focus.x, _min.x + halfWidth, _max.x - halfWidth);
  focus.y = ClampView(focus.y, _min.y + size, _max.y - size);
  transform().SetPosition({focus.x, focus.y, -10.0f});
}

void CameraFollow::ZoomIn(float value) {
  // Only records the request; DoFollowPlayer eases towards the value on each step until ZoomOut
  // clears the flag.
  isZooming = true;
  ZoomSize = value;
}

void CameraFollow::ZoomOut() {
  isZooming = false;
}

}  // namespace game
