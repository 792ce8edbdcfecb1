// The boot countdown: when the main menu is asked for, by the countdown or by the tuning
// document, for every mix of load time, network and open popup; the launch is counted once; a
// document that comes late never pulls the player out of the menu or a level.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "core/AnalyticsEvents.h"
#include "core/IBootScreen.h"
#include "core/SceneRequests.h"
#include "ui/LoadingAnim.h"

namespace {

using game::LoadingAnim;
using game::RemoteConfigManager;

class Boot : public menutest::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    game::SceneRequests::SetHandler([this](const game::SceneRequest& r) {
      requests.push_back(r);
      requestFrames.push_back(engine::Time::frameCount());
    });
  }
  void TearDown() override {
    game::SceneRequests::SetHandler(nullptr);
    MenuFixture::TearDown();
  }
  // A boot scene of our own: the services, and a bar of `loadTime` steps.
  LoadingAnim& Make(int loadTime) {
    world.runtime().ReplaceScene("Boot", 0);
    // The services live on from the first boot, as they do in the game.
    if (!RemoteConfigManager::Instance) world.Create("RemoteConfigManager").Add<RemoteConfigManager>();
    if (!game::AnalyticsEvents::Instance) world.Create("AnalyticsEvents").Add<game::AnalyticsEvents>();
    manager = RemoteConfigManager::Instance.get();
    manager->SetNetworkAvailabilty(network);
    auto& bar = world.Create("Bar");
    slider = &bar.Add<engine::Slider>();
    auto& txt = world.Create("Percent");
    text = &txt.Add<engine::Text>();
    auto& o = world.Create("Boot");
    LoadingAnim& anim = o.Add<LoadingAnim>();
    anim.loadTime = loadTime;
    anim.loadingSlider = slider;
    anim.progressTxt = text;
    start = engine::Time::frameCount();
    return anim;
  }
  // Seconds from the boot's start to the request for the main menu; -1 when there was none.
  float MenuAfter() const {
    for (size_t i = 0; i < requests.size(); ++i)
      if (requests[i].buildIndex == 1) return (requestFrames[i] - start) / 60.0f;
    return -1.0f;
  }

  std::vector<game::SceneRequest> requests;
  std::vector<int64_t> requestFrames;
  RemoteConfigManager* manager = nullptr;
  engine::Slider* slider = nullptr;
  engine::Text* text = nullptr;
  int64_t start = 0;
};

TEST_F(Boot, TheMenuOpensWhenTheCountIsDoneAndOnlyWhileTheNetworkIsThereAndNoPopupIsOpen) {
  struct Case {
    int loadTime;
    bool network, popup;
    float menuAfter;  // seconds; -1: never within the run
  } cases[] = {
      {3, true, false, 2.0f}, {5, true, false, 4.0f}, {1, true, false, 0.0f}, {0, true, false, 0.0f},
      {3, false, false, -1},  {3, true, true, -1},    {0, false, false, -1},  {0, true, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "loadTime " << c.loadTime << " network " << c.network << " popup " << c.popup);
    requests.clear();
    requestFrames.clear();
    network = c.network;
    LoadingAnim& anim = Make(c.loadTime);
    manager->isPopup = c.popup;
    world.StepSeconds(8.0f);
    const float after = MenuAfter();
    if (c.menuAfter < 0) {
      EXPECT_LT(after, 0.0f);
      EXPECT_FALSE(anim.ended());
      EXPECT_EQ(engine::SettingsStore::Instance().GetInt("Game_Open"), 0);
    } else {
      EXPECT_NEAR(after, c.menuAfter, 0.05f);
      EXPECT_EQ(requests.size(), 1u);
      if (c.loadTime > 0) {
        EXPECT_EQ(text->text, "100%");
      }
      EXPECT_EQ(engine::SettingsStore::Instance().GetInt("Game_Open"), 1);
      EXPECT_EQ(Events("UserSession_Count"), 1);
    }
    engine::SettingsStore::Instance().DeleteAll();
    analytics->Clear();
  }
}

TEST_F(Boot, TheCountWaitsForTheNetworkAndThenGoesOn) {
  network = false;
  Make(3);
  world.StepSeconds(3.0f);
  EXPECT_LT(MenuAfter(), 0.0f);
  network = true;
  world.StepSeconds(4.0f);
  // Three steps a second apart once the network is back; the last one opens the menu.
  EXPECT_NEAR(MenuAfter(), 3.0f + 2.0f, 1.01f);
  EXPECT_EQ(requests.size(), 1u);
}

TEST_F(Boot, TheBarFillsTowardItsTargetAndItsTextNeverPassesAHundred) {
  LoadingAnim& anim = Make(3);
  world.StepSeconds(2.5f);
  EXPECT_FLOAT_EQ(anim.loadVal, 1.25f);
  EXPECT_EQ(text->text, "100%");
  EXPECT_GT(slider->value, 0.5f);
  for (auto [v, shown] : {std::pair{0.0f, "0%"}, {0.416f, "42%"}, {0.995f, "100%"}, {1.25f, "100%"}})
    EXPECT_EQ(LoadingAnim::PercentText(v), shown);
}

TEST_F(Boot, TheDocumentEndsTheBootOnceAndALateOneChangesNothing) {
  LoadingAnim& anim = Make(10);
  world.Step();
  manager->LoadScene();
  world.StepSeconds(1.9f);
  EXPECT_LT(MenuAfter(), 0.0f);
  world.StepSeconds(0.2f);
  EXPECT_NEAR(MenuAfter(), 2.0f, 0.05f);
  EXPECT_FLOAT_EQ(anim.loadVal, 1.25f);
  EXPECT_FLOAT_EQ(slider->value, 1.0f);
  EXPECT_EQ(text->text, "100%");
  // A second document, and the countdown reaching its end, find the boot over.
  manager->LoadScene();
  world.StepSeconds(12.0f);
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(engine::SettingsStore::Instance().GetInt("Game_Open"), 1);
  EXPECT_EQ(Events("UserSession_Count"), 1);
}

TEST_F(Boot, ADocumentAppliedOutsideTheBootSceneNeverSwitchesScenes) {
  Make(3);
  world.StepSeconds(3.0f);
  ASSERT_EQ(requests.size(), 1u);
  // In a level (the bar is gone with the boot scene): nothing happens.
  world.runtime().ReplaceScene("Playing", 2);
  manager->LoadScene();
  world.StepSeconds(3.0f);
  EXPECT_EQ(requests.size(), 1u);
  // A bar left in a scene that is not the boot scene does not act either.
  world.runtime().ReplaceScene("MainMenu", 1);
  auto& stray = world.Create("Stray").Add<LoadingAnim>();
  EXPECT_FALSE(static_cast<game::IBootScreen&>(stray).EndBootFromRemote());
  EXPECT_EQ(engine::SettingsStore::Instance().GetInt("Game_Open"), 1);
}

TEST_F(Boot, TheShippedBootSceneKeepsItsServicesAndOpensTheMenu) {
  game::SceneRequests::SetHandler(nullptr);
  MenuFixture::Boot();
  world.Step();
  ASSERT_TRUE(LoadingAnim::instance);
  for (const char* s : {"RemoteConfigManager", "AnalyticsEvents", "GameMode", "DefaultValue"})
    EXPECT_NE(engine::FindByName(s), nullptr) << s;
  EXPECT_NE(engine::Runtime::Get().FindByName("Popups", true), nullptr);
  ASSERT_TRUE(world.StepUntil([] { return engine::Runtime::Get().activeScene().name == "MainMenu"; }, 600));
  EXPECT_GT(engine::Time::frameCount(), 60);
  world.Step(2);
  // The services came along; the menu has its own controller.
  EXPECT_TRUE(RemoteConfigManager::Instance);
  EXPECT_TRUE(game::AnalyticsEvents::Instance);
  EXPECT_TRUE(game::MainMenuHomeScene::Instance);
  EXPECT_EQ(Events("UserSession_Count"), 1);
}

}  // namespace
