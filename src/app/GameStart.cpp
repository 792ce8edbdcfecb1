#include "app/GameStart.h"

#include "app/Registration.h"
#include "core/GlobalValue.h"
#include "core/LevelManager.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetFiles.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/services/DesktopNotifications.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/HttpRemoteConfig.h"
#include "engine/services/IAdNetwork.h"
#include "engine/services/IAnalytics.h"
#include "engine/services/IStore.h"

namespace game {

void RegisterAllTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterCoreTypes();
  RegisterFlowTypes();
  RegisterRenderTypes();
  RegisterPhysicsTypes();
  RegisterMediaTypes();
  RegisterUiTypes();
  RegisterPlayerTypes();
  RegisterControlTypes();
  RegisterCombatTypes();
  RegisterEnemyTypes();
  RegisterBossTypes();
  RegisterLevelObjectTypes();
  RegisterLevelTypes();
  RegisterTrapTypes();
  RegisterServiceTypes();
  RegisterWaveTypes();
  RegisterMenuTypes();
  RegisterShopTypes();
  RegisterStoryTypes();
}

namespace {

std::string ExecutablePath() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
}

engine::DesktopNotifications::Options NotificationOptions(const engine::AppOptions& options) {
  engine::DesktopNotifications::Options o;
  o.dataFolder = engine::SettingsStore::DataFolder();
  o.executable = ExecutablePath();
  o.openedFromNotification = options.openedByNotification;
  // Headless runs are tests and demos: they keep a reminder in the data folder only.
  o.useUserTimer = !options.headless;
  return o;
}
}  // namespace

void StartServices(const engine::AppOptions& options) {
  auto source = engine::RemoteConfigSource::Resolve(options.remoteConfig);
  engine::RemoteConfig::SetService(std::make_shared<engine::HttpRemoteConfig>(
      source, engine::SettingsStore::DataFolder() / engine::HttpRemoteConfig::kCacheFile));
  auto notifications = std::make_shared<engine::DesktopNotifications>(NotificationOptions(options));
  if (!options.headless) notifications->ShowDueReminder();
  engine::Notifications::SetService(notifications);
  // Adverts and purchases are simulated on screen; nothing reaches a network or charges money.
  // A timeline that plays or records runs without adverts, so it replays the same wherever it is
  // played, whatever the pacing of the level.
  if (options.inputFile.empty() && options.recordFile.empty())
    engine::AdNetworks::UseSimulated();
  else
    engine::AdNetworks::Set({});
  engine::Stores::UseSimulated(engine::SettingsStore::DataFolder().string());
}

int RunReminderMode(const engine::AppOptions& options) {
  if (!options.dataDir.empty()) engine::SettingsStore::SetDataFolder(options.dataDir);
  return engine::DesktopNotifications::RunReminderMode(NotificationOptions(options));
}

namespace {

// The services the boot scene makes and keeps for the whole run. A run that starts straight in a
// scene or level makes them here, so analytics, the tuning document and the app mode are there
// as they would be after the boot.
constexpr const char* kPersistentServices[] = {
    "app/RemoteConfigManager", "app/AnalyticsEvents", "app/GameMode",     "app/AdsManager", "app/Purchaser",
    "app/DirectAdController",  "app/CharacterHolder", "app/NetworkPopup", "app/UpdatePopup"};

void MakePersistentServices() {
  for (const char* name : kPersistentServices) {
    engine::SceneObject* tmpl = engine::Prefabs::Get(name);
    if (!tmpl) {
      engine::log::Error("The service prefab \"{}\" is missing", name);
      continue;
    }
    engine::Runtime::Get().Clone(*tmpl);
  }
}

}  // namespace

const std::vector<std::string>& PersistentServicePrefabs() {
  static const std::vector<std::string> names(std::begin(kPersistentServices), std::end(kPersistentServices));
  return names;
}

std::string NoSuchLevelMessage(int level) {
  // The levels are built world by world, so the list may have gaps: "1, 10-11 and 21".
  const std::vector<int> levels = LevelManager::LevelsWithContent();
  std::string text = "There is no level " + std::to_string(level);
  if (levels.empty()) return text + "; no level is available";
  std::vector<std::string> runs;
  for (size_t i = 0; i < levels.size();) {
    size_t j = i;
    while (j + 1 < levels.size() && levels[j + 1] == levels[j] + 1) ++j;
    runs.push_back(j == i ? std::to_string(levels[i])
                          : std::to_string(levels[i]) + "\u2013" + std::to_string(levels[j]));
    i = j + 1;
  }
  std::string list = runs.front();
  for (size_t i = 1; i < runs.size(); ++i) list += (i + 1 == runs.size() ? " and " : ", ") + runs[i];
  const bool one = levels.size() == 1;
  return text + (one ? "; level " : "; levels ") + list + (one ? " is available" : " are available");
}

bool StartFirstScene(const engine::AppOptions& options) {
  engine::ProjectSettings::Get();
  // Game events go to analytics.jsonl in the data folder, or to the file --events names.
  if (options.eventsFile.empty()) {
    engine::Analytics::UseFile(engine::SettingsStore::DataFolder().string());
  } else {
    std::filesystem::path events(options.eventsFile);
    engine::Analytics::SetClient(
        std::make_shared<engine::FileAnalytics>(events.parent_path(), events.filename().string()));
  }
  StartServices(options);
  auto& scenes = engine::SceneManager::Get();
  if (!options.scene.empty() || options.level > 0) MakePersistentServices();
  // The last line before the game stops says so, and why.
  auto stopped = [](const std::string& why) {
    engine::log::Error("{}; the game stopped", why);
    return false;
  };
  auto load = [&](const engine::SceneEntry* e) {
    if (!e) return stopped("The first scene is not in the build list");
    if (scenes.LoadSceneNow(e->name)) return true;
    return stopped("The first scene \"" + e->name + "\" could not be loaded from " +
                   (e->file.empty() ? std::string("(no file)") : engine::AssetFiles::Resolve(e->file)));
  };
  const engine::ProjectSettings& project = engine::ProjectSettings::Get();
  if (!options.scene.empty()) {
    if (const engine::SceneEntry* e = project.SceneByName(options.scene)) return load(e);
    return stopped("There is no scene named \"" + options.scene + "\" in the build list");
  }
  if (options.level > 0) {
    if (!LevelManager::HasLevelContent(options.level)) return stopped(NoSuchLevelMessage(options.level));
    GlobalValue::levelPlaying = options.level;
    return load(project.SceneByName("Playing"));
  }
  return load(project.SceneByIndex(0));
}

}  // namespace game
