#include "level/KillPlayerOnTouch.h"

#include "core/GameManager.h"
#include "core/ICanTakeDamage.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "player/Player.h"

namespace game {

void KillPlayerOnTouch::DeclareFields(engine::Fields<KillPlayerOnTouch>& f) {
  f("killEnemies", &KillPlayerOnTouch::killEnemies);
  f("killAnything", &KillPlayerOnTouch::killAnything);
}

void KillPlayerOnTouch::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& obj = other.object();
  Player* hero = obj.Get<Player>();
  if (hero) {
    // The hero always dies the proper way, so that lives, checkpoints and menus follow; a volume
    // that swallows anything still never just switches the hero off.
    if (hero->GodMode && hero->godObstacles == GodObstacles::Through) return;
    if (!hero->isPlaying()) return;
    if (GameManager* gm = GameManager::Instance.get()) gm->GameOver(false);
    return;
  }
  if (killAnything) {
    obj.SetActive(false);
    return;
  }
  if (killEnemies && obj.Get<ICanTakeDamage>()) obj.SetActive(false);
}

}  // namespace game
