// Prefabs inside prefabs and scenes, with overrides, and references that survive copying; bad
// prefab and scene input reported once, at its place, while the rest loads.
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetFiles.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneBuild.h"
#include "engine/testing/World.h"

using namespace engine;
using namespace datatest;

namespace {

// Layers, component types, prefabs and the assets root are static, so each test sets them up again
// and TearDown drops what would reach the next one.
class PrefabScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before anything is loaded, since objects name their layer and tag by text, and an
    // unknown name is logged as a warning.
    ProjectSettings::Get().Apply();  // the game's layers and tags
    RegisterTestTypes();
    Prefabs::Clear();
    AssetFiles::SetRoot(SB_TEST_DATA_DIR);
    // The tests count warnings exactly, so lines from the setup above must not be among them.
    world.logs().Clear();
  }
  void TearDown() override {
    AssetFiles::ResetRoot();
    Prefabs::Clear();
  }
  engine::testing::World world;
};

// Follows references in every direction: out of a prefab into the scene, inside one instance, into
// a nested instance and to a shared template. It then copies a live object and lets a frame pass.
TEST_F(PrefabScene, NestedPrefabsWithOverridesResolveIntoTheScene) {
  SceneBuild build("scenes/Arena.scene.json");
  // The count is of the file's root objects, not of the children that their prefabs bring along.
  EXPECT_EQ(build.Instantiate(), 4);
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 0);

  SceneObject* player = FindByName("Player");
  SceneObject* walker = FindByName("Walker 1");
  ASSERT_TRUE(player && walker);
  // The instance in the scene must not keep the template mark of the prefab it was made from, or
  // it would not be active.
  EXPECT_FALSE(walker->isTemplate());
  EXPECT_TRUE(walker->activeInHierarchy());
  EXPECT_EQ(walker->tag(), "Enemy");
  EXPECT_EQ(walker->layer(), Layers::Index("Water"));
  EXPECT_EQ(walker->transform().position(), vec3(10, 0, 0));

  auto* we = walker->Get<Everything>();
  ASSERT_NE(we, nullptr);
  EXPECT_EQ(we->count, 3);              // from the prefab
  EXPECT_EQ(we->label, "first");        // overridden
  EXPECT_EQ(we->stats.hp, 30);          // from the prefab
  EXPECT_EQ(we->target.get(), player);  // an override pointing out of the prefab

  SceneObject* fire = walker->Find("Body/FirePoint");
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->transform().localPosition(), vec3(1, 0, 0));  // child override
  // Inside the prefab this points to the prefab's root; in the scene it has to be this walker and
  // neither the template nor another instance.
  EXPECT_EQ(fire->Get<Everything>()->target.get(), walker);     // the prefab's own reference, remapped
  EXPECT_EQ(walker->transform().childCount(), 2);               // Body kept, Shield added
  SceneObject* shield = walker->Find("Shield");
  ASSERT_NE(shield, nullptr);
  // Shield was added by the override, yet it can refer to Body, which came from the prefab, so
  // references are resolved with both in place.
  EXPECT_EQ(shield->Get<Everything>()->target.get(), walker->Find("Body"));

  SceneObject* boss = FindByName("Boss");
  ASSERT_NE(boss, nullptr);
  SceneObject* minion = boss->Find("Minion");
  ASSERT_NE(minion, nullptr);
  EXPECT_EQ(minion->Get<Everything>()->count, 9);
  EXPECT_EQ(minion->Get<Everything>()->label, "walker");
  // Minion sits inside Boss, and its inner reference must stop at Minion itself, not at Boss or at
  // the walker above.
  EXPECT_EQ(minion->Find("Body/FirePoint")->Get<Everything>()->target.get(), minion);
  EXPECT_EQ(boss->Get<Everything>()->other.get(), minion->Get<Everything>());
  SceneObject* spark = boss->Get<Everything>()->target.get();
  ASSERT_NE(spark, nullptr);
  EXPECT_TRUE(spark->isTemplate());
  // A reference to a prefab gives the one shared template, so the pointers are equal; no instance
  // is made in the scene for it.
  EXPECT_EQ(spark, Prefabs::Get("fx/Spark"));

  // Spawner is switched off, so the search has to be told to include inactive objects.
  SceneObject* spawner = Runtime::Get().FindByName("Spawner", true);
  ASSERT_NE(spawner, nullptr);
  EXPECT_FALSE(spawner->activeSelf());
  // One list mixes a child deep inside an instance, a template and an object nested in another
  // instance, and the order of the file must be kept.
  auto& targets = spawner->Get<Everything>()->targets;
  ASSERT_EQ(targets.size(), 3u);
  EXPECT_EQ(targets[0].get(), fire);
  EXPECT_EQ(targets[1].get(), spark);
  EXPECT_EQ(targets[2].get(), minion);
  auto* beam = spawner->Get<Beam>();
  ASSERT_NE(beam, nullptr);
  // Beam has a field of its own called type, the word that also names the component in an entry,
  // so the two must not be confused when the entry is read.
  EXPECT_EQ(beam->type, "Reflect");
  EXPECT_EQ(beam->length, 4.0f);
  EXPECT_FALSE(beam->enabled());

  // A copy of a live object: references inside it follow into the copy, outside ones stay.
  SceneObject& copy = Clone(*walker, vec3(0, 5, 0), quat(1, 0, 0, 0));
  // Player is not part of the walker, so the copy shares it with the original.
  EXPECT_EQ(copy.Get<Everything>()->target.get(), player);
  EXPECT_EQ(copy.Find("Body/FirePoint")->Get<Everything>()->target.get(), &copy);
  EXPECT_EQ(copy.Find("Shield")->Get<Everything>()->target.get(), copy.Find("Body"));

  // The scene's scaffolding is gone after the frame; the copies keep working.
  world.Step();
  EXPECT_EQ(Runtime::Get().activeScene().roots().size(), 5u);  // the four of the file and the copy
  // The reference was resolved while the scene was being built, so this checks that it does not
  // lean on anything removed at the end of the frame.
  EXPECT_EQ(fire->Get<Everything>()->target.get(), walker);
}

// A second Get returns the same object, so changing a template would change it for all who use it;
// Clone is how to get an object of one's own.
TEST_F(PrefabScene, PrefabTemplatesAreSharedAndCopiedByClone) {
  SceneObject* a = Prefabs::Get("enemies/Walker");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, Prefabs::Get("enemies/Walker"));
  EXPECT_TRUE(a->isTemplate());
  EXPECT_FALSE(a->activeInHierarchy());
  // The template's reference points within the template. After Clone the same reference must lead
  // into the copy, as checked below.
  EXPECT_EQ(a->Get<Everything>()->target.get(), a->Find("Body/FirePoint"));
  SceneObject& c = Clone(*a, vec3(3, 0, 0), quat(1, 0, 0, 0));
  EXPECT_TRUE(c.activeInHierarchy());
  EXPECT_EQ(c.Get<Everything>()->target.get(), c.Find("Body/FirePoint"));
  // With the root at (3, 0, 0) and no rotation, FirePoint ends up 0.5 to the right and 0.25 up,
  // the offset that its place in the prefab adds.
  EXPECT_EQ(c.Find("Body/FirePoint")->transform().position(), vec3(3.5f, 0.25f, 0));
}

// A row holds exactly one mistake, since the test demands exactly one warning in total.
struct BadCase {
  const char* name;
  const char* text;
  // The path starts at the document's root, so /children/0/prefab is the prefab key of the first
  // child and a lone / is the document itself.
  const char* where;     // expected in the one log line
  // Where the mistake allows it, the row puts a Kid beside or below the bad part, to show that
  // reading went on past it.
  const char* survivor;  // an object that must still be there (path from the root), or ""
};

const BadCase kBad[] = {
    {"malformed", R"({"name": "A", )", "bad.prefab.json: /: malformed JSON", ""},
    {"not an object", R"([1, 2])", "bad.prefab.json: /: expected an object", ""},
    {"unknown type", R"({"components": [{"type": "Nope"}], "children": [{"name": "Kid"}]})",
     "bad.prefab.json: /components/0/type: unknown component type \"Nope\"", "Kid"},
    {"no type", R"({"components": [{"count": 1}], "children": [{"name": "Kid"}]})",
     "bad.prefab.json: /components/0: a component entry needs a \"type\"", "Kid"},
    {"unknown field", R"({"components": [{"type": "Everything", "nope": 1}], "children": [{"name": "Kid"}]})",
     "bad.prefab.json: /components/0/nope: unknown field", "Kid"},
    {"unknown prefab", R"({"children": [{"prefab": "none/Such", "name": "Kid"}]})",
     "bad.prefab.json: /children/0/prefab: unknown prefab \"none/Such\"", "Kid"},
    {"unknown key", R"({"nmae": "x", "children": [{"name": "Kid"}]})", "bad.prefab.json: /nmae: unknown key",
     "Kid"},
    {"unknown layer", R"({"layer": "Lava", "children": [{"name": "Kid"}]})",
     "bad.prefab.json: /layer: unknown layer", "Kid"},
    {"bad transform", R"({"transform": {"position": "here"}, "children": [{"name": "Kid"}]})",
     "bad.prefab.json: /transform/position", "Kid"},
    {"dangling",
     R"({"children": [{"name": "Kid", "components": [{"type": "Everything", "target": "../Gone"}]}]})",
     "bad.prefab.json: /children/0/components/0/target: dangling reference", "Kid"},
    {"children not a list", R"({"name": "A", "children": {"name": "Kid"}})", "bad.prefab.json: /children",
     ""},
};

// Joins the fixture above with a parameter. WithParamInterface is used because PrefabScene already
// derives from Test, and TestWithParam would bring in a second Test base.
class BadPrefab : public PrefabScene, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadPrefab, OneLineAtThePlaceAndTheRestLoads) {
  const BadCase& c = GetParam();
  SceneObject* root = Prefabs::FromText(c.text, "bad.prefab.json");
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 1) << c.name;
  EXPECT_EQ(world.logs().Count(c.where), 1) << c.name;
  // Without a survivor the result is left open: the row then asks for the log line alone, whether
  // or not a root came back.
  if (*c.survivor) {
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->Find(c.survivor), nullptr) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BadPrefab, ::testing::ValuesIn(kBad), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

TEST_F(PrefabScene, MissingFilesAndLoopsAreReportedOnce) {
  EXPECT_EQ(Prefabs::LoadFile("prefabs/nope.prefab.json"), nullptr);
  EXPECT_EQ(world.logs().Count("nope.prefab.json: /: cannot read file"), 1);
  world.logs().Clear();

  // A prefab that contains itself, directly or through another, loads once without the loop.
  Prefabs::Define("loop/A", Json::parse(R"({"name": "A", "children": [{"prefab": "loop/B"}]})"));
  // A was defined before the B it names. No warning may come of that, since the count below covers
  // both definitions, so names are looked up when a prefab is fetched.
  Prefabs::Define("loop/B", Json::parse(R"({"name": "B", "children": [{"prefab": "loop/A"}]})"));
  // Fetching A builds B, and B asks for A while A is still being built. That inner A is left out
  // with one line, and B stays as A's child.
  SceneObject* a = Prefabs::Get("loop/A");
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a->Find("B"), nullptr);
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 1);
  EXPECT_EQ(world.logs().Count("used inside itself"), 1);

  // A prefab may name its own template (a spawner of copies of itself).
  Prefabs::Define(
      "self",
      Json::parse(R"({"name": "S", "components": [{"type": "Everything", "target": {"prefab": "self"}}]})"));
  // Here the prefab is named as the value of a reference and not as a child, so nothing is nested
  // and it is no loop: the target is the very template being built.
  SceneObject* s = Prefabs::Get("self");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Get<Everything>()->target.get(), s);
}

// The limit on depth keeps a document from driving the loader down without end; what lies above
// the limit still loads.
TEST_F(PrefabScene, DeepNestingStopsWithOneLine) {
  Json j = Json::object();
  // Walks down as the levels are added. The pointer stays valid because later steps write only
  // below the value it points to.
  Json* at = &j;
  for (int i = 0; i < 200; ++i) {
    (*at)["children"] = Json::array({Json::object()});
    at = &(*at)["children"][0];
  }
  SceneObject* root = Prefabs::FromJson(j, "deep.prefab.json");
  ASSERT_NE(root, nullptr);
  // A single line for the whole branch, not one for each level beyond the limit.
  EXPECT_EQ(world.logs().Count("nested too deeply"), 1);
}

TEST_F(PrefabScene, BadSceneEntriesAreSkipped) {
  SceneBuild build("inline.scene.json");
  // The text is handed in directly, so the name given to the constructor shows up just as the file
  // name in the log lines.
  build.OpenText(R"({"name": "X", "objects": [{"name": "A"}, 7, {"name": "B", "tag": "Nope"}], "extra": 1})");
  // The 7 is dropped, but B stays although its tag is unknown: a bad property does not cost the
  // object. B is still reported as /objects/2, its position in the file, and not by its place
  // among the objects made.
  EXPECT_EQ(build.Instantiate(), 2);
  EXPECT_NE(FindByName("A"), nullptr);
  EXPECT_NE(FindByName("B"), nullptr);
  EXPECT_EQ(world.logs().Count("inline.scene.json: /objects/1: expected an object"), 1);
  EXPECT_EQ(world.logs().Count("inline.scene.json: /objects/2/tag: unknown tag"), 1);
  EXPECT_EQ(world.logs().Count("inline.scene.json: /extra: unknown key"), 1);

  world.logs().Clear();
  SceneBuild missing("scenes/Missing.scene.json");
  EXPECT_FALSE(missing.Open());
  EXPECT_EQ(world.logs().Count("scenes/Missing.scene.json: /: cannot read file"), 1);
}

}  // namespace
