/*
 * Lets only the first object carrying an IHero start the clip; isWorked then stays set, so walking
 * back in does nothing.
 */
#include "core/ChangeGameMusic.h"

#include "core/IHero.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace game {

void ChangeGameMusic::OnTriggerEnter(engine::Collider& other) {
  OnHeroEnter(other.object());
}

void ChangeGameMusic::OnHeroEnter(engine::SceneObject& other) {
  if (isWorked || !other.Get<IHero>()) return;
  isWorked = true;
  SoundManager::PlayMusic(gameMusic, true);
}

}  // namespace game
