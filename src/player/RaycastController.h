#pragma once
// Ray bookkeeping of a box-shaped mover: the box shrunk by a thin skin, the ray counts and the
// spacing between rays. Movers and moving platforms build on it.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "player/RaycastOrigins.h"

namespace game {

class RaycastController : public engine::Component {
 public:
  static constexpr float skinWidth = 0.015f;

  engine::LayerMask collisionMask;
  bool horizontalCollide = true;
  int horizontalRayCount = 4;
  int verticalRayCount = 4;
  float horizontalRaySpacing = 0.0f;
  float verticalRaySpacing = 0.0f;
  engine::Ref<engine::BoxCollider> boxcollider;
  RaycastOrigins raycastOrigins;

  void OnCreate() override;
  void OnFirstFrame() override;

  void CalculateRaySpacing();
  void UpdateRaycastOrigins();

  static void DeclareFields(engine::Fields<RaycastController>& f) { DeclareRayFields(f); }
  template <class T>
  static void DeclareRayFields(engine::Fields<T>& f) {
    f("collisionMask", &RaycastController::collisionMask);
    f("horizontalCollide", &RaycastController::horizontalCollide);
    f("horizontalRayCount", &RaycastController::horizontalRayCount);
    f("verticalRayCount", &RaycastController::verticalRayCount);
    f("boxcollider", &RaycastController::boxcollider);
  }

 protected:
  // The shrunk box; false (with one log line) when there is no box collider.
  bool ShrunkBounds(engine::Bounds& out);

 private:
  bool reportedMissingBox_ = false;
};

}  // namespace game
