/*
 * Forwards a playing hero's contact to the pair, passing this point's own position because the
 * pair tells its ends apart by place.
 */
#include "level/TeleportPoint.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "level/PickupHelper.h"
#include "level/Teleport.h"
#include "player/Player.h"

namespace game {

void TeleportPoint::OnTriggerEnter(engine::Collider& other) {
  Player* hero = PickupHelper::PlayerOf(other);
  if (!hero || !hero->isPlaying()) return;
  if (::game::Teleport* pair = Teleport.get()) pair->TeleportPlayer(transform().position());
}

}  // namespace game
