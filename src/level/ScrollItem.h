#pragma once
// One of the three scrolls of a level. The first time ever it is collected it pays coins and a
// spare life, marks itself in the store ("AteScroll" + level + ID) and fills its HUD slot; in every
// later run of the level it is shown as filled at play start and taken out of the level.
#include "core/IHeroPickup.h"
#include "core/IListener.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class ScrollItem : public engine::Component, public IHeroPickup, public IListener {
 public:
  int ID = 1;  // 1, 2 or 3 within its level
  Clip sound;
  engine::Ref<engine::SceneObject> effect;
  bool isCollected = false;

  static void DeclareFields(engine::Fields<ScrollItem>& f);

  void Collect() override;
  bool CollectWhileStaying() const override { return false; }
  void CheckCollected();

  void IPlay() override { CheckCollected(); }
  // A scroll that comes into the level after play began (out of a block) checks its mark then.
  void OnFirstFrame() override;

  // The spare lives after a scroll's reward: one more, never more than the owned lives minus one
  // and never below 0 (with no owned lives at all there is no spare one to give).
  static int LivesAfterReward(int gameLifes, int savedLives);
};

}  // namespace game
