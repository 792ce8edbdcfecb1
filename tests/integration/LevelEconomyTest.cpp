// The level scene as shipped, with a scripted ad network and store: the ad and purchase
// controllers are there, the continue offer's coin shortage opens the real shortage popup, a
// video there pays the coins for the continue, and the finish panel skips ahead by video.
#include <gtest/gtest.h>

#include "ShippedLevels.h"
#include "app/GameStart.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/IHero.h"
#include "core/RemoteConfigManager.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/services/ScriptedAdNetwork.h"
#include "engine/services/ScriptedStore.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "services/AdsManager.h"
#include "services/Purchaser.h"
#include "services/WatchAdToFinishLevel.h"
#include "ui/MenuManager.h"
#include "ui/Menu_AskSaveMe.h"
#include "ui/NamedParts.h"
#include "ui/NotEnoughCoins.h"

namespace {

using game::GameManager;
using game::GameState;
using game::GlobalValue;
using game::MenuManager;

// Every IHero call is a no-op, so the game manager can run a death or a finish against a hero that
// neither moves nor dies by itself.
class StandIn : public engine::Component, public game::IHero {
 public:
  void Kill() override {}
  void RespawnAt(engine::vec2) override {}
  void GameFinish() override {}
  void StopMove() override {}
};

// The tests talk to the game through process-wide singletons, so SetUp rebuilds that state before
// each test and TearDown takes the scripted services out again.
class LevelEconomy : public ::testing::Test {
 protected:
  engine::testing::World world;
  std::shared_ptr<engine::ScriptedAdNetwork> network = std::make_shared<engine::ScriptedAdNetwork>();
  std::shared_ptr<engine::ScriptedStore> store = std::make_shared<engine::ScriptedStore>();

  void SetUp() override {
    engine::SettingsStore::Instance().OpenInMemory();
    GlobalValue::ResetRunValues();
    game::RegisterAllTypes();
    engine::ProjectSettings::Get().Load();
    engine::ProjectSettings::Get().Apply();
    engine::Prefabs::Clear();
    engine::SceneManager::Get().Reset();
    // The scripted network and store go in before the service prefabs are cloned below, so a
    // service that looks for one as it starts finds these.
    engine::AdNetworks::Set({network});
    engine::Stores::Set(store);
    auto& h = world.Create("Hero");
    h.SetTag("Player");
    h.Add<StandIn>();
    engine::KeepAcrossScenes(h);
    // The boot scene's services, as a level reached from the menu finds them.
    for (const std::string& name : game::PersistentServicePrefabs())
      if (engine::SceneObject* tmpl = engine::Prefabs::Get(name)) world.runtime().Clone(*tmpl);
  }
  void TearDown() override {
    engine::AdNetworks::Set({});
    engine::Stores::Set(nullptr);
    // Static members outlive the fixture, so they are cleared by hand; otherwise the next test
    // would begin with what this store left in them.
    game::Purchaser::m_StoreController = game::Purchaser::m_StoreExtensionProvider = nullptr;
    engine::SceneManager::Get().Reset();
    engine::Prefabs::Clear();
    // The continue offer holds the time scale at 0, and a failed ASSERT can leave a test at that
    // point.
    engine::Time::SetTimeScale(1.0f);
  }
  // The level number is set before the load so the opening scene finds it. At 60 steps a second,
  // 240 steps give the start banner four seconds to pass. A failed ASSERT only returns from this
  // helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void OpenLevel(int level) {
    GlobalValue::levelPlaying = level;
    ASSERT_TRUE(engine::SceneManager::Get().LoadSceneNow("Playing"));
    world.Step();
    ASSERT_TRUE(world.StepUntil([&] { return GameManager::Instance->State == GameState::Playing; }, 240));
  }
  MenuManager& menus() { return *MenuManager::Instance; }
};

TEST_F(LevelEconomy, TheLevelCarriesTheControllersAndTheRealShortagePopup) {
  ASSERT_NO_FATAL_FAILURE(OpenLevel(1));
  ASSERT_TRUE(game::AdsManager::Instance);
  ASSERT_TRUE(game::Purchaser::Instance);
  EXPECT_TRUE(game::Purchaser::IsInitialized());
  EXPECT_TRUE(game::AdsManager::Instance->IsRewardedVideoAvailable());
  // The cast gives null if the part found under this name is of another type, so the next check
  // covers both a missing popup and a wrong one.
  auto* popup = dynamic_cast<game::NotEnoughCoins*>(game::parts::Find("NotEnoughCoins"));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup, game::NotEnoughCoins::Instance.get());
  EXPECT_FALSE(popup->IsShowing());
  ASSERT_TRUE(popup->Panel);
  // activeSelf reads the panel's own switch, so an inactive parent cannot make this pass.
  EXPECT_FALSE(popup->Panel->activeSelf());
  EXPECT_NE(menus().GameFinish->Get<game::WatchAdToFinishLevel>(), nullptr);
}

TEST_F(LevelEconomy, ShortOfCoinsTheContinueOfferOpensThePopupAndAVideoPaysForTheContinue) {
  // One life counts as the one in play: 2 would leave a spare and GameOver would respawn the hero
  // instead of making the offer.
  GlobalValue::SetSaveLives(1);
  // Ten coins must stay below ContinueGame_Cost, and ten plus the video's reward must reach it, or
  // the two SaveByCoin calls below would not end as expected.
  GlobalValue::SetSavedCoins(10);
  ASSERT_NO_FATAL_FAILURE(OpenLevel(1));
  GameManager& gm = *GameManager::Instance;
  gm.GameOver(false);
  ASSERT_TRUE(world.StepUntil([&] { return menus().SaveMe->activeInHierarchy(); }, 120));
  auto* offer = menus().SaveMe->Get<game::Menu_AskSaveMe>();
  game::NotEnoughCoins* popup = game::NotEnoughCoins::Instance.get();
  offer->SaveByCoin();
  ASSERT_TRUE(popup->IsShowing());
  // The countdown must stand still from here until the video ends, first under the popup and then
  // under the ad, so both waits compare with this one value.
  const float left = offer->timerCountDown;
  world.StepSeconds(8.0f);
  EXPECT_FLOAT_EQ(offer->timerCountDown, left);
  // The popup's video button, as the player presses it.
  engine::SceneObject* watch = popup->watchAdBtn.get();
  ASSERT_NE(watch, nullptr);
  ASSERT_TRUE(watch->activeInHierarchy());
  watch->Get<engine::Button>()->Press();
  ASSERT_TRUE(network->IsShowing());
  world.StepSeconds(8.0f);
  EXPECT_FLOAT_EQ(offer->timerCountDown, left);
  // No step runs between this call and the checks, so the coins must be paid and the popup closed
  // within it.
  network->Finish();
  const auto& doc = game::RemoteConfigManager::Document();
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 10.0f + doc.RewardAd_CoinsReward);
  EXPECT_FALSE(popup->IsShowing());
  // Back at the offer, still waiting with time stopped.
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(offer->waiting());
  offer->SaveByCoin();
  // The cost is taken once, by the second press only: with a reward of 50 and a cost of 40, say,
  // 10 coins become 60 and then 20.
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 10.0f + doc.RewardAd_CoinsReward - doc.ContinueGame_Cost);
  ASSERT_TRUE(world.StepUntil([&] { return gm.State == GameState::Playing; }, 200));
}

TEST_F(LevelEconomy, TheFinishPanelSkipsAheadByVideo) {
  ASSERT_NO_FATAL_FAILURE(OpenLevel(1));
  GameManager::Instance->GameFinish(0);
  ASSERT_TRUE(world.StepUntil([&] { return menus().GameFinish->activeInHierarchy(); }, 600));
  engine::SceneObject* skip = menus().GameFinish->Find("Panel/SkipVideo");
  ASSERT_NE(skip, nullptr);
  // One more frame lets the panel that has just appeared settle its buttons before the skip button
  // is read.
  world.Step();
  ASSERT_TRUE(skip->activeInHierarchy());
  skip->Get<engine::Button>()->Press();
  ASSERT_TRUE(network->IsShowing());
  EXPECT_EQ(network->shows.back().second, "skip_level");
  network->Finish();
  // On to the next level built, open now.
  EXPECT_EQ(GlobalValue::levelPlaying, shipped::NextLevel(1));
  // Skipping by video must raise the highest unlocked level too, not just choose the level to
  // play.
  EXPECT_EQ(GlobalValue::LevelHighest(), shipped::NextLevel(1));
}

}  // namespace
