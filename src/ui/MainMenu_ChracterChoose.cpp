/*
 * Runs one hero card: it shows whether the hero is locked, sells it, and records the pick. The
 * lock state is read from the settings store on the first frame and then kept in isUnlock, which
 * Unlock sets after a purchase. The pick is one stored id shared by the cards; each unlocked card
 * compares it with its own id every frame, so picking one hero turns the former card's label back
 * to "Choose" without the cards knowing each other.
 */
#include "ui/MainMenu_ChracterChoose.h"

#include <cmath>

#include "core/CharacterHolder.h"
#include "core/DefaultValue.h"
#include "core/GlobalValue.h"
#include "engine/app/SettingsStore.h"
#include "ui/NotEnoughCoins.h"

namespace game {

namespace {
engine::SettingsStore& Store() {
  return engine::SettingsStore::Instance();
}
}  // namespace

void MainMenu_ChracterChoose::DeclareFields(engine::Fields<MainMenu_ChracterChoose>& f) {
  f("characterID", &MainMenu_ChracterChoose::characterID);
  f("price", &MainMenu_ChracterChoose::price);
  f("CharacterTemplate", &MainMenu_ChracterChoose::CharacterTemplate);
  f("unlockDefault", &MainMenu_ChracterChoose::unlockDefault);
  f("UnlockButton", &MainMenu_ChracterChoose::UnlockButton);
  f("pricetxt", &MainMenu_ChracterChoose::pricetxt);
  f("state", &MainMenu_ChracterChoose::state);
  f("pickSound", &MainMenu_ChracterChoose::pickSound);
  f("isUnlock", &MainMenu_ChracterChoose::isUnlock);
  f("anim", &MainMenu_ChracterChoose::anim);
}

void MainMenu_ChracterChoose::DeclareMethods(engine::Methods<MainMenu_ChracterChoose>& m) {
  m("Unlock", &MainMenu_ChracterChoose::Unlock);
  m("Pick", &MainMenu_ChracterChoose::Pick);
}

std::string MainMenu_ChracterChoose::UnlockKey(int id) {
  return GlobalValue::Character + std::to_string(id);
}

// Heroes 2 and 3 take their price from the defaults holder; other ids keep the component's own.
// OnFirstFrame prints the price, so it has to be settled here.
void MainMenu_ChracterChoose::OnCreate() {
  if (DefaultValue* d = DefaultValue::Instance.get()) {
    if (characterID == 2) price = d->char2Price;
    if (characterID == 3) price = d->char3Price;
  }
}

void MainMenu_ChracterChoose::OnFirstFrame() {
  soundManager = SoundManager::Instance.get();
  // A hero with no stored mark reads as 0 and stays locked unless unlockDefault is set.
  isUnlock = unlockDefault || Store().GetInt(UnlockKey(characterID), 0) == 1;
  if (engine::SceneObject* b = UnlockButton.get()) b->SetActive(!isUnlock);
  if (engine::Text* t = pricetxt.get()) t->SetText(std::to_string(price));
}

void MainMenu_ChracterChoose::OnFrame() {
  if (!isUnlock) return;
  // With no pick stored yet, hero 1 counts as the picked one.
  const bool picked = Store().GetInt(GlobalValue::ChoosenCharacterID, 1) == characterID;
  if (engine::Text* t = state.get()) t->SetText(picked ? "Picked" : "Choose");
}

// Buying does not pick the hero: the card becomes unlocked, and a further press on it makes the
// choice.
void MainMenu_ChracterChoose::Unlock() {
  SoundManager::Click();
  if (GlobalValue::SavedCoins() >= static_cast<float>(price)) {
    GlobalValue::SetSavedCoins(std::round(GlobalValue::SavedCoins() - static_cast<float>(price)));
    Store().SetInt(UnlockKey(characterID), 1);
    isUnlock = true;
    if (engine::SceneObject* b = UnlockButton.get()) b->SetActive(false);
  } else if (NotEnoughCoins* popup = NotEnoughCoins::Instance.get()) {
    popup->ShowUp();
  }
}

void MainMenu_ChracterChoose::Pick() {
  if (!isUnlock) {
    // Unlock() clicks for itself.
    Unlock();
    return;
  }
  SoundManager::Click();
  if (engine::Animator* a = anim.get()) a->SetTrigger("Pick");
  SoundManager::PlaySfx(pickSound);
  Store().SetInt(GlobalValue::ChoosenCharacterID, characterID);
  CharacterHolder* holder = CharacterHolder::Instance.get();
  // The stored identity is 0 when there is no holder to ask.
  Store().SetInt(GlobalValue::ChoosenCharacterInstanceID,
                 holder ? holder->CharacterIdentity(CharacterTemplate.get()) : 0);
  if (holder) holder->CharacterPicked = CharacterTemplate;
}

}  // namespace game
