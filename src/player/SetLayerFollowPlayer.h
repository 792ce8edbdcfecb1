#pragma once
// Keeps the sprites and particles of an object in the sorting layer named like the hero's current
// physics layer ("Player", "IgnoreAll", "HidingZone"), so they draw with the hero.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class SetLayerFollowPlayer : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
  std::vector<engine::Ref<engine::ParticleSystem>> particleRenderers;

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
