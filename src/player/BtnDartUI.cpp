/*
 * Wires the button to a ranged attack and each frame redraws the dart count and the refill image
 * from GlobalValue. The countdown runs only at zero darts and is rewound while there is at least
 * one.
 */
#include "player/BtnDartUI.h"

#include <algorithm>
#include <string>

#include "core/GlobalValue.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "player/ControllerInput.h"

namespace game {

void BtnDartUI::OnFirstFrame() {
  coolDownCounter = timeMakeNewDart;
  if (auto* b = Get<engine::Button>())
    b->AddListener([] {
      if (ControllerInput* c = ControllerInput::Instance.get()) c->RangeAttack(false);
    });
}

void BtnDartUI::OnFrame() {
  int darts = GlobalValue::Bullets();
  if (engine::Text* t = dartTxt.get()) {
    t->SetText(std::to_string(darts));
    t->color = darts == GlobalValue::getDartLimited() ? engine::Color::Red() : engine::Color::White();
  }
  engine::Image* fill = image.get();
  if (darts <= 0) {
    coolDownCounter -= engine::Time::deltaTime();
    float make = timeMakeNewDart > 0.0f ? timeMakeNewDart : 0.0f;
    // The image fills as the counter falls: with 3 seconds per dart and 0.75 left, (3 - 0.75) / 3
    // gives 0.75. A time of zero or less skips the division and shows it full.
    if (fill) fill->fillAmount = make > 0.0f ? std::clamp((make - coolDownCounter) / make, 0.0f, 1.0f) : 1.0f;
    if (coolDownCounter <= 0.0f) {
      if (fill) fill->fillAmount = 1.0f;
      GlobalValue::SetBullets(darts + 1);
      coolDownCounter = timeMakeNewDart;
    }
  } else {
    if (fill) fill->fillAmount = 1.0f;
    coolDownCounter = timeMakeNewDart;
  }
}

}  // namespace game
