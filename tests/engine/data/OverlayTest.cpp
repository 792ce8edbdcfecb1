// A fetched document written over the built-in one through the record's fields.
#include <gtest/gtest.h>

#include "engine/data/Overlay.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

// The default values play the part of the built-in document, here and in the records below. The
// names given in DeclareFields are the JSON keys, and a member not declared there would be neither
// read nor written.
struct Notice {
  bool active = true;
  std::string Description = "built-in";
  float MinVersion = 1.0f;
  static void DeclareFields(Fields<Notice>& f) {
    f("active", &Notice::active);
    f("Description", &Notice::Description);
    f("MinVersion", &Notice::MinVersion);
  }
};

// Its two lists are separate fields: a fetched life_price replaces that list and leaves life_value
// as it was.
struct Upgrades {
  std::vector<int> life_price{100, 200, 300};
  std::vector<int> life_value{1, 2, 3};
  static void DeclareFields(Fields<Upgrades>& f) {
    f("life_price", &Upgrades::life_price);
    f("life_value", &Upgrades::life_value);
  }
};

// The defaults matter when a fetched list replaces the built-in one. Its elements start from these
// values and not from the old element at the same index, so {"text": "Coins"} gets price "0" and
// value 0, not the 100 and 1 of Lives.
struct Item {
  std::string text = "?";
  std::string price = "0";
  int value = 0;
  static void DeclareFields(Fields<Item>& f) {
    f("text", &Item::text);
    f("price", &Item::price);
    f("value", &Item::value);
  }
};

// Holds plain values, nested records and a list of records, so that one type covers the ways a
// fetched document can be merged.
struct Document {
  int Player_Health = 100;
  int Dart_Damage = 20;
  float CoinCollect_Multiplier = 1.0f;
  std::string G_AppId = "app";
  Notice UpdateNotice;
  Upgrades UpgradeItem;
  std::vector<Item> ShopItem{{"Lives", "100", 1}, {"Darts", "50", 10}};
  static void DeclareFields(Fields<Document>& f) {
    f("Player_Health", &Document::Player_Health);
    f("Dart_Damage", &Document::Dart_Damage);
    f("CoinCollect_Multiplier", &Document::CoinCollect_Multiplier);
    f("G_AppId", &Document::G_AppId);
    f("UpdateNotice", &Document::UpdateNotice);
    f("UpgradeItem", &Document::UpgradeItem);
    f("ShopItem", &Document::ShopItem);
  }
};

struct Case {
  const char* name;
  const char* document;
  const char* change;  // merge patch over the built-in values: what must differ afterwards
  // Serves twice: as the number of refusals Overlay returns and as the number of warnings logged.
  int warnings;
  // Some rows give the quoted key and others a path or a bare name; it is searched for as a piece
  // of the line. It stays empty where no warning is expected.
  const char* key;  // named by the warning
};

const Case kCases[] = {
    {"empty changes nothing", "{}", "{}", 0, ""},
    {"only the health", R"({"Player_Health": 250})", R"({"Player_Health": 250})", 0, ""},
    {"unknown keys are ignored quietly", R"({"Not_A_Key": 1, "Player_Health": 90})",
     R"({"Player_Health": 90})", 0, ""},
    {"nested record merged", R"({"UpdateNotice": {"Description": "new"}})",
     R"({"UpdateNotice": {"Description": "new"}})", 0, ""},
    {"array replaced whole", R"({"UpgradeItem": {"life_price": [5]}})",
     R"({"UpgradeItem": {"life_price": [5]}})", 0, ""},
    {"record list replaced whole", R"({"ShopItem": [{"text": "Coins"}]})",
     R"({"ShopItem": [{"text": "Coins", "price": "0", "value": 0}]})", 0, ""},
    {"wrong type keeps the value", R"({"Player_Health": "lots", "Dart_Damage": 30})",
     R"({"Dart_Damage": 30})", 1, "\"Player_Health\""},
    {"wrong type inside a record", R"({"UpdateNotice": {"active": "yes", "MinVersion": 2}})",
     R"({"UpdateNotice": {"MinVersion": 2.0}})", 1, "/UpdateNotice/active"},
    {"record given a number", R"({"UpdateNotice": 5})", "{}", 1, "\"UpdateNotice\""},
    {"bad element keeps the list", R"({"UpgradeItem": {"life_value": [1, "two"]}})", "{}", 1, "life_value"},
    {"float from an integer", R"({"CoinCollect_Multiplier": 2})", R"({"CoinCollect_Multiplier": 2.0})", 0,
     ""},
};

class OverlayCases : public ::testing::TestWithParam<Case> {
 protected:
  engine::testing::World world;
};

// Compares the whole document and not just the changed key, so a value altered by accident
// elsewhere fails the row too.
TEST_P(OverlayCases, WritesFieldByField) {
  const Case& c = GetParam();
  Document doc;
  const auto& fields = FieldTraits<Document>::List();
  // Taken before Overlay writes into doc, as the starting point for the expected result.
  Json before = WriteFields(&doc, fields);
  int refused = Overlay(doc, Json::parse(c.document), "remote");
  Json expected = before;
  // A merge patch follows the same rules the rows expect of Overlay: objects merge key by key and
  // arrays are replaced whole. With {"UpdateNotice": {"Description": "new"}}, active and
  // MinVersion stay.
  expected.merge_patch(Json::parse(c.change));
  EXPECT_EQ(WriteFields(&doc, fields), expected) << c.name;
  EXPECT_EQ(refused, c.warnings);
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), c.warnings) << c.name;
  if (c.warnings) {
    // The slash is the start of the JSON path, so every warning must carry both the source name
    // and a place.
    EXPECT_EQ(world.logs().Count(std::string("remote: /")), c.warnings);
    EXPECT_EQ(world.logs().Count(c.key), c.warnings) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, OverlayCases, ::testing::ValuesIn(kCases), [](const auto& info) {
  // GoogleTest accepts only letters, digits and underscores in a parameter name, so "only the
  // health" becomes only_the_health. Names must also stay distinct after this change.
  std::string n = info.param.name;
  // The cast in the loop is needed because isalnum is undefined for a negative char.
  for (char& ch : n)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

TEST(Overlay, NotAnObjectOrMalformedChangesNothing) {
  engine::testing::World world;
  Document doc;
  Json before = WriteFields(&doc, FieldTraits<Document>::List());
  // Minus one sets a document that cannot be used at all apart from 0, which means that it was
  // applied with nothing refused.
  EXPECT_EQ(Overlay(doc, Json::parse("[1, 2]"), "remote"), -1);
  // The closing brace is missing. Player_Health could be read up to that point, yet it must not be
  // written: the text has to parse as a whole first.
  EXPECT_EQ(OverlayText(doc, R"({"Player_Health": 5)", "remote"), -1);
  EXPECT_EQ(WriteFields(&doc, FieldTraits<Document>::List()), before);
  // One line for each of the two calls; the next check shows that just one of them speaks of
  // malformed JSON.
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 2);
  EXPECT_EQ(world.logs().Count("remote: /: malformed JSON"), 1);
}

}  // namespace
