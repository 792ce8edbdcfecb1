// Analytics reports: each operation gives one exact JSON line, keys in order, values of the
// reported kind (text, whole number, decimal), and the keys that appear only in some cases.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/AnalyticsEvents.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/RemoteConfigManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/testing/World.h"

namespace {

using game::AnalyticsEvents;
using game::GlobalValue;
using game::ITEM_TYPE;

// tm_year counts from 1900 and tm_mon from 0, so 2024 and 3 are stored as 124 and 2. Weekday, day
// of the year and daylight saving stay zero, so the result suits formatting by date and time
// fields only.
std::tm Moment(int y, int mo, int d, int h, int mi, int s) {
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  return t;
}

// Puts every test in the same known state: a fixed clock and version, set coins and counts, and a
// client that records events. The expected lines below are built from these numbers, so changing
// one here means changing the rows that show it.
class Analytics : public ::testing::Test {
 protected:
  engine::testing::World world;
  std::shared_ptr<engine::RecordingAnalytics> rec = std::make_shared<engine::RecordingAnalytics>();
  // Both raw pointers refer to components held by objects in world; the fixture does not own them.
  AnalyticsEvents* ev = nullptr;
  game::GameManager* gm = nullptr;

  void SetUp() override {
    engine::SettingsStore::Instance().OpenInMemory();
    // The reset has to precede the setters below; run after them, it could wipe the counts just
    // set.
    GlobalValue::ResetRunValues();
    engine::Analytics::SetClient(rec);
    // An afternoon hour on 5 March makes the format visible: 14:07:09 must come out as 02:07:09
    // and the date as 05/03/2024, day first.
    AnalyticsEvents::clock = [] { return Moment(2024, 3, 5, 14, 7, 9); };
    AnalyticsEvents::gameVersion = "1.4.2";
    ev = &world.Create("Analytics").Add<AnalyticsEvents>();
    gm = &world.Create("GameManager").Add<game::GameManager>();
    GlobalValue::SetSavedCoins(250.0f);
    GlobalValue::SetmapCollect(2);
    GlobalValue::SetAttempt(3);
    GlobalValue::SetSaveMeCount(1);
    gm->gameLifes = 2;
    // The fraction shows rounding: 83.6 is expected as 84 Seconds, where cutting it off would give
    // 83.
    gm->_gameTimer = 83.6f;
  }
  // Client, clock and version are static and outlive the fixture. Left in place, they would give
  // later tests a frozen date and this test's version.
  void TearDown() override {
    engine::Analytics::SetClient(nullptr);
    AnalyticsEvents::clock = nullptr;
    AnalyticsEvents::gameVersion = "0.1.0";
  }
};

// One report: the call that makes it and the exact JSON it must give. The name becomes part of the
// test's name, so GoogleTest needs it to be unique and made of letters, digits and underscores.
struct Row {
  const char* name;
  std::function<void(AnalyticsEvents&)> call;
  const char* line;
};

// Takes the prepared state from the fixture and the row from WithParamInterface, so table rows and
// the TEST_F tests start alike.
class AnalyticsTable : public Analytics, public ::testing::WithParamInterface<Row> {};

TEST_P(AnalyticsTable, ExactLine) {
  GetParam().call(*ev);
  // ASSERT rather than EXPECT, because the next line reads the first event and must not run on an
  // empty list.
  ASSERT_EQ(rec->events.size(), 1u);
  EXPECT_EQ(rec->events[0].line, GetParam().line);
  // The parameters are gathered in a member, which has to be empty again after sending, or the
  // keys of one report would turn up in the next.
  EXPECT_TRUE(ev->eventParameters.empty());
}

// Values that a call does not pass come from the fixture: LevelFinish passes only 12 and false,
// yet reports 250.0 coins, 2 lives and attempt 3. Level_No is text there, in quotes, while
// level_no in the skip_level reward is a number. The raw string literals keep the JSON's quotes
// unescaped.
const Row kRows[] = {
    {"Session", [](AnalyticsEvents& e) { e.SessionCount(7); },
     R"({"event":"UserSession_Count","params":{"Open_Count":7,"Open_Date":"05/03/2024","Open_Time":"02:07:09","Coins_Balance":250.0,"game_version":"1.4.2"}})"},
    {"PopUp", [](AnalyticsEvents& e) { e.PopUpShowEvent("Pause"); },
     R"({"event":"PopUp_Show","params":{"Pause":"Show"}})"},
    {"Button", [](AnalyticsEvents& e) { e.ButtonEvent("Retry_Level"); },
     R"({"event":"Button_Click","params":{"Retry_Level":"Click"}})"},
    {"Promo", [](AnalyticsEvents& e) { e.AppPromoButtonEvent("Scrollbound"); },
     R"({"event":"InGameAds_Click","params":{"Scrollbound":"Click"}})"},
    {"DataNotLoaded", [](AnalyticsEvents& e) { e.DataNotLoadEvent(); },
     R"({"event":"DataNot_Load","params":{"is_Load":"No"}})"},
    {"Notification", [](AnalyticsEvents& e) { e.NotificationOpenDetect(); },
     R"({"event":"OpenBy_Notification","params":{"Open_Count":1}})"},
    {"FirstUser", [](AnalyticsEvents& e) { e.FirstTimeUser(); },
     R"({"event":"New_Users","params":{"TermAccepted_User_Count":1,"Date":"05/03/2024","Time":"02:07:09"}})"},
    {"LevelStart", [](AnalyticsEvents& e) { e.LevelStartEvent(12); },
     R"({"event":"Level_Start","params":{"Level_No":"12","Coins_Balance":250.0,"Date":"05/03/2024","Time":"02:07:09"}})"},
    {"LevelFinish", [](AnalyticsEvents& e) { e.LevelFinishEvent(12, false); },
     R"({"event":"Level_Finish","params":{"Level_No":"12","Coins_Left":250.0,"Lifes_Left":2,"Map_Collect":2,"level_Complete_try":3,"level_time":"84 Seconds"}})"},
    {"LevelFinishSkipped", [](AnalyticsEvents& e) { e.LevelFinishEvent(12, true); },
     R"({"event":"Level_Finish","params":{"Level_No":"12","Coins_Left":250.0,"Lifes_Left":2,"Map_Collect":2,"level_Complete_try":3,"level_time":"84 Seconds","use_skip_level":"YES"}})"},
    {"LevelFailed", [](AnalyticsEvents& e) { e.LevelFailedEvent(4); },
     R"({"event":"Level_Failed","params":{"Level_No":"4","Coins_Left":250.0,"Map_Collect":2,"SaveMe_Use":1,"level_Complete_try":3,"level_time":"84 Seconds"}})"},
    {"VideoStarted", [](AnalyticsEvents& e) { e.VideoAdsStarted("get_lifes"); },
     R"({"event":"rewardads_started","params":{"placement":"get_lifes"}})"},
    {"VideoNotLoaded", [](AnalyticsEvents& e) { e.VideoAdsNotLoad("get_coins"); },
     R"({"event":"rewardads_not_load","params":{"placement":"get_coins"}})"},
    {"VideoCoins", [](AnalyticsEvents& e) { e.VideoAdsWatch("get_coins"); },
     R"({"event":"rewardads_watch","params":{"placement":"get_coins","recieve_rewards":100,"coins_balance":250.0}})"},
    {"VideoLifes", [](AnalyticsEvents& e) { e.VideoAdsWatch("get_lifes"); },
     R"({"event":"rewardads_watch","params":{"placement":"get_lifes","recieve_lifes":1,"lifes_balance":2}})"},
    {"VideoSkip",
     [](AnalyticsEvents& e) {
       // The level is not an argument of VideoAdsWatch; it is read from levelPlaying, so it has to
       // be set before the call to give level_no 6.
       GlobalValue::levelPlaying = 6;
       e.VideoAdsWatch("skip_level");
     },
     R"({"event":"rewardads_watch","params":{"placement":"skip_level","level_no":6,"lifes_balance":2,"coins_balance":250.0}})"},
    {"VideoOther", [](AnalyticsEvents& e) { e.VideoAdsWatch("other"); },
     R"({"event":"rewardads_watch","params":{"placement":"other"}})"},
    {"Interstitial", [](AnalyticsEvents& e) { e.InterstitialAdsWatch("dead_screen", "Not Loaded"); },
     R"({"event":"interstitial_ads_watch","params":{"ad_type":"dead_screen","ad_result":"Not Loaded"}})"},
    {"Purchase", [](AnalyticsEvents& e) { e.IAP("coins_small", "EUR", "0,99"); },
     R"({"event":"IAP_succeed","params":{"inapp_id":"coins_small","currency":"EUR","price":"0,99","coins_left":250.0,"game_version":"1.4.2"}})"},
    {"PurchaseFailed", [](AnalyticsEvents& e) { e.IAPFailed("coins_big", "USD", "2.99"); },
     R"({"event":"IAP_failed","params":{"inapp_id":"coins_big","currency":"USD","price":"2.99"}})"},
    {"Upgrade", [](AnalyticsEvents& e) { e.UpgradeItems("Sword", 7.5f, 2, 200); },
     R"({"event":"UpgradeItem","params":{"ItemName":"Sword","ItemLevel":2,"ItemCapacity":7.5,"Price":200,"Coins_Left":250.0}})"},
    {"UpgradeShortDecimal", [](AnalyticsEvents& e) { e.UpgradeItems("Dodge", 0.3f, 1, 150); },
     R"({"event":"UpgradeItem","params":{"ItemName":"Dodge","ItemLevel":1,"ItemCapacity":0.3,"Price":150,"Coins_Left":250.0}})"},
    {"BuyDart",
     [](AnalyticsEvents& e) {
       // Total_Dart is the stock held, not the quantity bought: the call buys 3 and the line
       // reports 4.
       GlobalValue::SetBullets(4);
       e.BuyItems(ITEM_TYPE::buyDart, 3, 5);
     },
     R"({"event":"BuyItem","params":{"ItemName":"buyDart","BuyQty":3,"Price":5,"Total_Dart":4,"DartHolder_Qty":6,"Coins_Left":250.0}})"},
    {"BuyLive",
     [](AnalyticsEvents& e) {
       // Total_Lifes is the saved total set here, 5; it is neither the quantity bought, 1, nor the
       // 2 in gameLifes.
       GlobalValue::SetSaveLives(5);
       e.BuyItems(ITEM_TYPE::buyLive, 1, 50);
     },
     R"({"event":"BuyItem","params":{"ItemName":"buyLive","BuyQty":1,"Price":50,"Total_Lifes":5,"Coins_Left":250.0}})"},
    {"BuyOther", [](AnalyticsEvents& e) { e.BuyItems(ITEM_TYPE::iap1, 1000, 0); },
     R"({"event":"BuyItem","params":{"ItemName":"iap1","BuyQty":1000,"Price":0}})"},
};

// The last argument names each case after its row, so a failure reads
// Table/AnalyticsTable.ExactLine/LevelStart instead of ending in an index.
INSTANTIATE_TEST_SUITE_P(Table, AnalyticsTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& i) { return std::string(i.param.name); });

// A repeated click is neither merged nor dropped, and the second line carries nothing over from
// the first.
TEST_F(Analytics, SameButtonTwiceGivesTwoIdenticalEvents) {
  ev->ButtonEvent("Pause");
  ev->ButtonEvent("Pause");
  ASSERT_EQ(rec->events.size(), 2u);
  EXPECT_EQ(rec->events[0].line, rec->events[1].line);
}

TEST_F(Analytics, ValueKinds) {
  ev->LevelFinishEvent(3, false);
  // at(0) throws when nothing was recorded, which fails the test instead of reading past the end.
  const auto& p = rec->events.at(0).params;
  // The parameters keep their order, so an index picks a known key. The JSON text cannot tell a
  // float from a double, so the stored type itself is checked.
  EXPECT_TRUE(std::holds_alternative<std::string>(p[0].second));  // Level_No
  EXPECT_TRUE(std::holds_alternative<float>(p[1].second));        // Coins_Left
  EXPECT_TRUE(std::holds_alternative<int>(p[2].second));          // Lifes_Left
}

TEST_F(Analytics, WithoutALevelTheLivesAndTimeAreZero) {
  // The scene change takes away the GameManager made in SetUp, so level_time drops from 84 to 0
  // Seconds, while coins, map count and attempts come from GlobalValue and keep their values. ev
  // is set anew because the component from SetUp was made in the old scene.
  world.runtime().ReplaceScene("MainMenu", 1);
  ev = &world.Create("Analytics").Add<AnalyticsEvents>();
  ev->LevelFailedEvent(2);
  EXPECT_EQ(
      rec->events.at(0).line,
      R"({"event":"Level_Failed","params":{"Level_No":"2","Coins_Left":250.0,"Map_Collect":2,"SaveMe_Use":1,"level_Complete_try":3,"level_time":"0 Seconds"}})");
}

// A later component does not take over Instance. No frame is stepped in between, so this checks
// the effect of adding alone.
TEST_F(Analytics, FirstInstanceStays) {
  auto& second = world.Create("Analytics2").Add<AnalyticsEvents>();
  EXPECT_EQ(AnalyticsEvents::Instance.get(), ev);
  EXPECT_NE(AnalyticsEvents::Instance.get(), &second);
}

struct ClockCase {
  int h, m, s;
  const char* text;
};
class TwelveHourClock : public ::testing::TestWithParam<ClockCase> {};
// The date is the same in all cases because only hour, minute and second reach the text.
TEST_P(TwelveHourClock, Formats) {
  EXPECT_EQ(AnalyticsEvents::FormatTime(Moment(2024, 12, 31, GetParam().h, GetParam().m, GetParam().s)),
            GetParam().text);
}
// Hours wrap at twelve and zero is written as 12: 0 gives 12, 12 stays 12, 14 gives 02 and 23
// gives 11. The text has no morning or afternoon mark, so 2 and 14 o'clock look the same.
INSTANTIATE_TEST_SUITE_P(Table, TwelveHourClock,
                         ::testing::Values(ClockCase{14, 7, 9, "02:07:09"}, ClockCase{0, 0, 0, "12:00:00"},
                                           ClockCase{12, 30, 5, "12:30:05"},
                                           ClockCase{23, 59, 59, "11:59:59"},
                                           ClockCase{9, 5, 1, "09:05:01"}));

TEST(AnalyticsFormat, DateAndLevelTime) {
  EXPECT_EQ(AnalyticsEvents::FormatDate(Moment(2024, 3, 5, 0, 0, 0)), "05/03/2024");
  EXPECT_EQ(AnalyticsEvents::FormatDate(Moment(1999, 12, 31, 0, 0, 0)), "31/12/1999");
  // Seconds go to the nearest whole number: 83.6 up to 84, 83.4 down to 83 and 0.4 down to 0.
  EXPECT_EQ(AnalyticsEvents::FormatLevelTime(83.6f), "84 Seconds");
  EXPECT_EQ(AnalyticsEvents::FormatLevelTime(83.4f), "83 Seconds");
  EXPECT_EQ(AnalyticsEvents::FormatLevelTime(0.0f), "0 Seconds");
  EXPECT_EQ(AnalyticsEvents::FormatLevelTime(0.4f), "0 Seconds");
}

}  // namespace
