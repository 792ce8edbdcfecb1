#pragma once
// Frame time and frame rate in the top-left corner, with the screen resolution beside them and
// then where the time goes (simulation, drawing, presenting) and the present rate.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Gui.h"

namespace engine {

class DiagnosticsOverlay : public Component, public IGuiDrawer {
 public:
  bool showInfor = true;
  float deltaTime = 0.0f;  // smoothed real frame time

  static void DeclareFields(Fields<DiagnosticsOverlay>& f) { f("showInfor", &DiagnosticsOverlay::showInfor); }

  void OnGui() override;
  // "16.7 ms (60 fps)" for the smoothed time.
  static std::string FormatFrameTime(float seconds);
};

}  // namespace engine
