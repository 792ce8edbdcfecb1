// The ad controller: interstitial pacing and ad removal, the game standing still under an advert
// (the continue countdown included), the reward step and its one pending request.
#include <gtest/gtest.h>

#include "../ui/UiFakes.h"
#include "EconomyFixture.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "services/WatchAdToFinishLevel.h"
#include "ui/MenuManager.h"
#include "ui/Menu_AskSaveMe.h"

namespace {

using namespace econtest;
using game::GameState;
using game::GlobalValue;

// A level: hero, controls, sound, the flow and the menus with the continue offer and the finish
// panel, over the real ad controller.
class AdLevel : public Economy {
 protected:
  std::vector<std::string> loads;
  game::AdsManager* ads = nullptr;
  game::GameManager* gm = nullptr;
  game::MenuManager* menu = nullptr;
  game::Menu_AskSaveMe* saveMe = nullptr;
  engine::SceneObject *saveMePanel = nullptr, *gamefinish = nullptr, *skipButton = nullptr;

  void SetUp() override {
    world.runtime().ReplaceScene("Playing", 2);
    Economy::SetUp();
    game::MenuManager::SetAsyncLoader([this](const std::string& name) {
      loads.push_back(name);
      return nullptr;
    });
  }
  void TearDown() override {
    game::MenuManager::SetAsyncLoader(nullptr);
    Economy::TearDown();
  }

  void Build(int saveLives = 1) {
    GlobalValue::SetSaveLives(saveLives);
    world.Create("Hero").Add<uitest::FakeHero>();
    world.Create("Controls").Add<uitest::FakeControls>();
    ads = &MakeAds();
    auto& root = world.Create("Menus");
    auto hidden = [&](const char* name) -> engine::SceneObject& {
      auto& o = world.Create(name, &root);
      o.SetActive(false);
      return o;
    };
    world.Create("Startmenu", &root);
    world.Create("GUI", &root);
    saveMePanel = &hidden("SaveMe");
    world.Create("Coin", saveMePanel).Add<engine::Button>();
    auto& video = world.Create("Video", saveMePanel).Add<engine::Button>();
    saveMe = &saveMePanel->Add<game::Menu_AskSaveMe>();
    saveMe->btnSaveByCoin = saveMePanel->Find("Coin")->Get<engine::Button>();
    saveMe->btnWatchVideoAd = &video;
    gamefinish = &hidden("GameFinish");
    skipButton = &world.Create("SkipVideo", gamefinish);
    gamefinish->Add<game::WatchAdToFinishLevel>().buttonVideo = skipButton;
    auto& gameover = hidden("Gameover");
    menu = &root.Add<game::MenuManager>();
    menu->SaveMe = saveMePanel;
    menu->GameFinish = gamefinish;
    menu->Gameover = &gameover;
    menu->Startmenu = root.Find("Startmenu");
    menu->GUI = root.Find("GUI");
    gm = &world.Create("GameManager").Add<game::GameManager>();
    world.Step();
    ASSERT_TRUE(world.StepUntil([&] { return gm->State == GameState::Playing; }, 200));
  }
  void OpenOffer() {
    gm->GameOver(false);
    ASSERT_TRUE(world.StepUntil([&] { return saveMePanel->activeSelf(); }, 200));
  }
};

TEST_F(AdLevel, PacingTable) {
  struct {
    int level, rate, after;
    bool shows;
  } cases[] = {{3, 3, 2, true},  {1, 3, 2, false},  {2, 3, 2, false},  {4, 3, 2, false},
               {5, 3, 2, false}, {6, 3, 2, true},   {2, 2, 2, false},  {4, 2, 2, true},
               {4, 0, 0, false}, {0, 0, -1, false}, {4, -2, 0, false}, {-1, 2, -5, false}};
  for (auto& c : cases)
    EXPECT_EQ(game::AdsManager::PacingAllows(c.level, c.rate, c.after), c.shows)
        << c.level << " % " << c.rate << " > " << c.after;
}

TEST_F(AdLevel, DeathsAndFinishesShowPacedInterstitialsAndNeverAfterAdRemoval) {
  Build(3);
  doc().InterstitialShow = {true, 2, 2};
  GlobalValue::levelPlaying = 4;
  ads->ShowNormalAd(GameState::Dead);
  EXPECT_TRUE(world.logs().Contains("SHOW NORMAL AD Dead"));
  world.StepSeconds(0.75f);
  EXPECT_TRUE(network->shows.empty());
  world.StepSeconds(0.1f);
  ASSERT_EQ(network->shows.size(), 1u);
  EXPECT_EQ(network->shows[0], (std::pair{engine::AdFormat::Interstitial, std::string("dead_screen")}));
  EXPECT_TRUE(HasEventWith("interstitial_ads_watch", "Loaded"));
  EXPECT_TRUE(gm->isWatchingAd);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  network->Finish();
  EXPECT_FALSE(gm->isWatchingAd);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // A finish waits one frame; a level off the pacing shows nothing.
  ads->ShowNormalAd(GameState::Finish);
  world.Step(2);
  EXPECT_EQ(network->shows.size(), 2u);
  network->Finish();
  GlobalValue::levelPlaying = 3;
  ads->ShowNormalAd(GameState::Finish);
  world.Step(2);
  EXPECT_EQ(network->shows.size(), 2u);

  GlobalValue::levelPlaying = 4;
  network->interstitialReady = false;
  ads->ShowNormalAd(GameState::Finish);
  world.Step(2);
  EXPECT_TRUE(HasEventWith("interstitial_ads_watch", "Not Loaded"));

  network->interstitialReady = true;
  GlobalValue::SetRemoveAds(true);
  ads->ShowNormalAd(GameState::Dead);
  ads->ShowBanner(true);
  world.StepSeconds(1.0f);
  EXPECT_EQ(network->shows.size(), 2u);
  EXPECT_EQ(world.logs().Count("Ads Remove"), 2);
  // Rewarded videos stay.
  EXPECT_TRUE(ads->IsRewardedVideoAvailable());
}

TEST_F(AdLevel, TheNetworkSwitchGatesEveryAdvert) {
  doc().G_Status = false;
  Build(3);
  EXPECT_FALSE(network->initialized());
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  doc().G_Status = true;
  ads->InitializeAds();
  EXPECT_TRUE(ads->IsRewardedVideoAvailable());
}

TEST_F(AdLevel, TheContinueCountdownStandsStillUnderAVideoAndTheLivesPayOnce) {
  Build(1);
  OpenOffer();
  doc().RewardAd_LifesReward = 2;
  world.Step(30);
  saveMe->WatchVideoAd();
  ASSERT_TRUE(network->IsShowing());
  EXPECT_TRUE(gm->isWatchingAd);
  const float left = saveMe->timerCountDown;
  world.StepSeconds(20.0f);  // far longer than the countdown
  EXPECT_FLOAT_EQ(saveMe->timerCountDown, left);
  EXPECT_EQ(gm->State, GameState::Waiting);
  network->Finish();
  EXPECT_EQ(gm->gameLifes, 2);
  EXPECT_TRUE(HasEventWith("rewardads_watch", "get_lifes"));
  EXPECT_FALSE(saveMe->waiting());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  ASSERT_TRUE(world.StepUntil([&] { return gm->State == GameState::Playing; }, 200));
}

TEST_F(AdLevel, InterstitialOverTheDyingHeroHoldsTheOfferBack) {
  Build(1);
  doc().InterstitialShow = {true, 1, 0};
  GlobalValue::levelPlaying = 2;
  gm->GameOver(false);
  ASSERT_TRUE(world.StepUntil([&] { return network->IsShowing(); }, 120));
  world.StepSeconds(5.0f);
  EXPECT_FALSE(saveMePanel->activeSelf());
  network->Finish();
  ASSERT_TRUE(world.StepUntil([&] { return saveMePanel->activeSelf(); }, 120));
  EXPECT_TRUE(saveMe->waiting());
}

TEST_F(AdLevel, SkipLevelByVideoOnTheFinishPanel) {
  Build(3);
  GlobalValue::levelPlaying = 1;  // a level after it is built
  gamefinish->SetActive(true);
  world.Step();
  EXPECT_TRUE(skipButton->activeSelf());
  network->rewardedReady = false;
  world.Step();
  EXPECT_FALSE(skipButton->activeSelf());
  gamefinish->Get<game::WatchAdToFinishLevel>()->WatchAd();
  EXPECT_TRUE(HasEventWith("rewardads_not_load", "skip_level"));
  network->rewardedReady = true;
  world.Step();
  gamefinish->Get<game::WatchAdToFinishLevel>()->WatchAd();
  EXPECT_TRUE(HasEventWith("rewardads_started", "skip_level"));
  ASSERT_TRUE(network->IsShowing());
  network->Finish();
  EXPECT_TRUE(HasEventWith("rewardads_watch", "skip_level"));
  // The skip goes on to the next level built, as Next does.
  ASSERT_GT(game::LevelManager::NextLevelAfter(1), 1);
  EXPECT_EQ(GlobalValue::levelPlaying, game::LevelManager::NextLevelAfter(1));
  EXPECT_EQ(loads, std::vector<std::string>{"Playing"});
}

TEST_F(AdLevel, TheLastLevelNeverOffersTheSkip) {
  Build(3);
  GlobalValue::levelPlaying = 99;
  gamefinish->SetActive(true);
  world.Step(3);
  EXPECT_FALSE(skipButton->activeSelf());
  EXPECT_FALSE(gamefinish->Get<game::WatchAdToFinishLevel>()->enabled());
}

// Each request replaces the one before; a video closed early pays nothing and clears it; what
// cannot be paid any more (a lives reward after the offer, a skip outside a level) lapses.
TEST_F(AdLevel, StaleRewardTable) {
  Build(1);
  OpenOffer();
  doc().RewardAd_CoinsReward = 100;
  GlobalValue::SetSavedCoins(0);
  Row row = MakeRow(game::ITEM_TYPE::watchVideo);

  // Lives asked, then coins: the coins pay, the lives do not.
  ads->ShowRewardedVideoForLifes();
  network->Skip();
  EXPECT_FALSE(ads->isGiveLifes);
  ads->ShowRewardedVideoForCoins(row.row);
  EXPECT_FALSE(ads->isGiveLifes);
  EXPECT_TRUE(ads->isGiveCoins);
  network->Finish();
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 100.0f);
  EXPECT_EQ(gm->gameLifes, 0);
  EXPECT_TRUE(saveMe->waiting());

  // A skip asked and closed early: a later reward from elsewhere does not skip the level.
  ads->ShowRewardedVideoForSkipLevel();
  network->Skip();
  EXPECT_FALSE(ads->isSkipLevel);
  ads->RewardedAdReward();
  EXPECT_TRUE(loads.empty());
  EXPECT_FALSE(network->IsShowing());

  // A failed video clears the lives request too.
  ads->ShowRewardedVideoForLifes();
  network->Fail();
  ads->RewardedAdReward();
  EXPECT_EQ(gm->gameLifes, 0);

  // The offer timed out while nobody watched: a late lives reward pays nothing.
  engine::Ref<game::Menu_AskSaveMe> offer = saveMe;
  saveMe->timerCountDown = 0.0f;
  world.Step(2);
  ASSERT_FALSE(offer);  // the offer has gone with the game over
  ads->isGiveLifes = true;
  ads->RewardedAdReward();
  EXPECT_EQ(gm->gameLifes, 0);
  EXPECT_FALSE(ads->isGiveLifes);
  EXPECT_FALSE(HasEventWith("rewardads_watch", "get_lifes"));
}

}  // namespace
