/*
 * Rewrites the stored settings for two menu buttons, then requests a scene load so that the menu
 * starts from the new values.
 */
#include "ui/ResetData.h"

#include <climits>
#include <string>

#include "core/CharacterHolder.h"
#include "core/GlobalValue.h"
#include "core/SceneRequests.h"
#include "core/SoundManager.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"

namespace game {

void ResetData::OnFirstFrame() {
  soundManager = SoundManager::Instance;
  if (CharacterHolder* h = CharacterHolder::Instance.get()) h->GetPickedCharacter();
}

void ResetData::Reset() {
  // Read before DeleteAll, which would wipe the flag with everything else, and written back
  // straight after.
  const bool removeAds = GlobalValue::RemoveAds();
  engine::SettingsStore::Instance().DeleteAll();
  GlobalValue::SetRemoveAds(removeAds);
  SceneRequests::LoadByIndex(engine::SceneManager::Get().activeBuildIndex(), true);
  SoundManager::Click();
}

void ResetData::UnlockAll() {
  auto& store = engine::SettingsStore::Instance();
  store.SetInt(GlobalValue::WorldReached, INT_MAX);
  // The keys are the bare numbers "1" to "99", and each gets the same value.
  for (int i = 1; i <= 99; ++i) store.SetInt(std::to_string(i), 10000);
  GlobalValue::SetLevelHighest(9999);
  SceneRequests::ReloadActive();
  SoundManager::Click();
}

}  // namespace game
