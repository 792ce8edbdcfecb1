#pragma once
// A hero card of the character chooser: a locked hero is bought once for coins; an unlocked one
// can be picked, and the pick travels into the levels through the character holder.
#include <string>

#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

class MainMenu_ChracterChoose : public engine::Component {
 public:
  int characterID = 1;
  int price = 0;
  engine::Ref<engine::SceneObject> CharacterTemplate;
  bool unlockDefault = false;
  engine::Ref<engine::SceneObject> UnlockButton;
  engine::Ref<engine::Text> pricetxt;
  engine::Ref<engine::Text> state;
  Clip pickSound;
  bool isUnlock = false;
  engine::Ref<SoundManager> soundManager;
  engine::Ref<engine::Animator> anim;

  static void DeclareFields(engine::Fields<MainMenu_ChracterChoose>& f);
  static void DeclareMethods(engine::Methods<MainMenu_ChracterChoose>& m);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void Unlock();
  void Pick();

  // The store key of a hero's unlock mark ("Character2").
  static std::string UnlockKey(int id);
};

}  // namespace game
