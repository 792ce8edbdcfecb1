/*
 * Turns bumps and damage alike into one hit sequence: BoxHit checks that the block can be hit,
 * then HitCo gives a treasure, strikes what stands on top and uses up one hit. The last hit leaves
 * a rocky block in place with its spent picture, or destroys the other kind. currentHitLeft and
 * isWaitNextHit decide together whether a new bump counts.
 */
#include "level/Block.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

using engine::vec3;

void Block::DeclareFields(engine::Fields<Block>& f) {
  f("blockTyle", &Block::blockTyle);
  f("maxHit", &Block::maxHit);
  f("pushEnemyUp", &Block::pushEnemyUp);
  f("sizeDetectEnemies", &Block::sizeDetectEnemies);
  f("DestroyEffect", &Block::DestroyEffect);
  f("Treasure", &Block::Treasure);
  f("spawnPoint", &Block::spawnPoint);
  f("imageBlockStatic", &Block::imageBlockStatic);
  f("soundDestroy", &Block::soundDestroy);
  f("soundDestroyVolume", &Block::soundDestroyVolume);
  f("soundSpawn", &Block::soundSpawn);
  f("soundSpawnVolume", &Block::soundSpawnVolume);
}

void Block::OnCreate() {
  if (!spriteRenderer) spriteRenderer = object().GetInChildren<engine::SpriteRenderer>(true);
  if (!anim) anim = object().Get<engine::Animator>();
}

void Block::OnFirstFrame() {
  // BoxHit may have run this already; a second pass would give back the hits used since.
  if (started_) return;
  started_ = true;
  // A maxHit of 0 or less still allows one bump.
  currentHitLeft = std::max(maxHit, 1);
  if (engine::SpriteRenderer* r = spriteRenderer.get()) startSprite_ = r->sprite;
}

vec3 Block::SpawnAt() const {
  if (engine::SceneObject* p = spawnPoint.get()) return p->transform().position();
  return transform().position() + vec3(0.0f, 1.0f, 0.0f);
}

void Block::BoxHit() {
  // A bump can come before the block's first frame (the hero spawned against it).
  OnFirstFrame();
  // Refuses a bump while the last one is being handled, and any bump on a spent block.
  if (isWaitNextHit || currentHitLeft < 1) return;
  StartRoutine(HitCo());
}

// The amount, force and source of the damage are ignored: any damage counts as one bump.
void Block::TakeDamage(int32_t, engine::vec2, engine::SceneObject*, vec3) {
  BoxHit();
}

void Block::CheckEnemiesOnTop() {
  // Either layer name will do, the plural first; with neither defined, nothing on top is struck.
  int layer = engine::Layers::Index("Enemies");
  if (layer < 0) layer = engine::Layers::Index("Enemy");
  if (layer < 0) return;
  // A cast that goes nowhere: whatever the circle at the spawn point touches.
  std::vector<engine::Collider*> hits;
  engine::Physics::OverlapCircleAll(engine::vec2(SpawnAt()), sizeDetectEnemies, engine::LayerMask::Of(layer),
                                    hits);
  // An object with several colliders in the circle appears several times in hits, so this list
  // makes sure it is struck once.
  std::vector<engine::SceneObject*> done;
  for (engine::Collider* c : hits) {
    if (!c) continue;
    engine::SceneObject* o = &c->object();
    if (std::find(done.begin(), done.end(), o) != done.end()) continue;
    done.push_back(o);
    // Blocks take damage too, so without this check a bump could set off another block, or this
    // one.
    if (o->Get<Block>()) continue;
    if (ICanTakeDamage* t = o->Get<ICanTakeDamage>())
      t->TakeDamage(10000, engine::vec2(0.0f, pushEnemyUp), &object(), vec3(0.0f));
  }
}

engine::Routine Block::HitCo() {
  isWaitNextHit = true;
  engine::SceneObject* treasure = nullptr;
  if (!Treasure.empty())
    treasure = Treasure[engine::Random::Range(0, static_cast<int>(Treasure.size()))].get();
  // An empty entry in the list can be drawn as well, and then the bump gives nothing.
  if (treasure) {
    engine::Clone(*treasure, SpawnAt(), engine::quat(1, 0, 0, 0));
    SoundManager::PlaySfx(soundSpawn, soundSpawnVolume);
  }
  CheckEnemiesOnTop();
  if (engine::Animator* a = anim.get()) a->SetTrigger("hit");
  currentHitLeft -= 1;
  // With maxHit 3 the count goes 3, 2, 1, 0: the first two bumps leave here, reopening the block
  // on the next frame, and the third goes on to the ending below.
  if (currentHitLeft > 0) {
    co_await engine::NextFrame();
    isWaitNextHit = false;
    co_return;
  }
  if (blockTyle == BlockTyle::Rocky) {
    if (engine::SpriteRenderer* r = spriteRenderer.get(); r && imageBlockStatic) r->sprite = imageBlockStatic;
  } else {
    // A treasure has already played its own sound, so the breaking sound is kept for bumps without
    // one.
    if (!treasure) SoundManager::PlaySfx(soundDestroy, soundDestroyVolume);
    if (engine::SceneObject* fx = DestroyEffect.get())
      engine::Clone(*fx, transform().position(), engine::quat(1, 0, 0, 0));
    engine::Destroy(object());
  }
  co_await engine::NextFrame();
  // For a rocky block this does not allow more bumps, since currentHitLeft is now 0.
  isWaitNextHit = false;
}

}  // namespace game
