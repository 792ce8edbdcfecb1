#pragma once
// A breakable box: any hit (a sword, a dart, the hero bumping it from below) breaks it once. It
// drops what its EnemySpawnItem holds, stops being solid and either shows its broken picture or
// bursts into its effect and goes away.
#include <memory>

#include "core/IBoxHit.h"
#include "core/ICanTakeDamage.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine

namespace game {

class BrokenTreasure : public engine::Component, public ICanTakeDamage, public IBoxHit {
 public:
  enum class BlockTyle { Destroyable = 0, ChangeSprite = 1 };

  BlockTyle blockTyle = BlockTyle::Destroyable;
  std::shared_ptr<engine::Sprite> changeSprite;
  engine::Ref<engine::SceneObject> destroyFX;
  float volume = 0.6f;
  Clip sound;
  bool isWorked = false;

  static void DeclareFields(engine::Fields<BrokenTreasure>& f);
  static void DeclareMethods(engine::Methods<BrokenTreasure>& m);

  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;
  void DestroyAndGivePlayerProp();
  // The hero bumped the box from below: it breaks and the hero's rise stops.
  void BoxHit() override;
};

}  // namespace game
