#pragma once
// Everything the game remembers between runs, read and written straight through the settings store
// (no copy is kept), plus the few values that live for one run only. This is the one place that
// names the stored keys.
#include <string>
#include <string_view>

namespace game {

// Upgrades of the shop; their names are the stored keys ("sword", "swordUpgradeItemPower").
enum class UPGRADE_ITEM_TYPE {
  sword = 0,
  dart = 1,
  dartHoler = 2,
  shield = 3,
  doggeRecharge = 4,
  buyLifes = 5
};

// The key name of an upgrade ("dartHoler"); "" for a value outside the enumeration.
const char* UpgradeItemName(UPGRADE_ITEM_TYPE type);

class GlobalValue {
 public:
  GlobalValue() = delete;

  // ---- values of this run (every launch starts with these) ----
  static inline bool isFirstOpenMainMenu = true;
  static inline int levelPlaying = -1;  // -1: test or practice play
  static inline int normalBulletLimited = 6;
  static inline bool isSound = true;
  static inline bool isMusic = true;
  // Puts the values above back to their launch values.
  static void ResetRunValues();

  // ---- key names for code that uses the store directly ----
  static inline const std::string WorldReached = "WorldReached";
  static inline const std::string Coins = "Coins";
  static inline const std::string Character = "Character";
  static inline const std::string ChoosenCharacterID = "choosenCharacterID";
  static inline const std::string ChoosenCharacterInstanceID = "ChoosenCharacterInstanceID";

  // ---- stored values ----
  // Coin balance, read as a float; a write is stored rounded to the nearest integer, halves to the
  // even neighbour (10.5 -> 10, 11.5 -> 12), saturated to the integer range. Absent: the defaults
  // holder's defaultCoin, or 99999 without one.
  static float SavedCoins();
  static bool SetSavedCoins(float value);

  static int LevelHighest();  // default 1
  static bool SetLevelHighest(int value);
  // Lives the player owns (default 3). A write stores max(value, 0); a negative value found in the
  // store reads as 0.
  static int SaveLives();
  static bool SetSaveLives(int value);
  // Normal darts in stock (default 3), read clamped to [0, getDartLimited()]. Writes are stored as
  // given, so a later capacity change takes effect at once.
  static int Bullets();
  static bool SetBullets(int value);
  static int powerBullet();  // default 0
  static bool SetpowerBullet(int value);
  static int storeGod();  // default 0
  static bool SetstoreGod(int value);
  static int Scroll();  // default 0
  static bool SetScroll(int value);
  static int mapCollect();  // default 0
  static bool SetmapCollect(int value);
  static int Attempt();  // default 1
  static bool SetAttempt(int value);
  static int SaveMeCount();  // default 0
  static bool SetSaveMeCount(int value);
  static int lastDayShowNativeAd1();
  static bool SetlastDayShowNativeAd1(int value);
  static int lastDayShowNativeAd2();
  static bool SetlastDayShowNativeAd2(int value);
  static int lastDayShowNativeAd3();
  static bool SetlastDayShowNativeAd3(int value);

  // True exactly when the stored value is 1; a write stores 1 or 0.
  static bool RemoveAds();
  static bool SetRemoveAds(bool value);
  // Wall-clock time (seconds since 1970) of the last paid coin video; absent before the first.
  static bool HasLastCoinVideoTime();
  static double LastCoinVideoTime();
  static bool SetLastCoinVideoTime(double secondsSinceEpoch);
  static bool isSetDefaultValue();
  static bool SetisSetDefaultValue(bool value);

  // normalBulletLimited + the "dartHolerUpgradeItemPower" float with its fraction dropped; never
  // below 0.
  static int getDartLimited();

  // Scroll marks: "AteScroll" + level + scroll, in plain decimal ("AteScroll72", "AteScroll-11").
  static std::string ScrollKey(int level, int scrollID);
  static bool SetScrollLevelAte(int scrollID);  // for levelPlaying
  static bool IsScrollLevelAte(int scrollID);   // for levelPlaying
  static bool IsScrollLevelAte(int level, int scrollID);

  // Upgrade steps bought, under the upgrade's name.
  static int UpgradedItem(const std::string& name);
  static bool UpgradedItem(const std::string& name, int value);
  static int UpgradedItem(UPGRADE_ITEM_TYPE type) { return UpgradedItem(std::string(UpgradeItemName(type))); }
  static bool UpgradedItem(UPGRADE_ITEM_TYPE type, int value) {
    return UpgradedItem(std::string(UpgradeItemName(type)), value);
  }
  // Power of the last bought step, under name + "UpgradeItemPower".
  static float UpgradeItemPower(const std::string& name);
  static bool UpgradeItemPower(const std::string& name, float value);
  static float UpgradeItemPower(UPGRADE_ITEM_TYPE type) {
    return UpgradeItemPower(std::string(UpgradeItemName(type)));
  }
  static bool UpgradeItemPower(UPGRADE_ITEM_TYPE type, float value) {
    return UpgradeItemPower(std::string(UpgradeItemName(type)), value);
  }
};

}  // namespace game
