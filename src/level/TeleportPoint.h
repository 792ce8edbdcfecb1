#pragma once
// One end of a teleport pair: the hero stepping on it while in play is sent to the other end.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

class Teleport;

class TeleportPoint : public engine::Component {
 public:
  engine::Ref<::game::Teleport> Teleport;  // its pair

  static void DeclareFields(engine::Fields<TeleportPoint>& f) { f("Teleport", &TeleportPoint::Teleport); }

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
