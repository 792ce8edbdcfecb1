/*
 * Works out the far end from the place stepped on, flashes at both ends and hands the timed move
 * to the hero.
 */
#include "level/Teleport.h"

#include "engine/core/SceneObject.h"
#include "level/PickupHelper.h"
#include "player/Player.h"

namespace game {

engine::SceneObject* Teleport::Destination(engine::vec3 currentPos) const {
  engine::SceneObject* one = position1.get();
  // The match is exact: any place that differs at all from position1 counts as the other end.
  if (one && currentPos == one->transform().position()) return position2.get();
  return one;
}

void Teleport::TeleportPlayer(engine::vec3 currentPos) {
  SoundManager::PlaySfx(sound);
  engine::SceneObject* to = Destination(currentPos);
  if (!to) return;
  Player* hero = PickupHelper::Hero();
  if (!hero) return;
  PickupHelper::PooledEffect(effect, hero->transform().position() + engine::vec3(0.0f, 0.6f, 0.0f));
  PickupHelper::PooledEffect(effect, to->transform().position() + engine::vec3(0.0f, 0.6f, 0.0f));
  hero->Teleport(to, teleportTimer);
}

}  // namespace game
