#include "level/AutoDestroy.h"

#include "engine/core/Runtime.h"

namespace game {

void AutoDestroy::DeclareFields(engine::Fields<AutoDestroy>& f) {
  f("onlyDisactive", &AutoDestroy::onlyDisactive);
  f("destroyAfterTime", &AutoDestroy::destroyAfterTime);
}

void AutoDestroy::OnEnable() {
  // Each activation starts a fresh wait; deactivation has already ended the last one.
  StartRoutine(DestroyCo());
}

engine::Routine AutoDestroy::DestroyCo() {
  co_await engine::WaitSeconds(destroyAfterTime);
  if (onlyDisactive)
    object().SetActive(false);
  else
    engine::Destroy(object());
}

}  // namespace game
