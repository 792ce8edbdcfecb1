#pragma once
// A spring between this object's body and another body (or a fixed point in the world).
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2Joint;

namespace engine {

class RigidBody;

class SpringJoint : public Component {
 public:
  Ref<RigidBody> connectedBody;       // none: the spring hangs from `connectedAnchor` in the world
  vec2 anchor{0.0f};                  // on this body, local
  vec2 connectedAnchor{0.0f};         // on the connected body, local; world point when none
  bool autoConfigureDistance = true;  // rest length from the placement when switched on
  float distance = 1.0f;
  float frequency = 1.0f;  // Hz; 0 keeps the length rigid
  float dampingRatio = 0.0f;

  bool isConnected() const { return joint_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

  static void DeclareFields(Fields<SpringJoint>& f);

  // Internal: made when both bodies exist; dropped when either goes.
  void TryConnect();
  void Disconnect();
  void Tune();  // spring strength follows the bodies' masses (a held body may be let go)
  void ForgetJoint() { joint_ = nullptr; }
  b2Joint* joint() const { return joint_; }

 private:
  b2Joint* joint_ = nullptr;
  bool configured_ = false;
  int32_t index_ = -1;
  friend class PhysicsWorld;
};

}  // namespace engine
