/*
 * Turns the hero's touch into a timed call to the shared Magnet, then removes the pickup.
 */
#include "level/MagnetItem.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "level/Magnet.h"
#include "level/PickupHelper.h"

namespace game {

void MagnetItem::OnTriggerEnter(engine::Collider& other) {
  if (taken_ || !PickupHelper::PlayerOf(other)) return;
  taken_ = true;
  SoundManager::PlaySfx(sound, soundVolume);
  PickupHelper::CreateEffect(Effect, transform().position(), transform().rotation());
  // Without a Magnet in the scene the item is still used up, with its sound and effect.
  if (Magnet* m = Magnet::Instance.get()) m->ActiveMagnet(timeUse);
  engine::Destroy(object());
}

}  // namespace game
