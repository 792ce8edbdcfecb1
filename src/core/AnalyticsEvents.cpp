/*
 * Builds analytics events out of game state and hands them to the current analytics client. Each
 * public event method appends its parameters through Add and ends with Report, which sends the
 * list and empties it. That list is one member shared by all events, so an event has to be
 * finished before another one starts. Lives and level time come from the live GameManager, while
 * coins and counters come from GlobalValue, all read at the moment of the call.
 */
#include "core/AnalyticsEvents.h"

#include <cmath>
#include <cstdio>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/RemoteConfigManager.h"
#include "engine/core/Runtime.h"

namespace game {

engine::Ref<AnalyticsEvents> AnalyticsEvents::Instance;

namespace {

// Without a GameManager, as outside a level, lives are reported as 0 instead of failing.
int LevelLives() {
  GameManager* gm = GameManager::Instance.get();
  return gm ? gm->gameLifes : 0;
}

float LevelTimer() {
  GameManager* gm = GameManager::Instance.get();
  return gm ? gm->_gameTimer : 0.0f;
}

float CoinsBalance() {
  return GlobalValue::SavedCoins();
}

}  // namespace

void AnalyticsEvents::OnCreate() {
  // The first one, made in the boot scene, reports for the whole run; a later copy stays in its
  // scene unused.
  if (Instance) return;
  Instance = this;
  engine::KeepAcrossScenes(object());
}

// A set clock replaces the system time completely. Otherwise localtime_r fills the local struct,
// avoiding the shared buffer of localtime.
std::tm AnalyticsEvents::Now() {
  if (clock) return clock();
  std::time_t t = std::time(nullptr);
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

// tm_mon counts from 0 and tm_year from 1900, hence the offsets: day 5, month 2, year 124 gives
// "05/03/2024".
std::string AnalyticsEvents::FormatDate(const std::tm& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
  return buf;
}

std::string AnalyticsEvents::FormatTime(const std::tm& t) {
  int h = t.tm_hour % 12;
  // Midnight and noon both leave 0 after the modulo and are shown as 12. 13:05:09 becomes
  // "01:05:09", the same text as 01:05:09 at night.
  if (h == 0) h = 12;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, t.tm_min, t.tm_sec);
  return buf;
}

std::string AnalyticsEvents::FormatLevelTime(float seconds) {
  // NaN and infinity count as 0. Halves round away from zero, so 12.5 gives "13 Seconds".
  double r = std::isfinite(seconds) ? std::round(static_cast<double>(seconds)) : 0.0;
  // The largest float has 39 digits; with the 8 characters of " Seconds" and the terminator that
  // fills exactly 48.
  char buf[48];
  // Rounding -0.3 gives negative zero, which would print as "-0"; the comparison treats it as
  // equal to 0 and puts a plain 0 in its place.
  std::snprintf(buf, sizeof buf, "%.0f Seconds", r == 0.0 ? 0.0 : r);
  return buf;
}

void AnalyticsEvents::Add(std::string key, engine::AnalyticsValue value) {
  eventParameters.emplace_back(std::move(key), std::move(value));
}

// Clearing after the send keeps one event's parameters out of the next.
void AnalyticsEvents::Report(const std::string& name) {
  engine::Analytics::Client().LogEvent(name, eventParameters);
  eventParameters.clear();
}

void AnalyticsEvents::SessionCount(int No) {
  // The time is taken once, so date and time describe the same moment even around midnight.
  std::tm now = Now();
  Add("Open_Count", No);
  Add("Open_Date", FormatDate(now));
  Add("Open_Time", FormatTime(now));
  Add("Coins_Balance", CoinsBalance());
  Add("game_version", gameVersion);
  Report("UserSession_Count");
}

void AnalyticsEvents::PopUpShowEvent(const std::string& type) {
  // The popup's type is the parameter key and "Show" the value, so each type appears as a
  // parameter of its own under one event name.
  Add(type, std::string("Show"));
  Report("PopUp_Show");
}

void AnalyticsEvents::ButtonEvent(const std::string& type) {
  Add(type, std::string("Click"));
  Report("Button_Click");
}

void AnalyticsEvents::AppPromoButtonEvent(const std::string& type) {
  // Same key and value as ButtonEvent; only the event name tells the two apart.
  Add(type, std::string("Click"));
  Report("InGameAds_Click");
}

void AnalyticsEvents::DataNotLoadEvent() {
  Add("is_Load", std::string("No"));
  Report("DataNot_Load");
}

void AnalyticsEvents::NotificationOpenDetect() {
  Add("Open_Count", 1);
  Report("OpenBy_Notification");
}

void AnalyticsEvents::FirstTimeUser() {
  std::tm now = Now();
  Add("TermAccepted_User_Count", 1);
  Add("Date", FormatDate(now));
  Add("Time", FormatTime(now));
  Report("New_Users");
}

void AnalyticsEvents::LevelStartEvent(int _level) {
  std::tm now = Now();
  // The level number is sent as text, here and in the finish and failed events.
  Add("Level_No", std::to_string(_level));
  Add("Coins_Balance", CoinsBalance());
  Add("Date", FormatDate(now));
  Add("Time", FormatTime(now));
  Report("Level_Start");
}

void AnalyticsEvents::LevelFinishEvent(int _level, bool isSkipWithAd) {
  Add("Level_No", std::to_string(_level));
  Add("Coins_Left", CoinsBalance());
  // Lives and level time need the GameManager of the level to exist still; once it is gone, both
  // are reported as 0.
  Add("Lifes_Left", LevelLives());
  Add("Map_Collect", GlobalValue::mapCollect());
  Add("level_Complete_try", GlobalValue::Attempt());
  Add("level_time", FormatLevelTime(LevelTimer()));
  // Present only for a skipped level: a normal finish leaves the key out instead of sending "NO".
  if (isSkipWithAd) Add("use_skip_level", std::string("YES"));
  Report("Level_Finish");
}

void AnalyticsEvents::LevelFailedEvent(int _level) {
  Add("Level_No", std::to_string(_level));
  Add("Coins_Left", CoinsBalance());
  Add("Map_Collect", GlobalValue::mapCollect());
  // A failed level reports the save-me count where a finished one reports the lives left.
  Add("SaveMe_Use", GlobalValue::SaveMeCount());
  Add("level_Complete_try", GlobalValue::Attempt());
  Add("level_time", FormatLevelTime(LevelTimer()));
  Report("Level_Failed");
}

void AnalyticsEvents::VideoAdsStarted(const std::string& _placement) {
  Add("placement", _placement);
  Report("rewardads_started");
}

void AnalyticsEvents::VideoAdsNotLoad(const std::string& _placement) {
  Add("placement", _placement);
  Report("rewardads_not_load");
}

void AnalyticsEvents::VideoAdsWatch(const std::string& _placement) {
  const JsonDatasClass& doc = RemoteConfigManager::Document();
  Add("placement", _placement);
  // The placement text decides which extra parameters follow and must match exactly. "get_lifes"
  // adds the configured reward and the lives, while an unknown placement sends only its own name.
  if (_placement == "get_coins") {
    Add("recieve_rewards", doc.RewardAd_CoinsReward);
    Add("coins_balance", CoinsBalance());
  } else if (_placement == "get_lifes") {
    Add("recieve_lifes", doc.RewardAd_LifesReward);
    Add("lifes_balance", LevelLives());
  } else if (_placement == "skip_level") {
    Add("level_no", GlobalValue::levelPlaying);
    Add("lifes_balance", LevelLives());
    Add("coins_balance", CoinsBalance());
  }
  Report("rewardads_watch");
}

void AnalyticsEvents::InterstitialAdsWatch(const std::string& adType, const std::string& _result) {
  Add("ad_type", adType);
  Add("ad_result", _result);
  Report("interstitial_ads_watch");
}

void AnalyticsEvents::IAP(const std::string& id, const std::string& currency, const std::string& price) {
  Add("inapp_id", id);
  Add("currency", currency);
  Add("price", price);
  Add("coins_left", CoinsBalance());
  Add("game_version", gameVersion);
  Report("IAP_succeed");
}

void AnalyticsEvents::IAPFailed(const std::string& id, const std::string& currency,
                                const std::string& price) {
  // Unlike a successful purchase, a failed one carries neither the coin balance nor the game
  // version.
  Add("inapp_id", id);
  Add("currency", currency);
  Add("price", price);
  Report("IAP_failed");
}

void AnalyticsEvents::UpgradeItems(const std::string& itenName, float giveReward, int level, int price) {
  Add("ItemName", itenName);
  Add("ItemLevel", level);
  // The giveReward argument is reported as the item's capacity.
  Add("ItemCapacity", giveReward);
  Add("Price", price);
  Add("Coins_Left", CoinsBalance());
  Report("UpgradeItem");
}

void AnalyticsEvents::BuyItems(ITEM_TYPE itenName, int giveReward, int Price) {
  Add("ItemName", std::string(ItemTypeName(itenName)));
  Add("BuyQty", giveReward);
  Add("Price", Price);
  // Darts add the total held, the holder size and the coins; lives add the total and the coins.
  // Other items send just name, quantity and price. The totals are whatever is stored at the time
  // of the call, so they include the purchase only if it has already been applied.
  if (itenName == ITEM_TYPE::buyDart) {
    Add("Total_Dart", GlobalValue::Bullets());
    Add("DartHolder_Qty", GlobalValue::getDartLimited());
    Add("Coins_Left", CoinsBalance());
  } else if (itenName == ITEM_TYPE::buyLive) {
    Add("Total_Lifes", GlobalValue::SaveLives());
    Add("Coins_Left", CoinsBalance());
  }
  Report("BuyItem");
}

}  // namespace game
