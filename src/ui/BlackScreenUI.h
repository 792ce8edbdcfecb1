#pragma once
// The full-screen fade: a picture over everything whose panel group's alpha is the fade level.
// Used to fade to black before a level goes straight to its closing scene.
#include "core/IScreenFade.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"

namespace game {

class BlackScreenUI : public engine::Component, public IScreenFade {
 public:
  static engine::Ref<BlackScreenUI> instance;  // set on first frame

  engine::Ref<engine::PanelGroup> canvas;
  engine::Ref<engine::Image> image;

  static void DeclareFields(engine::Fields<BlackScreenUI>& f) {
    f("canvas", &BlackScreenUI::canvas);
    f("image", &BlackScreenUI::image);
  }

  void OnFirstFrame() override;

  // Fades in to black (or `_color`) over `timer` seconds.
  void Show(float timer);
  void Show(float timer, engine::Color _color) override;
  // Fades out from full over `timer` seconds.
  void Hide(float timer) override;
};

}  // namespace game
