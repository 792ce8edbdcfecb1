/*
 * Passes a trigger contact on to the linked bird: a collider whose object carries a Player sets a
 * living bird chasing if it is one that chases.
 */
#include "enemies/BirdDetectPlayerHelper.h"

#include "enemies/BirdAI.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "player/Player.h"

namespace game {

void BirdDetectPlayerHelper::DeclareFields(engine::Fields<BirdDetectPlayerHelper>& f) {
  f("bird", &BirdDetectPlayerHelper::bird);
}

void BirdDetectPlayerHelper::OnTriggerEnter(engine::Collider& other) {
  if (!other.object().Get<Player>()) return;
  BirdAI* b = bird.get();
  if (b && !b->isDead && b->chasePlayer) b->SetChasing(true);
}

}  // namespace game
