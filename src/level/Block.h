#pragma once
// A block the hero bumps from below: each bump may give a treasure and knocks enemies off the
// top; after the last bump a rocky block stays as a spent block and a destroyable one breaks.
#include <memory>
#include <vector>

#include "core/IBoxHit.h"
#include "core/ICanTakeDamage.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace game {

enum class BlockTyle { Destroyable = 0, Rocky = 1 };

class Block : public engine::Component, public ICanTakeDamage, public IBoxHit {
 public:
  BlockTyle blockTyle = BlockTyle::Destroyable;
  int maxHit = 1;
  float pushEnemyUp = 7.0f;
  float sizeDetectEnemies = 0.25f;
  engine::Ref<engine::SceneObject> DestroyEffect;
  std::vector<engine::Ref<engine::SceneObject>> Treasure;
  engine::Ref<engine::SceneObject> spawnPoint;
  std::shared_ptr<engine::Sprite> imageBlockStatic;
  Clip soundDestroy;
  float soundDestroyVolume = 0.5f;
  Clip soundSpawn;
  float soundSpawnVolume = 0.5f;
  int currentHitLeft = 1;
  bool isWaitNextHit = false;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::Animator> anim;

  static void DeclareFields(engine::Fields<Block>& f);

  void OnCreate() override;
  void OnFirstFrame() override;
  void BoxHit() override;
  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;
  void CheckEnemiesOnTop();

 private:
  engine::Routine HitCo();
  engine::vec3 SpawnAt() const;
  std::shared_ptr<engine::Sprite> startSprite_;
  bool started_ = false;
};

}  // namespace game
