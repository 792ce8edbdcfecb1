/*
 * Keeps one holder alive across scene loads and turns the stored number back into a template from
 * Characters. GameManager clones that template in place of the level's hero. Identities follow
 * list order, so reordering Characters changes whom an existing save picks.
 */
#include "core/CharacterHolder.h"

#include "core/GlobalValue.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace game {

engine::Ref<CharacterHolder> CharacterHolder::Instance;

void CharacterHolder::DeclareFields(engine::Fields<CharacterHolder>& f) {
  f("CharacterPicked", &CharacterHolder::CharacterPicked);
  f("Characters", &CharacterHolder::Characters);
}

void CharacterHolder::DeclareMethods(engine::Methods<CharacterHolder>& m) {
  m("GetPickedCharacter", &CharacterHolder::GetPickedCharacter);
}

void CharacterHolder::OnCreate() {
  if (Instance && Instance.get() != this) {
    engine::Destroy(object());
    return;
  }
  Instance = this;
  engine::KeepAcrossScenes(object());
  GetPickedCharacter();
}

void CharacterHolder::GetPickedCharacter() {
  // Cleared first, so a stored number that matches no entry leaves nobody picked: with three
  // characters, 3 picks index 2 and 4 picks none.
  CharacterPicked = nullptr;
  int id = engine::SettingsStore::Instance().GetInt(GlobalValue::ChoosenCharacterInstanceID, 0);
  for (size_t i = 0; i < Characters.size(); ++i)
    if (CharacterIdentity(static_cast<int>(i)) == id) {
      CharacterPicked = Characters[i];
      return;
    }
}

int CharacterHolder::CharacterIdentity(const engine::SceneObject* character) const {
  if (!character) return 0;
  for (size_t i = 0; i < Characters.size(); ++i)
    if (Characters[i].get() == character) return CharacterIdentity(static_cast<int>(i));
  return 0;
}

}  // namespace game
