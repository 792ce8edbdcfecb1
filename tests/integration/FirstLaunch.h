#pragma once
// A first launch for the scene tests: nothing stored, fresh run values, every type and the
// project settings known, no prefab kept from an earlier test.
#include "app/GameStart.h"
#include "core/GlobalValue.h"
#include "engine/app/SettingsStore.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"

namespace shipped {

inline void FirstLaunch() {
  engine::SettingsStore::Instance().OpenInMemory();
  game::GlobalValue::ResetRunValues();
  game::RegisterAllTypes();
  engine::ProjectSettings::Get().Load();
  engine::ProjectSettings::Get().Apply();
  engine::Prefabs::Clear();
}

}  // namespace shipped
