// The network and update windows from the shipped prefabs: what opens them, that they stop game
// time and count as an open popup, and how the mouse, touch and keys close them.
#include <gtest/gtest.h>

#include "../services/ServiceFakes.h"
#include "app/GameStart.h"
#include "core/AnalyticsEvents.h"
#include "core/RemoteConfigManager.h"
#include "core/SceneRequests.h"
#include "core/VersionNumber.h"
#include "engine/app/AddressOpener.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Prefabs.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/testing/InputEvents.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "services/NetwrokPopUpUI.h"
#include "services/NewUpdatesPopupUI.h"

namespace {

using engine::Input;
using engine::Key;
using engine::Time;
using game::NetwrokPopUpUI;
using game::NewUpdatesPopupUI;
using game::RemoteConfigManager;

// Stands in for a running level with both windows loaded and the outside world replaced: analytics
// are recorded, the remote config is a fake, addresses are collected and the network is the online
// flag.
class Popups : public ::testing::Test {
 protected:
  // The services and the static flags are set before any component is created, so nothing starts
  // with values left by an earlier test. The flags are static and would otherwise keep a window
  // closed in later tests.
  void SetUp() override {
    game::RegisterAllTypes();
    engine::Analytics::SetClient(analytics);
    engine::RemoteConfig::SetService(config);
    // Returning true reports the address as opened, so the windows go on as they would after a
    // real browser start.
    engine::AddressOpener::SetHandler([this](const std::string& a) {
      opened.push_back(a);
      return true;
    });
    Time::SetTimeScale(1.0f);
    NewUpdatesPopupUI::isAlreadyCheckedForUpdates = false;
    RemoteConfigManager::isAlreadyOpen = false;
    RemoteConfigManager::appVersion = "1.4";
    // The flag is read at each call, so a test can cut or restore the network at any time by
    // changing online.
    RemoteConfigManager::reachability = [this] { return online; };
    world.runtime().ReplaceScene("Playing", 2);
    world.Create("Analytics").Add<game::AnalyticsEvents>();
    manager = &world.Create("RemoteConfig").Add<RemoteConfigManager>();
    for (const char* name : {"app/NetworkPopup", "app/UpdatePopup"}) {
      engine::SceneObject* p = engine::Prefabs::Get(name);
      ASSERT_NE(p, nullptr) << name;
      engine::Runtime::Get().Clone(*p);
    }
    // The windows announce themselves through Instance when they are cloned, so these pointers can
    // be taken only after the loop.
    network = NetwrokPopUpUI::Instance.get();
    update = NewUpdatesPopupUI::Instance.get();
    ASSERT_TRUE(network && update);
    // A plain object of the level. If the scene were loaded again it would be destroyed, which is
    // how a test tells resuming from reloading.
    marker = &world.Create("Level object");
    world.Step(3);
    EXPECT_EQ(world.logs().CountAtLeast(engine::log::Level::Warn), 0);
  }
  // The handlers and the reachability check capture this fixture or a test's local variables, so
  // they must be removed before those go away. The time scale is put back because an open window
  // leaves it at 0.
  void TearDown() override {
    engine::AddressOpener::SetHandler(nullptr);
    game::SceneRequests::SetHandler(nullptr);
    Input::Get().Reset();
    Time::SetTimeScale(1.0f);
    engine::Analytics::SetClient(nullptr);
    engine::RemoteConfig::SetService(nullptr);
    RemoteConfigManager::reachability = nullptr;
    RemoteConfigManager::appVersion = game::VersionNumber::kBuild;
  }
  // The window's key is the name of the first parameter, not its value. Events without parameters
  // are skipped before that parameter is read.
  int Shown(const std::string& key) const {
    int n = 0;
    for (auto& e : analytics->events)
      n += e.name == "PopUp_Show" && !e.params.empty() && e.params[0].first == key;
    return n;
  }
  // Press and release get a step each, at the same point and with the same pointer number, so the
  // button sees a whole click. The path is relative to the window's root and the centre is taken
  // from the layout.
  void Click(engine::SceneObject* root, const char* path) {
    engine::SceneObject* b = root->Find(path);
    ASSERT_NE(b, nullptr) << path;
    engine::vec2 at = b->Get<engine::RectTransform>()->screenRect().center();
    engine::UiSystem::PushPointer({engine::PointerEvent::Kind::Down, 1, at, true});
    world.Step();
    engine::UiSystem::PushPointer({engine::PointerEvent::Kind::Up, 1, at, true});
    world.Step();
  }
  // The key goes down and up in separate steps, so it is not still held when the next Press
  // begins.
  void Press(Key k) {
    Input::Get().HandleEvent(engine::testing::KeyEvent(k, true));
    world.Step();
    Input::Get().HandleEvent(engine::testing::KeyEvent(k, false));
    world.Step();
  }

  engine::testing::World world;
  engine::UiSystem ui;
  // Shared with the engine's analytics client, so the tests can read the events after the game
  // code has sent them.
  std::shared_ptr<engine::RecordingAnalytics> analytics = std::make_shared<engine::RecordingAnalytics>();
  std::shared_ptr<servicetest::FakeRemoteConfig> config = std::make_shared<servicetest::FakeRemoteConfig>();
  RemoteConfigManager* manager = nullptr;
  NetwrokPopUpUI* network = nullptr;
  NewUpdatesPopupUI* update = nullptr;
  engine::SceneObject* marker = nullptr;
  bool online = true;
  std::vector<std::string> opened;
};

TEST_F(Popups, AnOutageOpensTheNetworkWindowOnceAndRetryResumesTheLevel) {
  EXPECT_FALSE(network->IsOpen());
  online = false;
  // Three steps with the time scale still at 1 give the manager time to notice the outage.
  world.Step(3);
  EXPECT_TRUE(network->IsOpen());
  EXPECT_FALSE(manager->NetworkAvailabilty());
  EXPECT_TRUE(manager->isPopup);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  world.Step(30);
  EXPECT_EQ(Shown("Network_Error"), 1);  // game time stands still: one window per outage

  // The network has to be back before the click, since Retry is meant to find a connection and
  // close the window.
  online = true;
  Click(&network->object(), "NetworkWindowsUI/Panel/Retry");
  EXPECT_FALSE(network->IsOpen());
  EXPECT_FALSE(manager->isPopup);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  world.Step(3);
  EXPECT_TRUE(manager->NetworkAvailabilty());
  EXPECT_EQ(world.runtime().activeScene().name, "Playing");  // a level goes on, not reloaded
  EXPECT_FALSE(marker->IsDestroyed());
}

TEST_F(Popups, RetryIsTheFocusedButtonForKeysAndPad) {
  online = false;
  world.Step(3);
  ASSERT_TRUE(network->IsOpen());
  online = true;
  // No pointer event is sent, so Return can only reach Retry if the window gave it the focus on
  // opening.
  Press(Key::Return);
  EXPECT_FALSE(network->IsOpen());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Popups, TheOptionalUpdateCanBeDismissedOnceARun) {
  manager->jsnData.Show_Update = true;
  // The offered version 1.5 is above the 1.4 set as the app's version in SetUp, so there is an
  // update to show.
  manager->jsnData.Game_Version = 1.5f;
  manager->InItData();
  ASSERT_TRUE(update->IsOpen());
  EXPECT_TRUE(update->uiNotNowButton->object().activeSelf());
  EXPECT_TRUE(manager->isPopup);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(Shown("Update_Game"), 1);
  Click(&update->object(), "UpdateWindowsUI/Panel/NotNow");
  EXPECT_FALSE(update->IsOpen());
  EXPECT_FALSE(manager->isPopup);  // the boot goes on
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // The same data arrives again, but the offer was already made in this run. The window stays
  // closed and the count of shows stays at 1.
  manager->InItData();
  EXPECT_FALSE(update->IsOpen());
  EXPECT_EQ(Shown("Update_Game"), 1);

  // Escape is Not now too.
  NewUpdatesPopupUI::isAlreadyCheckedForUpdates = false;
  RemoteConfigManager::isAlreadyOpen = false;
  manager->InItData();
  ASSERT_TRUE(update->IsOpen());
  Press(Key::Escape);
  EXPECT_FALSE(update->IsOpen());
  EXPECT_FALSE(manager->isPopup);
}

TEST_F(Popups, UpdateOpensTheStorePage) {
  std::vector<int> loads;
  // Takes the scene requests in place of a real load, so the windows survive the click and can be
  // used again below.
  game::SceneRequests::SetHandler([&](const game::SceneRequest& r) { loads.push_back(r.buildIndex); });
  manager->jsnData.Show_Update = true;
  manager->jsnData.Game_Version = 1.5f;
  manager->InItData();
  ASSERT_TRUE(update->IsOpen());
  Click(&update->object(), "UpdateWindowsUI/Panel/Update");
  EXPECT_EQ(opened, std::vector<std::string>{NewUpdatesPopupUI::StorePage()});
  EXPECT_FALSE(update->IsOpen());  // the optional offer starts the boot over
  EXPECT_EQ(loads, std::vector<int>{0});

  // The compulsory one stays, and counts the press.
  NewUpdatesPopupUI::isAlreadyCheckedForUpdates = false;
  manager->jsnData.FixUpdateVersion.active = true;
  // The app's 1.4 is below 1.5, which makes the update compulsory even though the optional offer
  // is still switched on from above.
  manager->jsnData.FixUpdateVersion.OlderVersion_Code = 1.5f;
  manager->InItData();
  Press(Key::Return);
  // Two addresses in all: one from the optional window's click and one from this key press.
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_TRUE(update->IsOpen());
  int pressed = 0;
  // Counts over the whole test, so a total of 1 after two presses means that only one of them was
  // logged.
  for (auto& e : analytics->events)
    pressed += e.name == "Button_Click" && e.params[0].first == "Update_Button";
  EXPECT_EQ(pressed, 1);
}

TEST_F(Popups, TheCompulsoryUpdateCannotBeDismissed) {
  // Show_Update is not set here, so the compulsory rule alone must be enough to open the window.
  manager->jsnData.FixUpdateVersion.active = true;
  manager->jsnData.FixUpdateVersion.OlderVersion_Code = 1.5f;
  manager->InItData();
  ASSERT_TRUE(update->IsOpen());
  EXPECT_FALSE(update->uiNotNowButton->object().activeSelf());
  Press(Key::Escape);
  // Ten further steps make sure that the window does not close late. Steps still run while game
  // time stands at 0.
  world.Step(10);
  EXPECT_TRUE(update->IsOpen());
  EXPECT_TRUE(manager->isPopup);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

}  // namespace
