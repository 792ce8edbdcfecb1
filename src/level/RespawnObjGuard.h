#pragma once
// Puts its object back as it was at the start whenever the hero respawns: it keeps a hidden
// spare copy and swaps it in for the object.
#include "core/IListener.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class RespawnObjGuard : public engine::Component, public IListener {
 public:
  engine::Ref<engine::SceneObject> _cloneOwner;  // the spare copy

  void OnFirstFrame() override;
  void IOnRespawn() override;
};

}  // namespace game
