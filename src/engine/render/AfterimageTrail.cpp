/*
 * Stamps copies of a sprite's current world corners at intervals and lets them fade where they
 * were left. OnLateFrame ages, drops and adds images; Draw only paints them.
 */
#include "engine/render/AfterimageTrail.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void AfterimageTrail::SetOn(bool on) {
  if (on && !on_) clock_ = interval;  // the first image right away
  on_ = on;
}

void AfterimageTrail::OnLateFrame() {
  float dt = Time::deltaTime();
  for (auto& i : images_) i.age += dt;
  std::erase_if(images_, [this](const Image& i) { return i.age >= fadeTime; });
  SpriteRenderer* sr = object().GetInChildren<SpriteRenderer>();
  if (sr) {
    sortingLayerName = sr->sortingLayerName;
    sortingOrder = sr->sortingOrder - 1;
  }
  // Ageing comes before this return, so images already left still fade out after the trail is
  // switched off.
  if (!on_ || !sr || !sr->sprite) return;
  clock_ += dt;
  if (clock_ < interval) return;
  clock_ = 0.0f;
  Image img{sr->sprite, {}, 0.0f};
  if (!sr->WorldCorners(img.corners)) return;
  images_.push_back(img);
  // Images are added at the back, so the front one is the oldest.
  if (static_cast<int>(images_.size()) > std::max(1, maxImages)) images_.erase(images_.begin());
}

void AfterimageTrail::Draw(RenderContext& ctx) {
  for (auto& i : images_) {
    if (!i.sprite->texture) continue;
    vec2 p[4];
    for (int k = 0; k < 4; ++k) p[k] = ctx.ToPixel(i.corners[k]);
    // Linear: age 0.1 of 0.25 leaves 0.6 of the colour's alpha.
    float fade = fadeTime > 0.0f ? 1.0f - i.age / fadeTime : 0.0f;
    ctx.g.Quad(i.sprite->texture.get(), i.sprite->rect, p, color.WithAlpha(color.a * fade), true);
  }
}

}  // namespace engine
