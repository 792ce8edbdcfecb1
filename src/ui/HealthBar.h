#pragma once
// The hero's health on the HUD: a slider and a picture scaled across with the health left.
#include "core/IHeroStatus.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"

namespace game {

class HealthBar : public engine::Component {
 public:
  engine::Ref<engine::Slider> healthBar;
  engine::Ref<engine::SceneObject> forceGroundSprite;
  engine::Ref<IHeroStatus> player;  // found on first frame

  static void DeclareFields(engine::Fields<HealthBar>& f) {
    f("healthBar", &HealthBar::healthBar);
    f("forceGroundSprite", &HealthBar::forceGroundSprite);
  }

  void OnFirstFrame() override;
  void OnFrame() override;

  // Health as a share of the full health (0 when the full health is not a positive number).
  static float Ratio(int health, int fullHealth);
};

}  // namespace game
