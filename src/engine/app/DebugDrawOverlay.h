#pragma once
// Draws the collider outlines and mover rays gathered by DebugDraw over the world, through the
// main camera, under the interface. F3 switches the outlines on and off while the game runs.
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;

class DebugDrawOverlay : public System, public IOverlay {
 public:
  void DrawOverlay(Graphics& g) override;
  int overlayOrder() const override { return -100; }
  // Watches F3 once the frame has been drawn.
  void EndFrame() override;

  // Where a world point lands in the game view's pixels (top-left origin) for `cam`.
  static vec2 ToPixels(const Camera& cam, vec2 world, int viewHeight);

  int linesDrawn() const { return linesDrawn_; }  // in the last frame

 private:
  int linesDrawn_ = 0;
};

}  // namespace engine
