#include "level/RespawnObjGuard.h"

#include "engine/core/Runtime.h"

namespace game {

void RespawnObjGuard::OnFirstFrame() {
  // The spare is made inactive: an active copy would start and make a spare of its own.
  _cloneOwner = &engine::Clone(object(), transform().position(), engine::quat(1.0f, 0.0f, 0.0f, 0.0f),
                               object().parent(), false);
}

void RespawnObjGuard::IOnRespawn() {
  engine::SceneObject* spare = _cloneOwner.get();
  if (!spare) return;
  _cloneOwner = nullptr;
  spare->SetActive(true);
  engine::Destroy(object());
}

}  // namespace game
