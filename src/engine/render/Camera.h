#pragma once
// An orthographic 2D camera looking down the depth axis. `orthographicSize` is half the height of
// the view in world units. Screen points are in pixels of the game view, origin at the bottom
// left, y up; their z is the depth from the camera.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5.0f;
  Color backgroundColor = Color::FromBytes(110, 170, 220);
  int depth = 0;

  static void DeclareFields(Fields<Camera>& f) {
    f("orthographicSize", &Camera::orthographicSize);
    f("backgroundColor", &Camera::backgroundColor);
    f("depth", &Camera::depth);
  }

  // The camera tagged "MainCamera", else the first enabled camera; null when none.
  static Camera* main();
  static const std::vector<Camera*>& all();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
  float halfWidth() const { return orthographicSize * aspect(); }
  // Where the view is centred: the object's position plus the screen shake.
  vec2 viewCenter() const;
  void ViewBounds(vec2& min, vec2& max) const;
  float pixelsPerUnit() const { return pixelHeight() / (2.0f * orthographicSize); }

  vec3 WorldToScreenPoint(vec3 world) const;
  vec3 ScreenToWorldPoint(vec3 screen) const;
  // World point to pixels of the game view with the top-left origin (what drawing uses).
  vec2 WorldToPixel(vec2 world) const;

  ~Camera() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
