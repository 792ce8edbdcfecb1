/*
 * Gathers the renderers of the object and its children on the first frame, then writes the hero's
 * layer name to them every frame. Children added later are not picked up.
 */
#include "player/SetLayerFollowPlayer.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "player/HeroLookup.h"

namespace game {

void SetLayerFollowPlayer::OnFirstFrame() {
  spriteRenderers.clear();
  particleRenderers.clear();
  for (auto* s : object().GetAllInChildren<engine::SpriteRenderer>(true)) spriteRenderers.emplace_back(s);
  for (auto* p : object().GetAllInChildren<engine::ParticleSystem>(true)) particleRenderers.emplace_back(p);
}

void SetLayerFollowPlayer::OnFrame() {
  // Looked up each frame, so a replaced hero is followed; without one the last layer stays.
  engine::SceneObject* hero = FindHeroObject();
  if (!hero) return;
  const std::string& layer = engine::Layers::Name(hero->layer());
  if (layer.empty()) return;  // an unnamed layer names no sorting layer
  for (auto& s : spriteRenderers)
    if (s) s->sortingLayerName = layer;
  for (auto& p : particleRenderers)
    if (p) p->sortingLayerName = layer;
}

}  // namespace game
