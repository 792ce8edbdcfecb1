/*
 * A click clones the effect, places the copy at the pointer and schedules CallFunction, which
 * sends the named message to the target if there still is one.
 */
#include "player/BtnShowDartHitFX.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "player/DartButtonManager.h"

namespace game {

void BtnShowDartHitFX::OnFirstFrame() {
  if (auto* b = Get<engine::Button>()) b->AddListener([this] { OnClick(); });
}

void BtnShowDartHitFX::OnClick() {
  if (engine::SceneObject* fx = dartFX.get()) {
    engine::SceneObject& copy = engine::Runtime::Get().Clone(*fx, &object());
    // Interface copies sit where the pointer touched the button.
    if (auto* rt = copy.Get<engine::RectTransform>())
      rt->SetScreenPosition(DartButtonManager::PointerScreenPosition());
    else
      copy.transform().SetPosition(DartButtonManager::PointerWorldPosition());
  }
  // Restarts the delay, so a second click within timeCallFunction replaces the pending message
  // instead of adding another, though each click still spawns its own effect.
  CancelCalls();
  CallLater("CallFunction", timeCallFunction);
}

void BtnShowDartHitFX::CallFunction() {
  if (engine::SceneObject* t = targetScript.get()) engine::SendNamed(*t, functionCall);
}

void BtnShowDartHitFX::OnDisable() {
  CancelCalls();
}

}  // namespace game
