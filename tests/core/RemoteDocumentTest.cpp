// The shipped tuning document and the overlay that lays a fetched document over it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/JsonDatasClass.h"
#include "core/RemoteConfigManager.h"
#include "engine/data/AssetFiles.h"
#include "engine/testing/World.h"

namespace {

using engine::Json;
using game::JsonDatasClass;

// Walks the file and the document written back from it side by side: every key the game
// declares must be in the file, every key of the file must be one the game declares, and every
// value must have survived the reading (a value of the wrong type would have been refused).
void ExpectSameShape(const Json& file, const Json& back, const std::string& where) {
  if (back.is_object()) {
    ASSERT_TRUE(file.is_object()) << where << " should be an object";
    for (auto it = back.begin(); it != back.end(); ++it)
      EXPECT_TRUE(file.contains(it.key())) << "missing key " << where << "/" << it.key();
    for (auto it = file.begin(); it != file.end(); ++it) {
      if (!back.contains(it.key())) {
        ADD_FAILURE() << "unknown key " << where << "/" << it.key();
        continue;
      }
      ExpectSameShape(it.value(), back[it.key()], where + "/" + it.key());
    }
  } else if (back.is_array()) {
    ASSERT_TRUE(file.is_array()) << where << " should be an array";
    ASSERT_EQ(file.size(), back.size()) << where;
    for (size_t i = 0; i < back.size(); ++i)
      ExpectSameShape(file[i], back[i], where + "/" + std::to_string(i));
  } else if (back.is_number()) {
    ASSERT_TRUE(file.is_number()) << where;
    EXPECT_NEAR(file.get<double>(), back.get<double>(), 1e-5) << where;
  } else {
    EXPECT_EQ(file, back) << where;
  }
}

class RemoteDocument : public ::testing::Test {
 protected:
  engine::testing::World world;
};

TEST_F(RemoteDocument, ShippedDocumentDeclaresEveryFieldAndNothingElse) {
  auto file =
      engine::AssetFiles::LoadJson(engine::AssetFiles::Resolve(game::RemoteConfigManager::kBuiltInDocument));
  ASSERT_TRUE(file.has_value());
  JsonDatasClass doc;
  ASSERT_TRUE(doc.Overlay(*file, "remote_default.json"));
  EXPECT_EQ(world.logs().CountAtLeast(engine::log::Level::Warn), 0);
  ExpectSameShape(*file, doc.ToJson(), "");
}

TEST_F(RemoteDocument, ShippedDocumentIsPlayable) {
  JsonDatasClass doc = game::RemoteConfigManager::LoadBuiltIn();
  EXPECT_GT(doc.Player_Health, 0);
  EXPECT_GT(doc.Dart_Damage, 0);
  EXPECT_GT(doc.Dash_Power, 0);
  EXPECT_GT(doc.EnemiesHealth_Multiplier, 0.0f);
  EXPECT_GT(doc.CoinCollect_Multiplier, 0.0f);
  EXPECT_GT(doc.ContinueGame_Cost, 0);
  EXPECT_GT(doc.RewardAd_LifesReward, 0);
  // The shop reads five rows by position; rows 3 and 4 are coin prices and must parse.
  ASSERT_GE(doc.ShopItem.size(), 5u);
  EXPECT_GT(std::stoi(doc.ShopItem[3].price), 0);
  EXPECT_GT(std::stoi(doc.ShopItem[4].price), 0);
  // Upgrade rows read a price and a value per level.
  const auto& u = doc.UpgradeItem;
  for (auto* pair :
       {&u.swordpower_price, &u.swordpower_value, &u.dartpower_price, &u.dartpower_value, &u.dartholder_price,
        &u.dartholder_value, &u.doggerecharge_price, &u.doggerecharge_value, &u.life_price, &u.life_value})
    EXPECT_GE(pair->size(), 5u);
  EXPECT_EQ(u.swordpower_price.size(), u.swordpower_value.size());
  EXPECT_EQ(u.dartpower_price.size(), u.dartpower_value.size());
  EXPECT_EQ(u.dartholder_price.size(), u.dartholder_value.size());
  EXPECT_EQ(u.doggerecharge_price.size(), u.doggerecharge_value.size());
  EXPECT_EQ(u.life_price.size(), u.life_value.size());
  // Parallel lists.
  ASSERT_GE(doc.InGame_Promotion.Title.size(), 1u);
  EXPECT_EQ(doc.InGame_Promotion.Title.size(), doc.InGame_Promotion.ImageURL.size());
  EXPECT_EQ(doc.InGame_Promotion.Title.size(), doc.InGame_Promotion.OpenURL.size());
  ASSERT_GE(doc.BrannocNotification.Title.size(), 1u);
  EXPECT_EQ(doc.BrannocNotification.Title.size(), doc.BrannocNotification.DescriptionText.size());
  // The special offer's prices are parsed for the discount.
  EXPECT_GT(std::stof(doc.Offer.new_price), 0.0f);
  EXPECT_GT(std::stof(doc.Offer.old_price), std::stof(doc.Offer.new_price));
}

TEST_F(RemoteDocument, EmptyFetchedDocumentChangesNothing) {
  JsonDatasClass doc = game::RemoteConfigManager::LoadBuiltIn();
  Json before = doc.ToJson();
  EXPECT_TRUE(doc.Overlay(Json::object(), "fetched"));
  EXPECT_EQ(doc.ToJson(), before);
}

TEST_F(RemoteDocument, OverlayChangesOnlyTheKeysItNames) {
  JsonDatasClass doc = game::RemoteConfigManager::LoadBuiltIn();
  Json before = doc.ToJson();
  doc.Overlay(Json{{"Player_Health", 7}}, "fetched");
  EXPECT_EQ(doc.Player_Health, 7);
  Json after = doc.ToJson();
  after["Player_Health"] = before["Player_Health"];
  EXPECT_EQ(after, before);

  // A nested record is written key by key: the other keys of the record stay.
  doc.Overlay(Json::parse(R"({"InterstitialShow": {"ShowRate": 5}})"), "fetched");
  EXPECT_EQ(doc.InterstitialShow.ShowRate, 5);
  EXPECT_EQ(doc.InterstitialShow.ShowAfterLevel, before["InterstitialShow"]["ShowAfterLevel"].get<int>());
  EXPECT_EQ(doc.InterstitialShow.active, before["InterstitialShow"]["active"].get<bool>());
}

TEST_F(RemoteDocument, WrongTypeKeepsTheValueAndNamesTheKeyUnknownKeysAreQuiet) {
  JsonDatasClass doc = game::RemoteConfigManager::LoadBuiltIn();
  int health = doc.Player_Health;
  size_t rows = doc.ShopItem.size();
  doc.Overlay(Json::parse(R"({"Player_Health": "lots", "ShopItem": 3, "NewKeyFromServer": 1,
                              "Dart_Damage": 12})"),
              "fetched");
  EXPECT_EQ(doc.Player_Health, health);
  EXPECT_EQ(doc.ShopItem.size(), rows);
  EXPECT_EQ(doc.Dart_Damage, 12);
  EXPECT_TRUE(world.logs().Contains("Player_Health"));
  EXPECT_TRUE(world.logs().Contains("ShopItem"));
  EXPECT_FALSE(world.logs().Contains("NewKeyFromServer"));
}

TEST_F(RemoteDocument, NotAnObjectIsRefusedWithOneLine) {
  JsonDatasClass doc = game::RemoteConfigManager::LoadBuiltIn();
  Json before = doc.ToJson();
  EXPECT_FALSE(doc.Overlay(Json::array({1, 2}), "fetched"));
  EXPECT_EQ(doc.ToJson(), before);
  EXPECT_EQ(world.logs().Count("fetched"), 1);
}

TEST_F(RemoteDocument, FirstManagerKeepsTheDocumentLaterCopiesRemoveThemselves) {
  auto& a = world.Create("RemoteConfig");
  auto& first = a.Add<game::RemoteConfigManager>();
  world.Step();
  EXPECT_EQ(game::RemoteConfigManager::Instance.get(), &first);
  EXPECT_EQ(first.jsnData.Player_Health, game::RemoteConfigManager::BuiltIn().Player_Health);
  first.ApplyDocument(Json{{"Player_Health", 9}}, "fetched");

  // A scene change brings another copy; the first one survives and keeps the fetched values.
  world.runtime().ReplaceScene("Next", 1);
  auto& b = world.Create("RemoteConfig");
  b.Add<game::RemoteConfigManager>();
  world.Step();
  EXPECT_EQ(game::RemoteConfigManager::Instance.get(), &first);
  EXPECT_EQ(game::RemoteConfigManager::Document().Player_Health, 9);
  EXPECT_EQ(engine::FindAll<game::RemoteConfigManager>().size(), 1u);
}

// Text that is not JSON changes nothing: the values in force stay, one line names the place.
TEST_F(RemoteDocument, TextThatIsNotJsonChangesNothing) {
  struct Case {
    const char* name;
    std::string text;
    const char* place;
  };
  const Case cases[] = {
      {"plain words", "coins for everyone", "line 1, column 1"},
      {"cut short", "{\"Player_Health\": 5,\n \"CoinCollect_Multiplier\": ", "line 2"},
      {"empty", "", "line 1"},
      {"a web page", "<html><body>502 Bad Gateway</body></html>", "line 1, column 1"},
      {"bytes", std::string("\x00\xff\xfe{", 4), "line 1"},
      {"two documents", "{} {}", "line 1"},
  };
  auto& m = world.Create("RemoteConfig").Add<game::RemoteConfigManager>();
  const Json before = m.jsnData.ToJson();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::log::Capture logs;
    EXPECT_FALSE(m.ApplyDocumentText(c.text, "fetched.json"));
    EXPECT_EQ(m.jsnData.ToJson(), before);
    EXPECT_GT(m.jsnData.CoinCollect_Multiplier, 0.0f);
    EXPECT_GT(m.jsnData.Player_Health, 0);
    EXPECT_EQ(logs.CountAtLeast(engine::log::Level::Warn), 1);
    EXPECT_EQ(logs.Count("fetched.json: " + std::string(c.place)), 1);
  }
}

// A value of the wrong type, anywhere in the document, leaves the value in force; the rest of
// the document still applies.
TEST_F(RemoteDocument, WrongTypesKeepTheValuesInForce) {
  struct Case {
    const char* name;
    const char* text;
    const char* key;
  };
  const Case cases[] = {
      {"multiplier as text", R"({"CoinCollect_Multiplier": "double"})", "CoinCollect_Multiplier"},
      {"health as text", R"({"Player_Health": "lots"})", "Player_Health"},
      {"health as null", R"({"Player_Health": null})", "Player_Health"},
      {"damage as fraction", R"({"Dart_Damage": 2.5})", "Dart_Damage"},
      {"a shop row with a wrong price", R"({"ShopItem": [{"text": "a", "price": 10, "value": 1}]})", "price"},
      {"a shop row that is no record", R"({"ShopItem": [1, 2]})", "ShopItem"},
      {"an upgrade price as text", R"({"UpgradeItem": {"life_price": [10, "x"]}})", "life_price"},
      {"a record as a list", R"({"InterstitialShow": [true]})", "InterstitialShow"},
  };
  const JsonDatasClass builtIn = game::RemoteConfigManager::LoadBuiltIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JsonDatasClass doc = builtIn;
    Json j = Json::parse(c.text);
    j["BloodCollect"] = builtIn.BloodCollect + 1;  // the good value beside it comes in
    engine::log::Capture logs;
    EXPECT_TRUE(doc.Overlay(j, "fetched.json"));
    EXPECT_EQ(doc.BloodCollect, builtIn.BloodCollect + 1);
    doc.BloodCollect = builtIn.BloodCollect;
    EXPECT_EQ(doc.ToJson(), builtIn.ToJson());
    EXPECT_EQ(logs.Count("fetched.json"), 1);
    EXPECT_TRUE(logs.Contains(c.key));
  }
}

// The shipped file itself broken or gone: the copy compiled into the game stands in, so no tuning
// value falls to zero.
TEST_F(RemoteDocument, BrokenShippedFileLeavesTheBuiltInValues) {
  const JsonDatasClass shipped = game::RemoteConfigManager::LoadBuiltIn();
  char tmpl[] = "/tmp/sb-doc-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  std::filesystem::path dir = tmpl;
  std::filesystem::create_directories(dir / "config");
  struct Case {
    const char* name;
    const char* text;  // null: no file
    const char* line;
  };
  const Case cases[] = {
      {"not JSON", "CoinCollect_Multiplier = 2", "line 1, column 1"},
      {"cut short", "{\n  \"Player_Health\": 100,\n", "line 3"},
      {"missing", nullptr, "cannot read"},
      {"wrong types", R"({"Player_Health": "lots", "CoinCollect_Multiplier": []})", "Player_Health"},
  };
  engine::AssetFiles::SetRoot(dir.string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir / "config/remote_default.json");
    if (c.text) std::ofstream(dir / "config/remote_default.json") << c.text;
    engine::log::Capture logs;
    JsonDatasClass doc = game::RemoteConfigManager::LoadBuiltIn();
    EXPECT_EQ(doc.ToJson(), shipped.ToJson());
    EXPECT_GT(doc.CoinCollect_Multiplier, 0.0f);
    EXPECT_TRUE(logs.Contains((dir / "config/remote_default.json").string()));
    EXPECT_TRUE(logs.Contains(c.line));
  }
  engine::AssetFiles::ResetRoot();
  std::filesystem::remove_all(dir);
}

}  // namespace
