/*
 * Turns health into a fraction of maxHealth and applies it to the slider, the strip and the
 * panel's alpha; Init sets the maximum for a fight and UpdateHealth then takes the current value.
 */
#include "ui/BossHealthbar.h"

#include <algorithm>
#include <cmath>

namespace game {

engine::Ref<BossHealthbar> BossHealthbar::Instance;

void BossHealthbar::DeclareFields(engine::Fields<BossHealthbar>& f) {
  f("healthBar", &BossHealthbar::healthBar);
  f("bossIcon", &BossHealthbar::bossIcon);
  f("forceGroundSprite", &BossHealthbar::forceGroundSprite);
  f("maxHealth", &BossHealthbar::maxHealth);
  f("canvasG", &BossHealthbar::canvasG);
}

void BossHealthbar::OnCreate() {
  Instance = this;
  Current = this;
  if (!canvasG) canvasG = Get<engine::PanelGroup>();
  if (engine::PanelGroup* g = canvasG.get()) g->alpha = 0.0f;
}

void BossHealthbar::Init(std::shared_ptr<engine::Sprite> icon, int _maxHealth) {
  if (engine::Image* i = bossIcon.get()) {
    i->sprite = std::move(icon);
    // Tests i->sprite because icon has been moved from; a boss without an icon hides the portrait.
    i->object().SetActive(static_cast<bool>(i->sprite));
  }
  // Set before UpdateHealth, which works out its fraction from it; the minimum of 1 keeps the
  // divisor above zero. With 200, a health of 50 gives 0.25.
  maxHealth = static_cast<float>(std::max(_maxHealth, 1));
  UpdateHealth(_maxHealth);
  if (engine::PanelGroup* g = canvasG.get()) g->alpha = 1.0f;
}

void BossHealthbar::UpdateHealth(int current) {
  shown_ = Fraction(current, maxHealth);
  if (engine::Slider* s = healthBar.get()) s->SetValue(shown_);
  if (engine::SceneObject* o = forceGroundSprite.get()) o->transform().SetLocalScale({shown_, 1.0f, 1.0f});
  if (engine::PanelGroup* g = canvasG.get()) g->alpha = shown_ > 0.0f ? 1.0f : 0.0f;
}

// Reads the panel's alpha, so without a panel group it is false whatever the health.
bool BossHealthbar::Visible() const {
  const engine::PanelGroup* g = canvasG.get();
  return g && g->alpha > 0.0f;
}

}  // namespace game
