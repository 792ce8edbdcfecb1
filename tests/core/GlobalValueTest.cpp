/*
 * Checks how saved progress is read from and written to the settings store: defaults, clamping,
 * rounding, key names and survival on disk. Most checks prepare the store, either through
 * GlobalValue or by writing a raw key as a hand-edited file would, and then read through the other
 * side, so that a value and its stored form are tested apart. Store and run values are shared by
 * the whole process, so the Progress fixture resets both around every test. A large table covers
 * single reads, and separate tests cover composed keys, wiping, the run-only switches and a real
 * file.
 */
#include "core/GlobalValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "core/DefaultValue.h"
#include "engine/app/SettingsStore.h"
#include "engine/testing/World.h"

using engine::SettingsStore;
using game::GlobalValue;
using game::UPGRADE_ITEM_TYPE;

namespace {

// The same instance GlobalValue uses, so a raw write here is seen by its next read.
SettingsStore& Store() {
  return SettingsStore::Instance();
}

// A fresh world, an empty store in memory and the launch values of the run.
class Progress : public ::testing::Test {
 protected:
  void SetUp() override {
    Store().OpenInMemory();
    GlobalValue::ResetRunValues();
  }
  // Also takes the store off a real directory if the file test stopped halfway, so later tests
  // never write there.
  void TearDown() override {
    Store().OpenInMemory();
    GlobalValue::ResetRunValues();
  }
  engine::testing::World world;
};

// ---------------------------------------------------------------- table of reads

struct ReadCase {
  const char* name;
  // May be empty, which stands for a fresh store with nothing prepared.
  std::function<void()> setup;
  // A double holds every int and every float exactly, so coins, counts and flags share one table
  // and can be compared without a tolerance.
  std::function<double()> read;
  double expected;
};

class ProgressReads : public Progress, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProgressReads, ReadsAsExpected) {
  const ReadCase& c = GetParam();
  if (c.setup) c.setup();
  EXPECT_EQ(c.read(), c.expected);
}

// No frame is run after adding the holder: the coin default is looked up at the time of the read,
// so it applies at once.
void Holder(int defaultCoin) {
  auto& o = engine::Create("Defaults");
  o.Add<game::DefaultValue>().defaultCoin = defaultCoin;
}
double Coins() {
  return GlobalValue::SavedCoins();
}
double StoredCoins() {
  // Coins pass through the API as float but must be stored as an int; the kind is checked here
  // because the number alone would not show it.
  EXPECT_EQ(Store().KindOf("Coins"), SettingsStore::Kind::Int);
  return Store().GetInt("Coins", -1);
}
double Bullets() {
  return GlobalValue::Bullets();
}
double Limit() {
  return GlobalValue::getDartLimited();
}
double Lives() {
  return GlobalValue::SaveLives();
}
// Bypasses SaveLives(), which clamps on reading and would hide a negative number in the store.
double StoredLives() {
  return Store().GetInt("SaveLives", -1);
}
double NoAds() {
  return GlobalValue::RemoveAds();
}
// Writes past GlobalValue, so no clamping or rounding happens on the way in. The lambda copies
// only the pointer to the key, which is enough for the string literals used in the table.
std::function<void()> Put(const char* key, int v) {
  return [=] { Store().SetInt(key, v); };
}
std::function<void()> PutF(const char* key, float v) {
  return [=] { Store().SetFloat(key, v); };
}
std::function<void()> PutS(const char* key, const char* v) {
  return [=] { Store().SetString(key, v); };
}
// The comma guarantees that a runs before b.
std::function<void()> Both(std::function<void()> a, std::function<void()> b) {
  return [=] { a(), b(); };
}
constexpr double kIntMax = std::numeric_limits<int>::max();
constexpr double kIntMin = std::numeric_limits<int>::min();

// Coins round to the nearest int with halves going to the even one: 10.5 gives 10, 11.5 gives 12,
// -2.5 gives -2. Out-of-range amounts stop at the int limits and NaN leaves the old value. Dart
// capacity is the base plus the upgrade with its fraction dropped, 6 + 3.9 giving 9, and it never
// falls below 0. A value of the wrong kind reads as the default if it is a string, while a float
// in the dart count is cut, 4.8 to 4.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgressReads,
    ::testing::Values(
        // coin balance and its read default
        ReadCase{"coins_default_with_holder", [] { Holder(100); }, Coins, 100},
        ReadCase{"coins_default_follows_holder", [] { Holder(250); }, Coins, 250},
        ReadCase{"coins_default_without_holder", nullptr, Coins, 99999},
        ReadCase{"coins_stored_beat_default", Both([] { Holder(100); }, Put("Coins", 7)), Coins, 7},
        ReadCase{"coins_float_by_hand_read_as_float", PutF("Coins", 7.5f), Coins, 7.5},
        ReadCase{"coins_string_by_hand_reads_default", PutS("Coins", "lots"), Coins, 99999},
        ReadCase{"coins_10_5_stores_10", [] { GlobalValue::SetSavedCoins(10.5f); }, StoredCoins, 10},
        ReadCase{"coins_11_5_stores_12", [] { GlobalValue::SetSavedCoins(11.5f); }, StoredCoins, 12},
        ReadCase{"coins_minus_2_5_stores_minus_2", [] { GlobalValue::SetSavedCoins(-2.5f); }, StoredCoins,
                 -2},
        ReadCase{"coins_10_6_stores_11", [] { GlobalValue::SetSavedCoins(10.6f); }, StoredCoins, 11},
        ReadCase{"coins_huge_saturates", [] { GlobalValue::SetSavedCoins(1e12f); }, StoredCoins, kIntMax},
        ReadCase{"coins_minus_huge_saturates", [] { GlobalValue::SetSavedCoins(-1e12f); }, StoredCoins,
                 kIntMin},
        ReadCase{"coins_nan_changes_nothing",
                 Both(Put("Coins", 5), [] { GlobalValue::SetSavedCoins(std::nanf("")); }), StoredCoins, 5},
        // darts in stock, clamped to the capacity at every read
        ReadCase{"bullets_default", nullptr, Bullets, 3},
        ReadCase{"bullets_negative_read_0", Put("Bullets", -4), Bullets, 0},
        ReadCase{"bullets_above_capacity_read_capacity", Put("Bullets", 50), Bullets, 6},
        ReadCase{"bullets_capacity_upgraded_3_9_reads_9",
                 Both(Put("Bullets", 50), [] { GlobalValue::UpgradeItemPower("dartHoler", 3.9f); }), Bullets,
                 9},
        ReadCase{"bullets_unlimited_marker_reads_capacity", Put("Bullets", std::numeric_limits<int>::max()),
                 Bullets, 6},
        ReadCase{"bullets_string_by_hand_reads_default", PutS("Bullets", "x"), Bullets, 3},
        ReadCase{"bullets_float_by_hand_truncated", PutF("Bullets", 4.8f), Bullets, 4},
        ReadCase{"bullets_negative_capacity_reads_0",
                 Both(Put("Bullets", 5), [] { GlobalValue::normalBulletLimited = -10; }), Bullets, 0},
        ReadCase{"bullets_capacity_from_holder_first_frame",
                 Both(Put("Bullets", 50),
                      [] {
                        // Unlike the coin default, the holder's capacity reaches GlobalValue only
                        // on its first frame, so the setup has to run one before the read.
                        auto& o = engine::Create("Defaults");
                        o.Add<game::DefaultValue>().normalBulletLimited = 8;
                        engine::Runtime::Get().Frame(1.0f / 60.0f);
                      }),
                 Bullets, 8},
        // capacity
        ReadCase{"limit_default", nullptr, Limit, 6},
        ReadCase{"limit_drops_fraction", PutF("dartHolerUpgradeItemPower", 2.99f), Limit, 8},
        ReadCase{"limit_negative_power_never_below_0", PutF("dartHolerUpgradeItemPower", -100.0f), Limit, 0},
        ReadCase{"limit_huge_power_saturates", PutF("dartHolerUpgradeItemPower", 1e30f), Limit, kIntMax},
        ReadCase{"limit_int_power_by_hand", Put("dartHolerUpgradeItemPower", 2), Limit, 8},
        // lives
        ReadCase{"lives_default", nullptr, Lives, 3},
        ReadCase{"lives_minus_2_stores_0", [] { GlobalValue::SetSaveLives(-2); }, StoredLives, 0},
        ReadCase{"lives_negative_by_hand_reads_0", Put("SaveLives", -5), Lives, 0},
        ReadCase{"lives_stored", [] { GlobalValue::SetSaveLives(12); }, Lives, 12},
        // flags: true only for a stored 1
        ReadCase{"removeads_absent", nullptr, NoAds, 0},
        ReadCase{"removeads_1", Put("RemoveAds", 1), NoAds, 1},
        ReadCase{"removeads_2", Put("RemoveAds", 2), NoAds, 0},
        ReadCase{"removeads_minus_1", Put("RemoveAds", -1), NoAds, 0},
        ReadCase{"removeads_1_5_float", PutF("RemoveAds", 1.5f), NoAds, 0},
        ReadCase{"removeads_string_1", PutS("RemoveAds", "1"), NoAds, 0},
        ReadCase{"removeads_written_true", [] { GlobalValue::SetRemoveAds(true); },
                 [] { return double(Store().GetInt("RemoveAds", -1)); }, 1},
        ReadCase{"removeads_written_false", [] { GlobalValue::SetRemoveAds(false); },
                 [] { return double(Store().GetInt("RemoveAds", -1)); }, 0},
        ReadCase{"setdefault_2_is_false", Put("isSetDefaultValue", 2),
                 [] { return double(GlobalValue::isSetDefaultValue()); }, 0},
        ReadCase{"setdefault_1_is_true", Put("isSetDefaultValue", 1),
                 [] { return double(GlobalValue::isSetDefaultValue()); }, 1},
        // other defaults
        ReadCase{"levelhighest_default", nullptr, [] { return double(GlobalValue::LevelHighest()); }, 1},
        ReadCase{"attempt_default", nullptr, [] { return double(GlobalValue::Attempt()); }, 1},
        ReadCase{"powerbullet_default", nullptr, [] { return double(GlobalValue::powerBullet()); }, 0},
        ReadCase{"storegod_default", nullptr, [] { return double(GlobalValue::storeGod()); }, 0},
        ReadCase{"savemecount_default", nullptr, [] { return double(GlobalValue::SaveMeCount()); }, 0},
        ReadCase{"upgrade_power_default", nullptr,
                 [] { return double(GlobalValue::UpgradeItemPower("sword")); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- keys

TEST_F(Progress, ScrollMarksUseComposedKeys) {
  // The key is the prefix, then the level, then the scroll number: level 7 and scroll 2 give
  // AteScroll72. The overload with one argument takes the level from levelPlaying.
  GlobalValue::levelPlaying = 7;
  GlobalValue::SetScrollLevelAte(2);
  EXPECT_EQ(Store().GetInt("AteScroll72"), 1);
  EXPECT_TRUE(GlobalValue::IsScrollLevelAte(7, 2));
  EXPECT_TRUE(GlobalValue::IsScrollLevelAte(2));
  EXPECT_FALSE(GlobalValue::IsScrollLevelAte(1));
  EXPECT_FALSE(GlobalValue::IsScrollLevelAte(8, 2));

  // The mark belongs to level 7, so after the switch to level 12 the same scroll number counts as
  // not taken.
  GlobalValue::levelPlaying = 12;
  EXPECT_FALSE(GlobalValue::IsScrollLevelAte(2));
  GlobalValue::SetScrollLevelAte(3);
  EXPECT_TRUE(Store().HasKey("AteScroll123"));

  GlobalValue::levelPlaying = -1;  // test play
  GlobalValue::SetScrollLevelAte(1);
  EXPECT_EQ(Store().GetInt("AteScroll-11"), 1);

  Store().SetInt("AteScroll51", 2);  // only a stored 1 counts
  EXPECT_FALSE(GlobalValue::IsScrollLevelAte(5, 1));
}

TEST_F(Progress, UpgradesUseTheirNames) {
  const char* expected[] = {"sword", "dart", "dartHoler", "shield", "doggeRecharge", "buyLifes"};
  for (int i = 0; i < 6; ++i) {
    // The enum values must run from 0 to 5 in the order of the names above. Those names are the
    // store keys, so changing one would cut players off from the upgrades they have saved.
    auto t = static_cast<UPGRADE_ITEM_TYPE>(i);
    EXPECT_STREQ(game::UpgradeItemName(t), expected[i]);
    GlobalValue::UpgradedItem(t, i + 1);
    GlobalValue::UpgradeItemPower(t, 0.5f + static_cast<float>(i));
    EXPECT_EQ(Store().GetInt(expected[i]), i + 1);
    // The power sits under its own key, the item's name with a suffix, so level and power of one
    // item cannot overwrite each other.
    EXPECT_EQ(Store().GetFloat(std::string(expected[i]) + "UpgradeItemPower"), 0.5f + static_cast<float>(i));
    EXPECT_EQ(GlobalValue::UpgradedItem(std::string(expected[i])), i + 1);
  }
  // A value outside the enum gives an empty name rather than a null pointer, so the result can be
  // used as a string.
  EXPECT_STREQ(game::UpgradeItemName(static_cast<UPGRADE_ITEM_TYPE>(99)), "");
}

TEST_F(Progress, EveryIntPropertyWritesItsOwnKey) {
  // The accessors are static, so plain function pointers can hold them and one loop covers all the
  // properties.
  struct Prop {
    const char* key;
    bool (*set)(int);
    int (*get)();
  };
  const Prop props[] = {
      {"LevelHighest", GlobalValue::SetLevelHighest, GlobalValue::LevelHighest},
      {"SaveLives", GlobalValue::SetSaveLives, GlobalValue::SaveLives},
      {"powerBullet", GlobalValue::SetpowerBullet, GlobalValue::powerBullet},
      {"storeGod", GlobalValue::SetstoreGod, GlobalValue::storeGod},
      {"Scroll", GlobalValue::SetScroll, GlobalValue::Scroll},
      {"mapCollect", GlobalValue::SetmapCollect, GlobalValue::mapCollect},
      {"Attempt", GlobalValue::SetAttempt, GlobalValue::Attempt},
      {"SaveMeCount", GlobalValue::SetSaveMeCount, GlobalValue::SaveMeCount},
      {"lastDayShowNativeAd1", GlobalValue::SetlastDayShowNativeAd1, GlobalValue::lastDayShowNativeAd1},
      {"lastDayShowNativeAd2", GlobalValue::SetlastDayShowNativeAd2, GlobalValue::lastDayShowNativeAd2},
      {"lastDayShowNativeAd3", GlobalValue::SetlastDayShowNativeAd3, GlobalValue::lastDayShowNativeAd3},
  };
  int v = 40;
  for (const Prop& p : props) {
    // Each property gets a different number, from 41 upwards, so a getter that reads a neighbour's
    // key returns the wrong value and fails.
    EXPECT_TRUE(p.set(++v)) << p.key;
    EXPECT_EQ(Store().GetInt(p.key, -1), v) << p.key;
    EXPECT_EQ(p.get(), v) << p.key;
  }
  EXPECT_EQ(Store().size(), std::size(props));  // no property wrote under another key
}

TEST_F(Progress, WipeBringsDefaultsBack) {
  GlobalValue::SetSavedCoins(5);
  GlobalValue::SetLevelHighest(9);
  GlobalValue::SetRemoveAds(true);
  // The defaults are supplied when a key is missing and are not stored themselves, so an emptied
  // store brings them back without any setup step.
  Store().DeleteAll();
  EXPECT_EQ(GlobalValue::SavedCoins(), 99999.0f);
  EXPECT_EQ(GlobalValue::LevelHighest(), 1);
  EXPECT_FALSE(GlobalValue::RemoveAds());
}

// The spelling matters to the letter, including the small c that starts choosenCharacterID: other
// code uses these names on the store directly, and a changed one would miss the saved value.
TEST_F(Progress, KeyNamesForDirectUse) {
  EXPECT_EQ(GlobalValue::WorldReached, "WorldReached");
  EXPECT_EQ(GlobalValue::Coins, "Coins");
  EXPECT_EQ(GlobalValue::Character, "Character");
  EXPECT_EQ(GlobalValue::ChoosenCharacterID, "choosenCharacterID");
  EXPECT_EQ(GlobalValue::ChoosenCharacterInstanceID, "ChoosenCharacterInstanceID");
}

// The sound switches live for the run only: nothing of them reaches the store, so the next launch
// starts with both on whatever the player chose.
TEST_F(Progress, SoundAndMusicSwitchesAreNotStored) {
  EXPECT_TRUE(GlobalValue::isSound);
  EXPECT_TRUE(GlobalValue::isMusic);
  GlobalValue::isSound = false;
  GlobalValue::isMusic = false;
  // Checked before the reset, while both switches are off, so a write made when a switch changes
  // would be caught.
  EXPECT_EQ(Store().size(), 0u);
  GlobalValue::ResetRunValues();
  EXPECT_TRUE(GlobalValue::isSound);
  EXPECT_TRUE(GlobalValue::isMusic);
  EXPECT_EQ(GlobalValue::levelPlaying, -1);
  EXPECT_EQ(GlobalValue::normalBulletLimited, 6);
  EXPECT_TRUE(GlobalValue::isFirstOpenMainMenu);
}

// Progress written through the game's store instance outlives the process's store.
TEST_F(Progress, ValuesLastInTheFile) {
  // mkdtemp writes the final name over the X characters, so this has to be a writable array and
  // not a pointer to a literal.
  char tmpl[] = "/tmp/sb-progress-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  ASSERT_TRUE(Store().Open(tmpl));
  GlobalValue::SetSavedCoins(321.5f);
  GlobalValue::levelPlaying = 3;
  GlobalValue::SetScrollLevelAte(1);
  Store().Close();
  // With the store closed the read falls back to the default, so the 322 below can only have come
  // from the reopened file.
  EXPECT_EQ(GlobalValue::SavedCoins(), 99999.0f);
  ASSERT_TRUE(Store().Open(tmpl));
  // 321.5 lies halfway and rounds to the even neighbour, 322.
  EXPECT_EQ(GlobalValue::SavedCoins(), 322.0f);
  EXPECT_TRUE(GlobalValue::IsScrollLevelAte(3, 1));
  // Moves the store off the directory before it is deleted, so nothing is written into it
  // afterwards.
  Store().OpenInMemory();
  std::filesystem::remove_all(tmpl);
}

}  // namespace
