/*
 * Ties a click to the end of the dart effect: OnClick subscribes once the effect has started, and
 * CallFunction, run by that event, sends the message.
 */
#include "player/DartButtonUI.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "player/DartButtonManager.h"

namespace game {

void DartButtonUI::OnFirstFrame() {
  if (auto* b = Get<engine::Button>()) b->AddListener([this] { OnClick(); });
}

void DartButtonUI::OnClick() {
  DartButtonManager* m = DartButtonManager::Instance.get();
  if (!m || !m->SpawnDartFX()) return;
  if (waiting_) return;  // already waiting on this effect
  // The handler holds a Ref, not a raw this, and checks it before the call.
  engine::Ref<DartButtonUI> self(this);
  waiting_ = DartButtonManager::ActionButton.Subscribe([self] {
    if (DartButtonUI* b = self.get()) b->CallFunction();
  });
}

void DartButtonUI::CallFunction() {
  // Unsubscribed before the message goes out, so one click sends it once.
  if (waiting_) DartButtonManager::ActionButton.Unsubscribe(waiting_);
  waiting_ = 0;
  if (engine::SceneObject* t = target.get()) engine::SendNamed(*t, message, setValue);
}

void DartButtonUI::OnDestroy() {
  if (waiting_) DartButtonManager::ActionButton.Unsubscribe(waiting_);
  waiting_ = 0;
}

}  // namespace game
