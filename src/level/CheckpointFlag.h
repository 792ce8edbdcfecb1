#pragma once
// The flag of a checkpoint: the first time the hero reaches it, it is raised and waves
// (animation bool "reached") and the level's checkpoint sound plays. Where the hero comes back is
// the hero's own business (it stores the checkpoint when it enters a "Checkpoint" trigger).
#include "engine/core/Fields.h"
#include "level/TriggerEvent.h"

namespace game {

class CheckpointFlag : public TriggerEvent {
 public:
  bool isReached = false;

  static void DeclareFields(engine::Fields<CheckpointFlag>& f) { f("isReached", &CheckpointFlag::isReached); }

  void OnContactPlayer() override;
};

}  // namespace game
