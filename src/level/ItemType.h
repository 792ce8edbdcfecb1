#pragma once
// A small collectible: a coin, a bundle of darts, a heart or the triple-dart power. Placed in a
// level it waits to be collected; dropped by an enemy or a box it is thrown up, cannot be taken
// while it still rises, and disappears a few seconds after it starts to fall. The hero collects it
// on every contact step while it touches it.
#include "core/IHeroPickup.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
}

namespace game {

class ItemType : public engine::Component, public IHeroPickup {
 public:
  enum class Type { coin = 0, dart = 1, hearth = 2, tripleDart = 3 };

  // Radius of the solid body a dropped item bounces on, as a share of its pickup area.
  static constexpr float kBodyShare = 0.8f;

  Type itemType = Type::coin;
  int amount = 1;  // darts given by a dart item
  float soundVol = 0.8f;
  Clip sound;
  bool gravity = false;  // dropped: thrown up and falling (set by Init)
  float timeLiveAfterSpawned = 6.0f;
  engine::vec2 forceSpawn{-5.0f, 5.0f};  // x: range of the horizontal launch speed, y: upward speed
  engine::Ref<engine::SceneObject> effect;
  bool isCollected = false;
  bool allowCollect = false;

  static void DeclareFields(engine::Fields<ItemType>& f);

  void OnFirstFrame() override;

  // Marks the item as dropped; a zero push keeps the item's own launch speed.
  void Init(bool useGravity, engine::vec2 pushForce);
  void Collect() override;
  bool CollectWhileStaying() const override { return true; }

 private:
  engine::Routine StartCo();
  void MakeDroppedBody();
};

}  // namespace game
