/*
 * Finds the hero once, then turns the health into one share each frame that drives both the slider
 * and the picture's width. Without a hero both keep their last state.
 */
#include "ui/HealthBar.h"

#include "core/IHeroStatus.h"
#include "core/RemoteConfigManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"

namespace game {

float HealthBar::Ratio(int health, int fullHealth) {
  // Converted before dividing: 30 of 120 gives 0.25, where integer division would give 0.
  return fullHealth > 0 ? static_cast<float>(health) / static_cast<float>(fullHealth) : 0.0f;
}

void HealthBar::OnFirstFrame() {
  player = engine::FindFirst<IHeroStatus>();
}

void HealthBar::OnFrame() {
  IHeroStatus* hero = player.get();
  if (!hero) return;
  const float x = Ratio(hero->Health(), RemoteConfigManager::Document().Player_Health);
  if (engine::Slider* s = healthBar.get()) s->SetValue(x);
  if (engine::SceneObject* o = forceGroundSprite.get()) o->transform().SetLocalScale({x, 1.0f, 1.0f});
}

}  // namespace game
