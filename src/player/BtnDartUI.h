#pragma once
// The dart button: it throws a dart, shows the dart count (red when full) and, while the hero has
// no darts at all, slowly makes one new dart.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class BtnDartUI : public engine::Component {
 public:
  engine::Ref<engine::Text> dartTxt;
  float timeMakeNewDart = 3.0f;
  float coolDownCounter = 0.0f;
  engine::Ref<engine::Image> image;

  static void DeclareFields(engine::Fields<BtnDartUI>& f) {
    f("dartTxt", &BtnDartUI::dartTxt);
    f("timeMakeNewDart", &BtnDartUI::timeMakeNewDart);
    f("image", &BtnDartUI::image);
  }

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
