/*
 * Derives the texture offset from the engine's running time instead of adding to it each frame, so
 * rounding does not pile up.
 */
#include "level/WaterScrollingEffect.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void WaterScrollingEffect::DeclareFields(engine::Fields<WaterScrollingEffect>& f) {
  f("speed", &WaterScrollingEffect::speed);
  f("water", &WaterScrollingEffect::water);
}

void WaterScrollingEffect::OnFirstFrame() {
  if (!water) water = object().Get<engine::SpriteRenderer>();
}

void WaterScrollingEffect::OnFrame() {
  engine::SpriteRenderer* w = water.get();
  if (!w) return;
  engine::Material& m = w->MaterialInstance();
  // Only the fraction is kept: speed 0.5 at time 3 gives 1.5, so 0.5.
  m.textureOffset.x = static_cast<float>(std::fmod(engine::Time::time() * speed, 1.0));
}

}  // namespace game
