/*
 * Breaks a box once and hands out its drops. TakeDamage and BoxHit both end in
 * DestroyAndGivePlayerProp, where isWorked turns away every call after the first. The arguments of
 * a hit are not used, which is why BoxHit can pass zeros.
 */
#include "level/BrokenTreasure.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "level/EnemySpawnItem.h"
#include "level/PickupHelper.h"
#include "player/Player.h"

namespace game {

void BrokenTreasure::DeclareFields(engine::Fields<BrokenTreasure>& f) {
  f("blockTyle", &BrokenTreasure::blockTyle);
  f("changeSprite", &BrokenTreasure::changeSprite);
  f("destroyFX", &BrokenTreasure::destroyFX);
  f("volume", &BrokenTreasure::volume);
  f("sound", &BrokenTreasure::sound);
  f("isWorked", &BrokenTreasure::isWorked);
}

void BrokenTreasure::DeclareMethods(engine::Methods<BrokenTreasure>& m) {
  m("DestroyAndGivePlayerProp", &BrokenTreasure::DestroyAndGivePlayerProp);
  m("BoxHit", &BrokenTreasure::BoxHit);
}

void BrokenTreasure::TakeDamage(int32_t, engine::vec2, engine::SceneObject*, engine::vec3) {
  DestroyAndGivePlayerProp();
}

void BrokenTreasure::DestroyAndGivePlayerProp() {
  if (isWorked) return;
  isWorked = true;
  if (EnemySpawnItem* drops = Get<EnemySpawnItem>()) drops->SpawnItem();
  for (engine::Collider* c : object().GetAll<engine::Collider>()) c->SetEnabled(false);
  SoundManager::PlaySfx(sound, volume);
  // A box that changes its picture stays in the scene with its colliders off; returning here skips
  // the burst effect and the destroy below.
  if (blockTyle == BlockTyle::ChangeSprite) {
    if (engine::SpriteRenderer* sr = object().GetInChildren<engine::SpriteRenderer>())
      sr->sprite = changeSprite;
    return;
  }
  PickupHelper::CreateEffect(destroyFX, transform().position());
  engine::Destroy(object());
}

void BrokenTreasure::BoxHit() {
  TakeDamage(0, engine::vec2(0.0f), nullptr, engine::vec3(0.0f));
  // This runs even when the box was already broken, as the isWorked test only ends the inner call.
  if (Player* hero = PickupHelper::Hero()) hero->velocity.y = 0.0f;
}

}  // namespace game
