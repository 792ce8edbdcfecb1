// Every field kind read from a prefab, written back, and copied; wrong values keep the old value
// with one log line that names the file and the JSON path.
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/data/Prefabs.h"
#include "engine/testing/World.h"

using namespace engine;
using namespace datatest;

namespace {

// One row is one run of ReadWriteAndCopy: the value goes into a single field of an Everything
// component on the root, the prefab is loaded, and the field is written back and compared.
struct Row {
  const char* field;
  // Parsed as JSON before use, so a string value carries its own quotes inside the C++ literal:
  // "\"7\"" is the text 7 and is refused for count, while "7" is the number and is taken.
  const char* value;     // JSON
  // How much a bad part costs depends on the kind. A list of numbers falls back as a whole, so [1,
  // "x"] gives [9.0]; a mask keeps the names it knows, so ["Water", "Lava"] gives ["Water"]; a
  // record keeps its good members, so a bad hp beside speed 2 gives hp 10 and speed 2.0. A point
  // may leave out z, but an offset of one number is refused.
  const char* expected;  // JSON as written back; the default when the value is refused
  // The exact number of lines at Warn or above, so a value that is refused twice fails the row
  // just as a silent refusal does.
  int warnings;
};

// Defaults: flag false, count 0, speed 1, label "none", mood Calm, offset [0, 0.5], point
// [0, 0, 4], tint white, mask nothing, list [9], stats {hp 10, speed 1.5}.
const Row kRows[] = {
    {"flag", "true", "true", 0},
    {"flag", "1", "true", 0},
    {"flag", "\"yes\"", "false", 1},
    {"count", "7", "7", 0},
    {"count", "7.0", "7", 0},
    {"count", "-3", "-3", 0},
    {"count", "1e12", "2147483647", 0},  // whole numbers past the range saturate
    {"count", "-4.3e44", "-2147483648", 0},
    {"count", "7.5", "0", 1},
    {"count", "\"7\"", "0", 1},
    {"speed", "2.5", "2.5", 0},
    {"speed", "3", "3.0", 0},
    {"speed", "\"fast\"", "1.0", 1},
    {"speed", "1e300", "1.0", 1},  // does not fit a float
    {"offset", "[1e300, 0]", "[0.0, 0.5]", 1},
    {"label", "\"hi\"", "\"hi\"", 0},
    {"label", "5", "\"none\"", 1},
    {"mood", "\"Angry\"", "\"Angry\"", 0},
    {"mood", "2", "\"Sleepy\"", 0},
    {"mood", "\"Furious\"", "\"Calm\"", 1},
    {"mood", "9", "\"Calm\"", 1},
    {"offset", "[1, 2]", "[1.0, 2.0]", 0},
    {"offset", "{\"x\": 3}", "[3.0, 0.5]", 0},
    {"offset", "[1]", "[0.0, 0.5]", 1},
    {"offset", "[1, \"a\"]", "[0.0, 0.5]", 1},
    {"point", "[1, 2, 3]", "[1.0, 2.0, 3.0]", 0},
    {"point", "[1, 2]", "[1.0, 2.0, 4.0]", 0},
    {"point", "\"up\"", "[0.0, 0.0, 4.0]", 1},
    {"tint", "\"#FF000080\"", "\"#FF000080\"", 0},
    {"tint", "[0, 1, 0]", "\"#00FF00FF\"", 0},
    {"tint", "\"#XYZ\"", "\"#FFFFFFFF\"", 1},
    {"mask", "\"Water\"", "[\"Water\"]", 0},
    {"mask", "[\"Water\", \"UI\"]", "[\"Water\", \"UI\"]", 0},
    {"mask", "\"Everything\"", "\"Everything\"", 0},
    {"mask", "\"Lava\"", "[]", 1},
    {"mask", "[\"Water\", \"Lava\"]", "[\"Water\"]", 1},
    {"list", "[1, 2.5]", "[1.0, 2.5]", 0},
    {"list", "[]", "[]", 0},
    {"list", "[1, \"x\"]", "[9.0]", 1},
    {"list", "3", "[9.0]", 1},
    {"stats", "{\"hp\": 5}", "{\"hp\": 5, \"speed\": 1.5, \"levels\": [], \"home\": null}", 0},
    {"stats", "{\"hp\": \"x\", \"speed\": 2}", "{\"hp\": 10, \"speed\": 2.0, \"levels\": [], \"home\": null}",
     1},
    {"stats", "{\"armor\": 1}", "{\"hp\": 10, \"speed\": 1.5, \"levels\": [], \"home\": null}", 1},
    {"records", "[{\"hp\": 1}, {\"levels\": [2]}]",
     "[{\"hp\": 1, \"speed\": 1.5, \"levels\": [], \"home\": null}, {\"hp\": 10, \"speed\": 1.5, \"levels\": "
     "[2], "
     "\"home\": null}]",
     0},
    {"records", "[{\"hp\": 1}, 3]", "[]", 1},
    {"sprite", "\"sprites/hero.png\"", "\"sprites/hero.png\"", 0},
    {"sprite", "\"missing/hero.png\"", "null", 1},
    {"sprite", "5", "null", 1},
    {"target", "\"Child\"", "\"Child\"", 0},
    {"target", "\".\"", "\"Root\"", 0},
    {"target", "\"Nobody\"", "null", 1},
    {"target", "5", "null", 1},
    {"other", "\"Child\"", "\"Child\"", 0},
    {"other", "\"Plain\"", "null", 1},
    {"poke", "\"Child\"", "\"Child\"", 0},
    {"poke", "{\"path\": \"Plain\"}", "null", 1},
    {"targets", "[\"Child\", \"Plain\", \"Gone\"]", "[\"Child\", \"Plain\", null]", 1},
    {"nonsense", "1", "null", 1},
};

// Runs the table against fresh layers and an empty prefab store, both of which are static state
// shared by the whole test program.
class FieldKinds : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    // The mask rows depend on which layer names exist: Water and UI must resolve and Lava must
    // not, whatever an earlier test left set.
    Layers::Reset();
    RegisterTestTypes();
    Prefabs::Clear();
  }
  // Built before SetUp and destroyed after the test body, so the objects made and the lines logged
  // belong to one row.
  engine::testing::World world;
};

TEST_P(FieldKinds, ReadWriteAndCopy) {
  const Row& row = GetParam();
  Json entry = Json::parse(R"({"type": "Everything"})");
  // Set after parsing the entry, so a field name that Everything does not have, such as nonsense,
  // can be tried the same way.
  entry[row.field] = Json::parse(row.value);
  // The children give the reference rows something to find. Child carries an Everything and a
  // Poker, so target, other and poke can all resolve to it; Plain has no components, so other and
  // poke must refuse it while a plain object reference accepts it.
  Json j = {{"name", "Root"},
            {"components", Json::array({entry})},
            {"children", Json::array({Json::parse(R"({"name": "Child", "components": [{"type": "Everything"},
                                                                     {"type": "Poker"}]})"),
                                      Json::parse(R"({"name": "Plain"})")})}};
  world.logs().Clear();
  SceneObject* tpl = Prefabs::FromJson(j, "row.prefab.json");
  ASSERT_NE(tpl, nullptr);
  auto* e = tpl->Get<Everything>();
  ASSERT_NE(e, nullptr);

  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), row.warnings) << row.field << " = " << row.value;
  if (row.warnings > 0) {
    // The text ends at the field name, so a complaint about something deeper, such as hp inside
    // stats, still counts for its field.
    EXPECT_EQ(world.logs().Count(std::string("row.prefab.json: /components/0/") + row.field), row.warnings);
  }

  // There is no such field to write back. Going on would make the lookup below insert a null under
  // that name and compare against it.
  if (std::string(row.field) == "nonsense") return;
  Json all = WriteFields(static_cast<Component*>(e), Types::Of(*e).fields);
  Json written = all[row.field];
  // Both sides are parsed JSON, so spacing does not matter and numbers compare by value.
  EXPECT_EQ(written, Json::parse(row.expected)) << row.field << " = " << row.value;

  // A copy carries the same values; references inside the prefab point into the copy.
  SceneObject& copy = Runtime::Get().Clone(*tpl);
  auto* c = copy.Get<Everything>();
  ASSERT_NE(c, nullptr);
  // Read with at, which throws when the field is absent, where the brackets used above would
  // quietly add a null.
  EXPECT_EQ(WriteFields(static_cast<Component*>(c), Types::Of(*c).fields).at(row.field), written);
  if (e->target) {
    // The row with "." makes the template's root its own target, which has to become the root of
    // the copy; otherwise the target is Child and has to be the copy's Child, not the template's.
    EXPECT_EQ(c->target.get(), e->target.get() == tpl ? &copy : copy.Find("Child"));
  }
  if (e->other) {
    EXPECT_EQ(c->other.get(), copy.Find("Child")->Get<Everything>());
  }
  if (e->poke) {
    // The call goes through the copied reference, so it also shows that poke leads to a working
    // object and is not merely set.
    EXPECT_EQ(c->poke->Poke(), 42);
  }
  // Only the first entry is followed; the list row has a null in third place for the name that was
  // not found, which keeps the other entries at their positions.
  if (!e->targets.empty() && e->targets[0]) {
    EXPECT_EQ(c->targets[0].get(), copy.Find("Child"));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FieldKinds, ::testing::ValuesIn(kRows));

}  // namespace
