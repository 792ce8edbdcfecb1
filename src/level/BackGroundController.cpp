/*
 * Shifts the textures of three layers by how far the target has moved in x since the first frame,
 * each at its own speed. The layers' objects themselves are not moved here.
 */
#include "level/BackGroundController.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void BackGroundController::DeclareFields(engine::Fields<BackGroundController>& f) {
  f("Background", &BackGroundController::Background);
  f("Midground", &BackGroundController::Midground);
  f("Forceground", &BackGroundController::Forceground);
  f("speedBG", &BackGroundController::speedBG);
  f("speedMG", &BackGroundController::speedMG);
  f("speedFG", &BackGroundController::speedFG);
  f("target", &BackGroundController::target);
}

void BackGroundController::OnFirstFrame() {
  if (!target)
    if (engine::Camera* c = engine::Camera::main()) target = &c->object();
  // Distances count from here, so the layers start with no shift wherever the target stands.
  if (engine::SceneObject* t = target.get()) startPosX = t->transform().position().x;
}

void BackGroundController::OnFrame() {
  engine::SceneObject* t = target.get();
  if (!t) return;
  const float d = t->transform().position().x - startPosX;
  auto scroll = [d](engine::SpriteRenderer* r, float speed) {
    // The offset comes from the whole distance, so no error builds up over frames. fmod drops
    // whole texture widths and keeps the sign: d = -3 at speed 0.5 gives -1.5, stored as -0.5.
    if (r) r->MaterialInstance().textureOffset.x = std::fmod(d * speed, 1.0f);
  };
  scroll(Background.get(), speedBG);
  scroll(Midground.get(), speedMG);
  scroll(Forceground.get(), speedFG);
}

}  // namespace game
