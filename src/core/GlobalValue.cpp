/*
 * Reads and writes progress, currency and flags as named entries of the settings store, while run
 * values such as levelPlaying and normalBulletLimited sit in static members. Getters carry their
 * own defaults, and setters pass on the store's success flag. Lives are kept at zero or above on
 * both reading and writing, darts are limited on reading, and plain counters pass through
 * unchanged. The dart count draws on three sources: the stored Bullets, normalBulletLimited and
 * the dartHoler upgrade power.
 */
#include "core/GlobalValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/DefaultValue.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"

namespace game {

namespace {

engine::SettingsStore& Store() {
  return engine::SettingsStore::Instance();
}

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// A stored flag is set when its value equals 1 (an integer 1, or a float 1.0 put there by hand).
bool IsOne(std::string_view key) {
  return Store().GetFloat(key, 0.0f) == 1.0f;
}

int Clamp64(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, kIntMin, kIntMax));
}

// Drops the fraction; saturates; NaN counts as 0.
int64_t Trunc(float f) {
  if (std::isnan(f)) return 0;
  // Casting a float beyond the int64_t range is undefined, so the bounds are tested first. Half
  // the limit is returned so that getDartLimited can still add its base without overflow.
  if (f >= 9.0e18f) return std::numeric_limits<int64_t>::max() / 2;
  if (f <= -9.0e18f) return std::numeric_limits<int64_t>::min() / 2;
  return static_cast<int64_t>(f);
}

// Nearest integer, halves to the even neighbour, whatever the floating-point rounding mode.
int64_t RoundHalfEven(double v) {
  // 2.5 has the even floor 2 and stays 2; 3.5 has the odd floor 3 and becomes 4; -2.5 has the odd
  // floor -3 and becomes -2. The caller must keep NaN out, as SetSavedCoins does, because it would
  // pass both range tests and reach the cast.
  double lower = std::floor(v);
  double diff = v - lower;
  double r = lower;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(lower, 2.0) != 0.0)) r = lower + 1.0;
  if (r >= 9.0e18) return std::numeric_limits<int64_t>::max();
  if (r <= -9.0e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(r);
}

// Indexed by the enumerator's value, so the order must follow UPGRADE_ITEM_TYPE. getDartLimited
// repeats the spelling dartHoler as part of a store key, and the two must stay equal.
constexpr const char* kUpgradeNames[] = {"sword", "dart", "dartHoler", "shield", "doggeRecharge", "buyLifes"};

}  // namespace

const char* UpgradeItemName(UPGRADE_ITEM_TYPE type) {
  auto i = static_cast<size_t>(type);
  return i < std::size(kUpgradeNames) ? kUpgradeNames[i] : "";
}

// Resets only values held in memory; stored progress is untouched. GameManager treats level -1 as
// test play.
void GlobalValue::ResetRunValues() {
  isFirstOpenMainMenu = true;
  levelPlaying = -1;
  normalBulletLimited = 6;
  isSound = true;
  isMusic = true;
}

float GlobalValue::SavedCoins() {
  // The fallback is returned but not saved, so a balance never stored reads as defaultCoin with a
  // holder present and 99999 without one.
  int fallback = DefaultValue::Instance ? DefaultValue::Instance->defaultCoin : 99999;
  return Store().GetFloat(Coins, static_cast<float>(fallback));
}

bool GlobalValue::SetSavedCoins(float value) {
  if (std::isnan(value)) {
    engine::log::Error("Coin balance not changed: the new value is not a number");
    return false;
  }
  // Balances are stored as whole coins: 10.5 becomes 10 and 11.5 becomes 12. A float can exceed an
  // int, so 3000000000 is stored as 2147483647.
  return Store().SetInt(Coins, Clamp64(RoundHalfEven(static_cast<double>(value))));
}

int GlobalValue::LevelHighest() {
  return Store().GetInt("LevelHighest", 1);
}
bool GlobalValue::SetLevelHighest(int value) {
  return Store().SetInt("LevelHighest", value);
}

int GlobalValue::SaveLives() {
  // A negative number already in the store reads as 0. GameManager takes one off for the life in
  // play, so 3 here means 2 spare lives.
  return std::max(Store().GetInt("SaveLives", 3), 0);
}
bool GlobalValue::SetSaveLives(int value) {
  return Store().SetInt("SaveLives", std::max(value, 0));
}

int GlobalValue::Bullets() {
  // The clamp does not alter the store: 9 stored darts read as 6 under a limit of 6, and as 8 once
  // the limit is 8. getDartLimited is at least 0, which keeps the bounds in order.
  return std::clamp(Store().GetInt("Bullets", 3), 0, getDartLimited());
}
bool GlobalValue::SetBullets(int value) {
  return Store().SetInt("Bullets", value);
}

int GlobalValue::powerBullet() {
  return Store().GetInt("powerBullet", 0);
}
bool GlobalValue::SetpowerBullet(int value) {
  return Store().SetInt("powerBullet", value);
}
int GlobalValue::storeGod() {
  return Store().GetInt("storeGod", 0);
}
bool GlobalValue::SetstoreGod(int value) {
  return Store().SetInt("storeGod", value);
}
int GlobalValue::Scroll() {
  return Store().GetInt("Scroll", 0);
}
bool GlobalValue::SetScroll(int value) {
  return Store().SetInt("Scroll", value);
}
int GlobalValue::mapCollect() {
  return Store().GetInt("mapCollect", 0);
}
bool GlobalValue::SetmapCollect(int value) {
  return Store().SetInt("mapCollect", value);
}
int GlobalValue::Attempt() {
  return Store().GetInt("Attempt", 1);
}
bool GlobalValue::SetAttempt(int value) {
  return Store().SetInt("Attempt", value);
}
int GlobalValue::SaveMeCount() {
  return Store().GetInt("SaveMeCount", 0);
}
bool GlobalValue::SetSaveMeCount(int value) {
  return Store().SetInt("SaveMeCount", value);
}
int GlobalValue::lastDayShowNativeAd1() {
  return Store().GetInt("lastDayShowNativeAd1", 0);
}
bool GlobalValue::SetlastDayShowNativeAd1(int value) {
  return Store().SetInt("lastDayShowNativeAd1", value);
}
int GlobalValue::lastDayShowNativeAd2() {
  return Store().GetInt("lastDayShowNativeAd2", 0);
}
bool GlobalValue::SetlastDayShowNativeAd2(int value) {
  return Store().SetInt("lastDayShowNativeAd2", value);
}
int GlobalValue::lastDayShowNativeAd3() {
  return Store().GetInt("lastDayShowNativeAd3", 0);
}
bool GlobalValue::SetlastDayShowNativeAd3(int value) {
  return Store().SetInt("lastDayShowNativeAd3", value);
}

bool GlobalValue::RemoveAds() {
  return IsOne("RemoveAds");
}
bool GlobalValue::SetRemoveAds(bool value) {
  return Store().SetInt("RemoveAds", value ? 1 : 0);
}

// Kept as text: a float holds a date only to a couple of minutes.
bool GlobalValue::HasLastCoinVideoTime() {
  return Store().HasKey("LastCoinVideoTime");
}
double GlobalValue::LastCoinVideoTime() {
  std::string s = Store().GetString("LastCoinVideoTime", "0");
  double v = 0.0;
  // Text that does not start with a number, or is out of range, gives 0, the same as an absent
  // key; HasLastCoinVideoTime tells whether the key exists.
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  return res.ec == std::errc() && std::isfinite(v) ? v : 0.0;
}
bool GlobalValue::SetLastCoinVideoTime(double secondsSinceEpoch) {
  char buf[32];
  // Three decimals keep milliseconds: 1700000000.5 is written as 1700000000.500. No terminating
  // zero is added, so the length comes from res.ptr.
  auto res = std::to_chars(buf, buf + sizeof buf, secondsSinceEpoch, std::chars_format::fixed, 3);
  return Store().SetString("LastCoinVideoTime", std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
}
bool GlobalValue::isSetDefaultValue() {
  return IsOne("isSetDefaultValue");
}
bool GlobalValue::SetisSetDefaultValue(bool value) {
  return Store().SetInt("isSetDefaultValue", value ? 1 : 0);
}

int GlobalValue::getDartLimited() {
  // Added in 64 bits so the sum cannot overflow before it is clamped. The power loses its
  // fraction: base 6 with power 2.9 gives 8.
  int64_t limit = static_cast<int64_t>(normalBulletLimited) + Trunc(UpgradeItemPower("dartHoler"));
  return std::max(Clamp64(limit), 0);
}

std::string GlobalValue::ScrollKey(int level, int scrollID) {
  return "AteScroll" + std::to_string(level) + std::to_string(scrollID);
}

bool GlobalValue::SetScrollLevelAte(int scrollID) {
  // Uses levelPlaying at the time of the call, so that must already hold the level in play.
  return Store().SetInt(ScrollKey(levelPlaying, scrollID), 1);
}
bool GlobalValue::IsScrollLevelAte(int scrollID) {
  return IsScrollLevelAte(levelPlaying, scrollID);
}
bool GlobalValue::IsScrollLevelAte(int level, int scrollID) {
  return IsOne(ScrollKey(level, scrollID));
}

int GlobalValue::UpgradedItem(const std::string& name) {
  // The bare name is the key here, while the item's power is a separate entry under the name plus
  // UpgradeItemPower.
  return Store().GetInt(name, 0);
}
bool GlobalValue::UpgradedItem(const std::string& name, int value) {
  return Store().SetInt(name, value);
}

float GlobalValue::UpgradeItemPower(const std::string& name) {
  return Store().GetFloat(name + "UpgradeItemPower", 0.0f);
}
bool GlobalValue::UpgradeItemPower(const std::string& name, float value) {
  return Store().SetFloat(name + "UpgradeItemPower", value);
}

}  // namespace game
