/*
 * Handles the hero's contact with a shield pickup: one of two rewards is given, then the sound
 * plays and the object is destroyed.
 */
#include "level/GodItemProp.h"

#include <algorithm>
#include <cstdint>

#include "core/GlobalValue.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "level/PickupHelper.h"
#include "player/Player.h"

namespace game {

void GodItemProp::OnTriggerEnter(engine::Collider& other) {
  Player* hero = PickupHelper::PlayerOf(other);
  if (isWorked || !hero) return;
  isWorked = true;
  if (useImmediately) {
    hero->InitGodmode();
  } else {
    // The sum is made in 64 bits so that it cannot wrap before the clamp: 2 held plus 3 gives 5,
    // and a negative total becomes 0.
    const int64_t sum = static_cast<int64_t>(GlobalValue::storeGod()) + numberAddIfNoUseImmediately;
    GlobalValue::SetstoreGod(static_cast<int>(std::clamp<int64_t>(sum, 0, INT32_MAX)));
  }
  SoundManager::PlaySfx(sound);
  engine::Destroy(object());
}

}  // namespace game
