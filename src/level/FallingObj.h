#pragma once
// A loose object (a crate, a log) that is put back where it started, at rest, when the hero
// respawns.
#include "core/IListener.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class RigidBody;
}

namespace game {

class FallingObj : public engine::Component, public IListener {
 public:
  engine::vec2 originalPos{0.0f};
  engine::Ref<engine::RigidBody> rig;
  bool isFalling = false;

  static void DeclareFields(engine::Fields<FallingObj>& f);

  void OnFirstFrame() override;
  void IOnRespawn() override;
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;
};

}  // namespace game
