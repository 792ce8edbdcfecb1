#pragma once
// A loose physics object (a splinter, a coin shower piece) thrown with a random speed when it
// first runs and removed `timeToLive` seconds later.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

namespace game {

class SpawnItem : public engine::Component {
 public:
  float timeToLive = 5.0f;
  engine::vec2 minForce{0.0f};
  engine::vec2 maxForce{0.0f};
  engine::Ref<engine::RigidBody> rig;  // its own body when not set

  static void DeclareFields(engine::Fields<SpawnItem>& f) {
    f("timeToLive", &SpawnItem::timeToLive);
    f("minForce", &SpawnItem::minForce);
    f("maxForce", &SpawnItem::maxForce);
    f("rig", &SpawnItem::rig);
  }

  void OnFirstFrame() override;
};

}  // namespace game
