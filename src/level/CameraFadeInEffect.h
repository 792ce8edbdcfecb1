#pragma once
// A full-screen colour that fades away over the start of a scene, then removes its object.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Gui.h"

namespace engine {
class Texture;
}

namespace game {

class CameraFadeInEffect : public engine::Component, public engine::IGuiDrawer {
 public:
  std::shared_ptr<engine::Texture> whiteTexture;  // none: plain white
  engine::Color color = engine::Color::Black();
  float time = 1.0f;
  float currentTime = 0.0f;
  engine::Color colorLerp = engine::Color::Black();

  static void DeclareFields(engine::Fields<CameraFadeInEffect>& f);

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnGui() override;
};

}  // namespace game
