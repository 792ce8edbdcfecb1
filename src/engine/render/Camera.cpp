/*
 * Keeps the list of enabled cameras and converts between world units, screen points and drawing
 * pixels. The conversions and ViewBounds share viewCenter, so a screen shake moves all of them
 * together.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenShake.h"

namespace engine {

namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> c;
  return c;
}
}  // namespace

const std::vector<Camera*>& Camera::all() {
  return Cameras();
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Cameras()) {
    // The first usable camera is only a fallback, since a tagged one may come later in the list.
    if (!c->enabled() || c->IsDestroyed()) continue;
    if (c->object().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

Camera::~Camera() {
  // Keeps a dangling pointer out of the list; if the camera was already removed, this changes
  // nothing.
  OnDisable();
}

void Camera::OnEnable() {
  Cameras().push_back(this);
}
void Camera::OnDisable() {
  auto& c = Cameras();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

int Camera::pixelWidth() const {
  return Screen::width();
}
int Camera::pixelHeight() const {
  return Screen::height();
}

vec2 Camera::viewCenter() const {
  return vec2(transform().position()) + ScreenShake::Offset();
}

void Camera::ViewBounds(vec2& min, vec2& max) const {
  vec2 c = viewCenter();
  vec2 half(halfWidth(), orthographicSize);
  min = c - half;
  max = c + half;
}

vec3 Camera::WorldToScreenPoint(vec3 world) const {
  vec2 c = viewCenter();
  // A view 720 pixels high with size 5 gives 720 / 10 = 72, so a point one unit right of the
  // centre lands 72 pixels right of the middle.
  float k = pixelsPerUnit();
  return vec3((world.x - c.x) * k + pixelWidth() * 0.5f, (world.y - c.y) * k + pixelHeight() * 0.5f,
              world.z - transform().position().z);
}

vec3 Camera::ScreenToWorldPoint(vec3 screen) const {
  vec2 c = viewCenter();
  float k = pixelsPerUnit();
  return vec3((screen.x - pixelWidth() * 0.5f) / k + c.x, (screen.y - pixelHeight() * 0.5f) / k + c.y,
              screen.z + transform().position().z);
}

vec2 Camera::WorldToPixel(vec2 world) const {
  vec3 s = WorldToScreenPoint(vec3(world, 0.0f));
  // Screen points have y up, drawing has y down.
  return vec2(s.x, pixelHeight() - s.y);
}

}  // namespace engine
