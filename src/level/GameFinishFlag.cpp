#include "level/GameFinishFlag.h"

#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "level/PickupHelper.h"
#include "player/Player.h"

namespace game {

void GameFinishFlag::OnTriggerEnter(engine::Collider& other) {
  Player* hero = PickupHelper::PlayerOf(other);
  GameManager* gm = GameManager::Instance.get();
  if (!hero || !gm || IsDestroyed()) return;
  // A level already finished another way (a boss), lost, or touched by a dead hero stays as it is.
  if (gm->State != GameState::Playing || hero->isDead) return;
  gm->GameFinish(0);
  if (engine::Animator* a = object().GetInChildren<engine::Animator>()) a->SetBool("finish", true);
  SoundManager::PlaySfx(sound, 0.5f);
  engine::Destroy(*this);
}

}  // namespace game
