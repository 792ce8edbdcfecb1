#include "core/RemoteConfigManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetFiles.h"

namespace game {

engine::Ref<RemoteConfigManager> RemoteConfigManager::Instance;

void RemoteConfigManager::DeclareFields(engine::Fields<RemoteConfigManager>& f) {
  f("jsnData", &RemoteConfigManager::jsnData);
  f("IsDevelopment", &RemoteConfigManager::IsDevelopment);
  f("isPopup", &RemoteConfigManager::isPopup);
  f("buyLivePrice", &RemoteConfigManager::buyLivePrice);
  f("buyDartPrice", &RemoteConfigManager::buyDartPrice);
  f("buyLivesValue", &RemoteConfigManager::buyLivesValue);
  f("buyDartValue", &RemoteConfigManager::buyDartValue);
  f("isDownloaded", &RemoteConfigManager::isDownloaded);
}

void RemoteConfigManager::OnCreate() {
  if (Instance && Instance.get() != this) {
    engine::Destroy(object());
    return;
  }
  Instance = this;
  engine::KeepAcrossScenes(object());
  // The document always starts as the built-in file; a fetched one is laid over it later.
  jsnData = BuiltIn();
}

bool RemoteConfigManager::ApplyDocument(const engine::Json& j, const std::string& label) {
  return jsnData.Overlay(j, label);
}

JsonDatasClass RemoteConfigManager::LoadBuiltIn() {
  JsonDatasClass doc;
  std::string file = engine::AssetFiles::Resolve(kBuiltInDocument);
  if (auto j = engine::AssetFiles::LoadJson(file)) doc.Overlay(*j, file);
  return doc;
}

const JsonDatasClass& RemoteConfigManager::BuiltIn() {
  static const JsonDatasClass doc = LoadBuiltIn();
  return doc;
}

const JsonDatasClass& RemoteConfigManager::Document() {
  if (RemoteConfigManager* m = Instance.get()) return m->jsnData;
  return BuiltIn();
}

}  // namespace game
