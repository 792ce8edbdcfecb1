#pragma once
// A contact probe other components read: is there something to the left, to the right, and
// under each side of the probe point.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

struct ProbeState {
  bool isCollidingLeft = false;
  bool isCollidingRight = false;
  bool isCollidingBottomLeft = false;
  bool isCollidingBottomRight = false;

  static void DeclareFields(engine::Fields<ProbeState>& f);
};

class RayCastCheckCollision : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> RaycastPoint;  // none: its own object
  engine::LayerMask CollisionMask;
  float rayLengthLeft = 1.0f;
  float rayLengthRight = 1.0f;
  float rayLengthBottom = 2.0f;
  float rayBottomRange = 0.6f;
  ProbeState State;

  static void DeclareFields(engine::Fields<RayCastCheckCollision>& f);

  void OnFirstFrame() override { Probe(); }
  void OnFrame() override { Probe(); }
  void Probe();
};

}  // namespace game
