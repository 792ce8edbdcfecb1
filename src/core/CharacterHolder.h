#pragma once
// Carries the picked hero character from the menus into the level. One object for the whole run:
// the first one created is kept across scene loads, later copies remove their own object.
//
// The stored "ChoosenCharacterInstanceID" is a character's place in Characters counted from 1
// (CharacterIdentity); 0, the value before any choice, picks nobody and the hero placed in the
// level plays.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class CharacterHolder : public engine::Component {
 public:
  static engine::Ref<CharacterHolder> Instance;

  engine::Ref<engine::SceneObject> CharacterPicked;          // template of the hero to play, or none
  std::vector<engine::Ref<engine::SceneObject>> Characters;  // in the chooser's order

  static void DeclareFields(engine::Fields<CharacterHolder>& f);
  static void DeclareMethods(engine::Methods<CharacterHolder>& m);

  void OnCreate() override;
  // Restores the pick from the store.
  void GetPickedCharacter();

  // The identity stored for the character template at `index` of Characters, and for a template
  // of the list (0 when it is not in the list).
  static int CharacterIdentity(int index) { return index + 1; }
  int CharacterIdentity(const engine::SceneObject* character) const;
};

}  // namespace game
