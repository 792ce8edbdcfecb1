// A tuning document served over loopback HTTP reaches the next level; with the server gone the
// document kept from the last fetch is used; the reminder is set once a run.
#include <gtest/gtest.h>

#include "FirstLaunch.h"

#include <filesystem>

#include "../engine/services/LoopbackServer.h"
#include "../services/ServiceFakes.h"
#include "app/GameStart.h"
#include "core/AnalyticsEvents.h"
#include "core/GlobalValue.h"
#include "core/RemoteConfigManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneBuild.h"
#include "engine/services/HttpRemoteConfig.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/testing/World.h"
#include "player/Player.h"
#include "services/NotificationScheduler.h"

namespace {

namespace fs = std::filesystem;
using game::RemoteConfigManager;

class RemoteDocumentFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    shipped::FirstLaunch();
    dir = fs::path(::testing::TempDir()) / "sb_remote_flow";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The tuning values are a JSON text inside a JSON string, hence the escaped quotes: the outer
    // object has to be parsed first, then the string under vorizJson.
    server.server.Get("/doc.json", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"vorizJson": "{\"Player_Health\": 123, \"Dart_Damage\": 4}"})", "application/json");
    });
    server.Start();
    engine::Analytics::SetClient(analytics);
    engine::Notifications::SetService(notifications);
    RemoteConfigManager::isAlreadySend = false;
    // Answers yes whatever network the test machine has, so a start counts as online even when the
    // server is stopped.
    RemoteConfigManager::reachability = [] { return true; };
  }
  void TearDown() override {
    engine::Prefabs::Clear();
    engine::Analytics::SetClient(nullptr);
    engine::RemoteConfig::SetService(nullptr);
    engine::Notifications::SetService(nullptr);
    RemoteConfigManager::reachability = nullptr;
    fs::remove_all(dir);
  }
  // One start of the game: the boot's manager fetches from the loopback address.
  void Boot() {
    world.runtime().Reset();
    engine::RemoteConfigSource source;
    source.url = server.Url("/doc.json");
    source.timeoutMs = 2000;
    // Each start gets a new service object, so a document can reach the second start only through
    // the cache file in `dir`.
    engine::RemoteConfig::SetService(
        std::make_shared<engine::HttpRemoteConfig>(source, dir / engine::HttpRemoteConfig::kCacheFile));
    world.runtime().ReplaceScene("Boot", 0);
    world.Create("Analytics").Add<game::AnalyticsEvents>();
    world.Create("Notifications").Add<game::NotificationScheduler>();
    world.Create("RemoteConfig").Add<RemoteConfigManager>();
    // The reply arrives in real time while the world steps as fast as it can, so each try sleeps 2
    // ms. 3000 tries last at least six seconds, well over the 2000 ms timeout of a fetch that
    // fails.
    ASSERT_TRUE(world.StepUntil(
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
          return notifications->sent.size() > sentBefore;
        },
        3000));
  }
  // Uses EXPECT because ASSERT can't be used in a function that returns a value. Without a hero
  // the result is -1, which fails the caller's comparison instead of crashing.
  int HeroHealthInLevelOne() {
    game::GlobalValue::levelPlaying = 1;
    world.runtime().ReplaceScene("Playing", 2);
    engine::SceneBuild build("scenes/Playing.scene.json");
    EXPECT_TRUE(build.Open());
    build.Instantiate();
    world.Step(2);
    auto* hero = engine::FindFirst<game::Player>();
    EXPECT_NE(hero, nullptr);
    return hero ? hero->Health() : -1;
  }
  int Events(const std::string& name) const {
    int n = 0;
    for (auto& e : analytics->events) n += e.name == name;
    return n;
  }

  engine::testing::World world;
  engine::testing::LoopbackServer server;
  std::shared_ptr<engine::RecordingAnalytics> analytics = std::make_shared<engine::RecordingAnalytics>();
  std::shared_ptr<servicetest::FakeNotifications> notifications =
      std::make_shared<servicetest::FakeNotifications>();
  size_t sentBefore = 0;
  fs::path dir;
};

TEST_F(RemoteDocumentFlow, AServedValueReachesTheNextLevelAndSurvivesTheServer) {
  // If the built-in health were already 123, the checks below would pass with nothing fetched.
  ASSERT_NE(RemoteConfigManager::BuiltIn().Player_Health, 123);
  Boot();
  EXPECT_EQ(RemoteConfigManager::Instance->jsnData.Player_Health, 123);
  EXPECT_EQ(Events("DataNot_Load"), 0);
  EXPECT_EQ(notifications->sent.size(), 1u);
  EXPECT_EQ(HeroHealthInLevelOne(), 123);

  // The next start finds no server: the kept document is used and the miss reported.
  server.Stop();
  RemoteConfigManager::isAlreadySend = false;  // a new run
  // One notification is already recorded; left at 0, this would end the second wait at once.
  sentBefore = notifications->sent.size();
  Boot();
  // The recorder keeps the events of both starts. The count was 0 after the first, so this one
  // belongs to the second.
  EXPECT_EQ(Events("DataNot_Load"), 1);
  EXPECT_EQ(RemoteConfigManager::Instance->jsnData.Player_Health, 123);
  EXPECT_EQ(RemoteConfigManager::Instance->jsnData.Dart_Damage, 4);
  EXPECT_EQ(HeroHealthInLevelOne(), 123);
  EXPECT_EQ(notifications->sent.size(), 2u);  // once in each run
}

}  // namespace
