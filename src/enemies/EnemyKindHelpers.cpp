/*
 * Stateless helpers that find the hero through the game manager, disable colliders across an
 * object and its children, and request a drop by method name.
 */
#include "enemies/EnemyKindHelpers.h"

#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "player/Player.h"

namespace game {

Player* LevelHero() {
  GameManager* gm = GameManager::Instance.get();
  return gm ? gm->PlayerAs<Player>() : nullptr;
}

void SwitchOffColliders(engine::SceneObject& o) {
  for (engine::BoxCollider* b : o.GetAllInChildren<engine::BoxCollider>(true)) b->SetEnabled(false);
  for (engine::CircleCollider* c : o.GetAllInChildren<engine::CircleCollider>(true)) c->SetEnabled(false);
}

void DropItem(engine::SceneObject& o) {
  // The receiver is found by this string, so it must match the name registered there.
  engine::SendNamed(o, "SpawnItem");
}

}  // namespace game
