/*
 * isZooming limits the camera to one zoom call per visit, although OnTriggerStay repeats.
 */
#include "player/ZoomZone.h"

#include "engine/physics/Collider.h"
#include "player/CameraFollow.h"
#include "player/HeroLookup.h"

namespace game {

void ZoomZone::OnTriggerStay(engine::Collider& other) {
  if (isZooming || !HeroBodyOf(other)) return;
  CameraFollow* cam = CameraFollow::Instance.get();
  // Without a camera isZooming stays false, so the next stay call tries again.
  if (!cam) return;
  cam->ZoomIn(orthographicSize);
  isZooming = true;
}

void ZoomZone::OnTriggerExit(engine::Collider& other) {
  if (!isZooming || !HeroBodyOf(other)) return;
  if (CameraFollow* cam = CameraFollow::Instance.get()) cam->ZoomOut();
  isZooming = false;
}

}  // namespace game
