/*
 * Passes the speed factor, the duration and the trail setting to the Player that touched the item,
 * then destroys the item.
 */
#include "level/SpeedItem.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "level/PickupHelper.h"
#include "player/Player.h"

namespace game {

void SpeedItem::OnTriggerEnter(engine::Collider& other) {
  Player* hero = PickupHelper::PlayerOf(other);
  if (taken_ || !hero) return;
  // Set first, so another trigger before the object is gone cannot grant the boost twice.
  taken_ = true;
  SoundManager::PlaySfx(sound, soundVolume);
  hero->SpeedBoost(mulSpeed, time, allowShadowEffect);
  PickupHelper::CreateEffect(Effect, transform().position(), transform().rotation());
  engine::Destroy(object());
}

}  // namespace game
