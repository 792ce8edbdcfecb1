#pragma once
// The finish panel: the attempt number and the scroll rating, one mark per collected scroll of
// the level, each with its sound, a second apart; then the buttons (next level, restart, home).
// A boss level shows its own group instead of the rating.
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

class Menu_Gamefinish : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Buttons;
  engine::Ref<engine::SceneObject> Next;
  engine::Ref<engine::SceneObject> ScrollHolder;
  engine::Ref<engine::SceneObject> BossHolder;
  engine::Ref<engine::SceneObject> scroll1;
  engine::Ref<engine::SceneObject> scroll2;
  engine::Ref<engine::SceneObject> scroll3;
  Clip soundScroll1;
  Clip soundScroll2;
  Clip soundScroll3;
  engine::Ref<engine::Text> attemptTxt;

  static void DeclareFields(engine::Fields<Menu_Gamefinish>& f);

  void OnCreate() override;
  void OnFirstFrame() override;

  // The scroll tier of the level being played: how many of its three scrolls are collected.
  static int ScrollTier();

 private:
  engine::Routine Rating();
};

}  // namespace game
