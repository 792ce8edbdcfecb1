#pragma once
// Waits, then loads a scene in the background, showing the load on a slider when there is one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"

namespace game {

class FlashScene : public engine::Component {
 public:
  std::string sceneLoad = "scene name";
  float delay = 2.0f;
  engine::Ref<engine::Slider> slider;

  static void DeclareFields(engine::Fields<FlashScene>& f) {
    f("sceneLoad", &FlashScene::sceneLoad);
    f("delay", &FlashScene::delay);
    f("slider", &FlashScene::slider);
  }

  void OnFirstFrame() override;

 private:
  engine::Routine LoadCo();
};

}  // namespace game
