#pragma once
// The level camera: it keeps a focus area around the hero, looks ahead in the running direction,
// stays inside the level's limits, zooms out while the hero is active (and in after a while of
// idling when allowed) and follows the zoom zones. The hero tells it when to follow, right after
// its own move, so the camera moves once a frame after the hero. Instance is set on creation.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "player/Controller2D.h"
#include "player/FocusArea.h"
#include "player/IPlayerCamera.h"

namespace game {

class Player;

class CameraFollow : public engine::Component, public IPlayerCamera {
 public:
  static engine::Ref<CameraFollow> Instance;

  float limitLeft = -6.0f;
  float limitRight = 1000.0f;
  float limitDown = -3.0f;
  float limitUp = 1000.0f;
  float verticalOffset = 1.0f;
  float lookAheadDstX = 2.0f;
  float lookSmoothTimeX = 0.5f;
  float verticalSmoothTime = 0.2f;
  engine::vec2 focusAreaSize{2.0f, 3.0f};

  engine::vec2 _min{0.0f};
  engine::vec2 _max{0.0f};
  FocusArea focusArea;
  float currentLookAheadX = 0.0f;
  float targetLookAheadX = 0.0f;
  float lookAheadDirX = 0.0f;
  float smoothLookVelocityX = 0.0f;
  float smoothVelocityY = 0.0f;

  bool allowAutoZoomIn = false;
  float timeDelay = 3.0f;
  float speed = 10.0f;
  float minPercent = 80.0f;
  float maxSize = 0.0f;
  float minSize = 0.0f;
  float timeCounting = 0.0f;
  float zoomSpeed = 1.0f;
  bool isZooming = false;
  float ZoomSize = 0.0f;
  engine::Ref<engine::Camera> camera;
  bool manualControl = false;

  static void DeclareFields(engine::Fields<CameraFollow>& f);
  static void DeclareMethods(engine::Methods<CameraFollow>& m);

  // Sets the edges the camera keeps inside, taking effect at once.
  void SetLimits(float left, float right, float down, float up);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnLateFrame() override;

  // Follow steps run only while this is true (set on the first frame; look points switch it).
  bool isFollowing() const { return isFollowing_; }
  void SetisFollowing(bool v) { isFollowing_ = v; }

  // One follow step.
  void DoFollowPlayer() override;
  void SetManualControl(bool manual) override { manualControl = manual; }
  engine::vec2 LimitMin() const override { return _min; }
  engine::vec2 LimitMax() const override { return _max; }
  void ZoomIn(float value);
  void ZoomOut();
  // Half the width of the main camera's view.
  float CameraHalfWidth() const;

  // clamp(v, lo, hi), or the middle of the two when the view is wider than the space between them
  // (a level narrower than the view).
  static float ClampView(float v, float lo, float hi);

 private:
  // Finds the hero and builds the focus area around it; false while there is no hero.
  bool FindTarget();
  float MainSize() const;

  bool isFollowing_ = false;
  bool haveArea_ = false;
  engine::Ref<engine::SceneObject> target_;
  engine::Ref<engine::BoxCollider> targetBox_;
  engine::Ref<Controller2D> targetController_;
  engine::Ref<Player> targetPlayer_;
};

}  // namespace game
