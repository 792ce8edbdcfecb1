/*
 * Projects a stored world point to the screen late in each frame and moves the widget there, while
 * a routine started on enabling hides the object when its time is up.
 */
#include "ui/FloatingText.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void FloatingText::OnCreate() {
  if (!floatingText) floatingText = object().GetInChildren<engine::Text>(true);
}

void FloatingText::OnEnable() {
  // The countdown starts at each enabling, so a reused copy gets its full time again.
  if (lifeTime > 0.0f) StartRoutine(Expire());
}

engine::Routine FloatingText::Expire() {
  co_await engine::WaitRealSeconds(lifeTime);
  // Switched off rather than destroyed, which leaves the object for reuse.
  object().SetActive(false);
}

void FloatingText::SetText(const std::string& text, engine::Color color) {
  if (engine::Text* t = floatingText.get()) {
    t->color = color;
    t->SetText(text);
  }
}

void FloatingText::SetText(const std::string& text, engine::Color color, engine::vec2 worldPos) {
  SetText(text, color);
  currentPos = worldPos;
  Follow();
}

void FloatingText::Follow() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::vec3 screen = cam->WorldToScreenPoint(engine::vec3(currentPos, 0.0f));
  if (auto* rect = Get<engine::RectTransform>()) rect->SetScreenPosition({screen.x, screen.y});
}

void FloatingText::OnLateFrame() {
  Follow();
}

}  // namespace game
