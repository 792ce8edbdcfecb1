/*
 * Runs one dart effect at a time. SpawnDartFX claims isWorking and clones the template at the
 * pointer's world position; the claim holds until CallButtonAction releases it and raises
 * ActionButton for the subscribed buttons.
 */
#include "player/DartButtonManager.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace game {

engine::Ref<DartButtonManager> DartButtonManager::Instance;

void DartButtonManager::OnFirstFrame() {
  Instance = this;
}

engine::vec2 DartButtonManager::PointerScreenPosition() {
  const auto& pointers = engine::Input::Get().pointers();
  const engine::Pointer* pick = nullptr;
  // The last active pointer in the list wins; with none active the last entry serves, and with no
  // pointers at all the screen centre.
  for (const engine::Pointer& p : pointers)
    if (p.pressed || p.released || p.held) pick = &p;
  if (!pick && !pointers.empty()) pick = &pointers.back();
  if (!pick) return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
  // Flips y to a bottom-left origin: on a screen 1080 high, a pointer y of 200 becomes 880.
  float sx = pick->position.x, sy = static_cast<float>(engine::Screen::height()) - pick->position.y;
  if (engine::Renderer* r = engine::Renderer::Current())
    r->WindowToScreen(pick->position.x, pick->position.y, sx, sy);
  return {sx, sy};
}

engine::vec3 DartButtonManager::PointerWorldPosition() {
  engine::vec2 s = PointerScreenPosition();
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return {s, 0.0f};
  engine::vec3 w = cam->ScreenToWorldPoint({s.x, s.y, 0.0f});
  return {w.x, w.y, 0.0f};
}

bool DartButtonManager::SpawnDartFX() {
  if (isWorking) return false;
  isWorking = true;
  if (engine::SceneObject* fx = dartUiFx.get())
    engine::Clone(*fx, PointerWorldPosition(), engine::quat(1, 0, 0, 0));
  return true;
}

void DartButtonManager::CallButtonAction() {
  // Released before the event, so an action it runs can already start a new effect.
  isWorking = false;
  ActionButton.Raise();
}

}  // namespace game
