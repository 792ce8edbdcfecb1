// Shop rows: darts and lives for coins (the buy table), the coin video's cool-down text, the coin
// packs credited by the purchase controller, and the shortage path into the popup.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "core/DefaultValue.h"

namespace {

using namespace econtest;
using game::GlobalValue;
using game::ITEM_TYPE;

class ShopRows : public Economy {};

struct BuyCase {
  const char* name;
  ITEM_TYPE type;
  float coins;
  int darts;
  int lives;
  bool unlimitedDarts;
  // expected
  float coinsAfter;
  int dartsAfter;
  int livesAfter;
  bool granted;  // the row's sound played and the purchase was reported
  bool popup;    // the shortage popup opened
};

// Darts: 5 coins for 3, the limit is 6. Lives: 50 coins for 1, at most 10.
const BuyCase kBuys[] = {
    {"dart bought", ITEM_TYPE::buyDart, 100, 2, 3, false, 95, 5, 3, true, false},
    {"darts stop at the limit", ITEM_TYPE::buyDart, 100, 5, 3, false, 95, 6, 3, true, false},
    {"dart limit reached", ITEM_TYPE::buyDart, 100, 6, 3, false, 100, 6, 3, false, false},
    {"dart unlimited", ITEM_TYPE::buyDart, 100, 2, 3, true, 100, 2, 3, false, false},
    {"dart short of coins", ITEM_TYPE::buyDart, 4, 2, 3, false, 4, 2, 3, false, true},
    {"life bought", ITEM_TYPE::buyLive, 120, 2, 3, false, 70, 2, 4, true, false},
    {"life at the most", ITEM_TYPE::buyLive, 120, 2, 10, false, 120, 2, 10, false, false},
    {"life short of coins", ITEM_TYPE::buyLive, 49, 2, 3, false, 49, 2, 3, false, true},
};

class BuyTable : public Economy, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyTable, CoinsDartsLivesSoundPopupAnalytics) {
  {
    const BuyCase& c = GetParam();
    MakeGameMode();
    MakeAds();
    Popup popup = MakePopup();
    auto& defaults = world.Create("Defaults").Add<game::DefaultValue>();
    defaults.defaultBulletMax = c.unlimitedDarts;
    doc().ShopItem[3].value = 1;
    doc().ShopItem[4].value = 3;
    GlobalValue::SetSavedCoins(c.coins);
    GlobalValue::SetBullets(c.darts);
    GlobalValue::SetSaveLives(c.lives);
    Row row = MakeRow(c.type);

    row.row->Buy();

    EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), c.coinsAfter);
    EXPECT_EQ(GlobalValue::Bullets(), c.dartsAfter);
    EXPECT_EQ(GlobalValue::SaveLives(), c.livesAfter);
    EXPECT_EQ(sounds.Count("granted"), c.granted ? 1 : 0);
    EXPECT_EQ(Events("BuyItem"), c.granted ? 1 : 0);
    EXPECT_EQ(sounds.Count("short"), c.popup ? 1 : 0);
    EXPECT_EQ(popup.popup->IsShowing(), c.popup);
    EXPECT_TRUE(Clicked(c.type == ITEM_TYPE::buyDart ? "Buy_Dart" : "Buy_Lifes"));
    if (popup.popup->IsShowing()) popup.popup->Close();
    world.Step();
    if (c.type == ITEM_TYPE::buyLive) {
      EXPECT_EQ(row.caption->text, c.livesAfter >= 10 ? "MAX" : "BUY");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shop, BuyTable, ::testing::ValuesIn(kBuys), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

TEST_F(ShopRows, ShortageOpensThePopupOnlyInTheMenuAndWithAVideo) {
  GlobalValue::SetSavedCoins(0);
  MakeAds();
  Popup popup = MakePopup();
  Row row = MakeRow(ITEM_TYPE::buyLive);
  row.row->Buy();  // no game-mode object: a level's shop, the sound only
  EXPECT_EQ(sounds.Count("short"), 1);
  EXPECT_FALSE(popup.popup->IsShowing());
  MakeGameMode();
  network->rewardedReady = false;
  row.row->Buy();
  EXPECT_FALSE(popup.popup->IsShowing());
  network->rewardedReady = true;
  row.row->Buy();
  EXPECT_TRUE(popup.popup->IsShowing());
  EXPECT_EQ(popup.headline->text, "Watch video for coins!");
  EXPECT_TRUE(popup.watch->activeSelf());
  EXPECT_FALSE(popup.buy->activeSelf());
}

TEST_F(ShopRows, CountDownFormatTable) {
  struct {
    float seconds;
    const char* text;
  } cases[] = {{125.7f, "2:05"},   {59.9f, "0:59"},       {60.0f, "1:00"},
               {3599.5f, "59:59"}, {86400.0f, "1440:00"}, {0.5f, "0:00"}};
  for (auto& c : cases) EXPECT_EQ(game::ShopItemUI::FormatCountDown(c.seconds), c.text) << c.seconds;
}

TEST_F(ShopRows, CoinVideoPaysOnceThenCoolsDownOnTheWallClock) {
  game::AdsManager& ads = MakeAds(3600.0f);
  GlobalValue::SetSavedCoins(10);
  doc().RewardAd_CoinsReward = 100;
  Row row = MakeRow(ITEM_TYPE::watchVideo);
  // First launch: no video paid yet, the video is there at once.
  EXPECT_LE(ads.TimeWaitingNextWatch(), 0.0f);
  EXPECT_TRUE(row.video->activeSelf());
  EXPECT_EQ(row.price->text, "FREE");
  EXPECT_EQ(row.amount->text, "+100");

  row.row->Buy();
  ASSERT_TRUE(network->IsShowing());
  EXPECT_EQ(network->shows.back().second, "get_coins");
  EXPECT_TRUE(ads.isGiveCoins);
  network->Finish();
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 110);
  EXPECT_FALSE(ads.isGiveCoins);
  EXPECT_EQ(sounds.Count("granted"), 1);
  EXPECT_EQ(Events("rewardads_watch"), 1);

  world.Step();
  EXPECT_FALSE(row.video->activeSelf());
  EXPECT_EQ(row.countdown->text, "60:00");
  gClock += 125.0;
  world.Step();
  EXPECT_EQ(row.countdown->text, "57:55");
  row.row->Buy();  // cooling down: nothing is shown
  EXPECT_EQ(network->shows.size(), 1u);

  // A clock set back a day never makes the wait longer than the cool-down.
  gClock -= 86400.0;
  world.Step(2);
  EXPECT_LE(ads.TimeWaitingNextWatch(), 3600.0f);
  EXPECT_EQ(row.countdown->text, "60:00");
  gClock += 3600.0;
  world.Step();
  EXPECT_EQ(row.countdown->text, "");
  EXPECT_TRUE(row.video->activeSelf());

  // The cool-down is kept in the store, so a restart does not give the video back early.
  // A second paid video, and a restart half an hour later.
  row.row->Buy();
  network->Finish();
  gClock += 1800.0;
  engine::Destroy(ads.object());
  world.Step();
  game::AdsManager& again = MakeAds(3600.0f);
  ASSERT_EQ(game::AdsManager::Instance.get(), &again);
  EXPECT_NEAR(again.TimeWaitingNextWatch(), 1800.0f, 0.01f);
}

TEST_F(ShopRows, NoVideoSaysNoAds) {
  MakeAds();
  network->rewardedReady = false;
  Row row = MakeRow(ITEM_TYPE::watchVideo);
  world.Step();
  EXPECT_FALSE(row.video->activeSelf());
  EXPECT_EQ(row.countdown->text, "No Ads");
  row.row->Buy();
  EXPECT_TRUE(HasEventWith("rewardads_not_load", "get_coins"));
  EXPECT_TRUE(network->shows.empty());
}

TEST_F(ShopRows, CoinPackRowsShowTheirRecordsAndBuyTheirProducts) {
  MakePurchaser();
  Row small = MakeRow(ITEM_TYPE::iap1, "small");
  Row large = MakeRow(ITEM_TYPE::iap3, "large");
  EXPECT_EQ(small.price->text, "$ " + doc().ShopItem[1].price);
  EXPECT_EQ(small.amount->text, "+" + doc().ShopItem[1].text);
  EXPECT_EQ(large.price->text, "$ " + doc().ShopItem[2].price);
  GlobalValue::SetSavedCoins(0);
  large.row->Buy();
  ASSERT_EQ(store->started.size(), 1u);
  EXPECT_EQ(store->started[0], "com.tolvane.largepack");
  EXPECT_TRUE(Clicked("Coin_Pack-2"));
  store->Complete();
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), static_cast<float>(doc().ShopItem[2].value));
  // Only the row that asked hears its pack.
  EXPECT_EQ(sounds.Count("large"), 1);
  EXPECT_EQ(sounds.Count("small"), 0);
}

}  // namespace
