/*
 * Pins down when objects and components are created, enabled, updated, disabled and destroyed, and
 * how cloning, scene changes, lookups and transforms treat them. Recorder components write their
 * callbacks to one shared journal, which a test compares with the expected sequence, so a missing,
 * extra or misplaced callback fails. Destruction has two stages: Destroy marks the target, which
 * lookups then skip, and the end of the frame removes it. Refs are used to see the moment at which
 * an object is really gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

// Shared by the tests in this file and not emptied automatically, so a test that compares it must
// clear it before adding its Recorders.
std::vector<std::string> journal;

// Writes every callback it receives to the journal as "<name>.<callback>".
class Recorder : public Component {
 public:
  explicit Recorder(std::string l = "r") : label(std::move(l)) {}
  std::string label;
  void OnCreate() override { journal.push_back(label + ".create"); }
  void OnEnable() override { journal.push_back(label + ".enable"); }
  void OnFirstFrame() override { journal.push_back(label + ".first"); }
  void OnFrame() override { journal.push_back(label + ".frame"); }
  void OnLateFrame() override { journal.push_back(label + ".late"); }
  void OnDisable() override { journal.push_back(label + ".disable"); }
  void OnDestroy() override { journal.push_back(label + ".destroy"); }
};

// Creates a Recorder child on its first OnFrame.
class Spawner : public Component {
 public:
  bool done = false;
  void OnFrame() override {
    // The flag limits this to one child, although the case that uses it runs two frames.
    if (done) return;
    done = true;
    auto& child = Create("spawned");
    child.Add<Recorder>("s");
  }
};

// Writes nothing to the journal itself, so the entries of the case that uses it come from the
// inner object alone.
class CreatesInOnCreate : public Component {
 public:
  void OnCreate() override {
    auto& o = Create("inner");
    o.Add<Recorder>("i");
  }
};

// One row of the callback table: setup builds the objects, then the given number of frames runs,
// and expected is the whole journal. Setup may push its own markers to show what happened before
// or after a call.
struct LifecycleCase {
  const char* name;
  std::function<void(engine::testing::World&)> setup;
  int frames;
  std::vector<std::string> expected;
};

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, CallbackOrder) {
  engine::testing::World w;
  journal.clear();
  GetParam().setup(w);
  w.Step(GetParam().frames);
  // Compared while the World is still alive, so callbacks from its teardown cannot end up in the
  // result.
  EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Lifecycle,
    ::testing::Values(LifecycleCase{"CreatedActive",
                                    [](engine::testing::World& w) { w.Create().Add<Recorder>(); },
                                    2,
                                    {"r.create", "r.enable", "r.first", "r.frame", "r.late", "r.frame",
                                     "r.late"}},
                      LifecycleCase{"CreatedInactiveThenActivated",
                                    [](engine::testing::World& w) {
                                      auto& o = w.Create();
                                      o.SetActive(false);
                                      o.Add<Recorder>();
                                      // This marker precedes r.create in the expected list, which
                                      // shows that adding to an inactive object runs no callback;
                                      // OnCreate waits for the activation.
                                      journal.push_back("added");
                                      o.SetActive(true);
                                    },
                                    1,
                                    {"added", "r.create", "r.enable", "r.first", "r.frame", "r.late"}},
                      LifecycleCase{"CreatedDisabledComponent",
                                    [](engine::testing::World& w) {
                                      auto& o = w.Create();
                                      o.SetActive(false);
                                      // Disabled before the object is switched on: OnCreate still
                                      // runs at activation, but OnEnable and the frame callbacks
                                      // do not.
                                      o.Add<Recorder>().SetEnabled(false);
                                      o.SetActive(true);
                                    },
                                    1,
                                    {"r.create"}},
                      LifecycleCase{"CreatedInsideOnCreate",
                                    [](engine::testing::World& w) { w.Create().Add<CreatesInOnCreate>(); },
                                    1,
                                    {"i.create", "i.enable", "i.first", "i.frame", "i.late"}},
                      LifecycleCase{"CreatedDuringOnFrame",
                                    [](engine::testing::World& w) { w.Create().Add<Spawner>(); },
                                    2,
                                    // made during frame 1: OnCreate/OnEnable at once, its first frame update
                                    // waits for frame 2
                                    {"s.create", "s.enable", "s.first", "s.frame", "s.late"}},
                      LifecycleCase{"DeactivatedAndDestroyed",
                                    [](engine::testing::World& w) {
                                      auto& o = w.Create();
                                      o.Add<Recorder>();
                                      // Switching off and on before the first frame repeats
                                      // disable and enable but not create, and OnFirstFrame still
                                      // comes once, in the frame that follows.
                                      o.SetActive(false);
                                      o.SetActive(true);
                                      Destroy(o);
                                      // Shows that Destroy runs no callback itself. The object
                                      // still gets a complete frame, and disable and destroy come
                                      // at its end.
                                      journal.push_back("marked");
                                    },
                                    1,
                                    {"r.create", "r.enable", "r.disable", "r.enable", "marked", "r.first",
                                     "r.frame", "r.late", "r.disable", "r.destroy"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An object is active in the hierarchy when its own flag and those of its parents are set.
// Switching the parent therefore toggles child but leaves its own flag true, while off stays
// inactive because its own flag is false. The Recorder on off was added while inactive and so
// leaves nothing in the journal.
TEST(Lifecycle, ChildrenFollowParentActivation) {
  engine::testing::World w;
  journal.clear();
  auto& parent = w.Create("p");
  auto& child = w.Create("c", &parent);
  child.Add<Recorder>("c");
  auto& off = w.Create("off", &parent);
  off.SetActive(false);
  off.Add<Recorder>("off");
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  parent.SetActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_FALSE(off.activeInHierarchy());
  EXPECT_EQ(journal, (std::vector<std::string>{"c.create", "c.enable", "c.disable", "c.enable"}));
}

TEST(Lifecycle, DestroyOnlyTakesEffectAtEndOfFrame) {
  engine::testing::World w;
  auto& o = w.Create("victim");
  Ref<SceneObject> ref(o);
  Destroy(o);
  EXPECT_TRUE(ref);  // still there until the frame ends
  // The object counts as destroyed from the call on, although the Ref still reaches it until the
  // step below.
  EXPECT_TRUE(o.IsDestroyed());
  EXPECT_EQ(FindByName("victim"), nullptr);  // but no longer found
  w.Step();
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, DelayedDestroyCountsGameTime) {
  engine::testing::World w;
  auto& o = w.Create();
  Ref<SceneObject> ref(o);
  Destroy(o, 0.5f);
  w.StepSeconds(0.4f);
  EXPECT_TRUE(ref);
  // At time scale 0 the frames run on but game time stands still, so this second adds nothing to
  // the delay. The total is 0.4 s here and 0.6 s after the last step, which is past the 0.5 s
  // asked for.
  Time::SetTimeScale(0.0f);
  w.StepSeconds(1.0f);
  EXPECT_TRUE(ref);
  Time::SetTimeScale(1.0f);
  w.StepSeconds(0.2f);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, DestroyComponentKeepsObject) {
  engine::testing::World w;
  journal.clear();
  auto& o = w.Create();
  auto& r = o.Add<Recorder>();
  Ref<Recorder> ref(r);
  // Works in the same two stages as for an object: Get skips the component at once, while the Ref
  // turns false and OnDestroy runs with the step. The owner is not touched.
  Destroy(r);
  EXPECT_EQ(o.Get<Recorder>(), nullptr);
  w.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(journal.back(), "r.destroy");
  EXPECT_TRUE(Object::IsAlive(o.handle()));
}

class Counter : public Component {
 public:
  int value = 3;
  std::string text = "a";
  Ref<SceneObject> target;
  Ref<Counter> peer;
  std::vector<Ref<SceneObject>> list;
  int runtimeOnly = 0;
  // Clone copies the fields named here. A new member that is left out, as runtimeOnly is, starts
  // in the copy with its initializer value.
  static void DeclareFields(Fields<Counter>& f) {
    f("value", &Counter::value);
    f("text", &Counter::text);
    f("target", &Counter::target);
    f("peer", &Counter::peer);
    f("list", &Counter::list);
  }
};

TEST(Clone, CopiesFieldsAndRemapsInnerReferences) {
  engine::testing::World w;
  auto& outside = w.Create("outside");
  auto& root = Runtime::Get().CreateTemplate("tmpl");
  auto& child = Runtime::Get().CreateTemplate("child", &root);
  auto& rc = root.Add<Counter>();
  auto& cc = child.Add<Counter>();
  rc.value = 7;
  rc.text = "hello";
  rc.target = &child;
  rc.peer = &cc;
  // One entry inside the template and one outside it, to tell remapped references from those that
  // are kept.
  rc.list = {&child, &outside};
  rc.runtimeOnly = 99;
  EXPECT_FALSE(root.activeInHierarchy());

  auto& copy = Clone(root, vec3(1, 2, 0), quat(1, 0, 0, 0));
  auto* c = copy.Get<Counter>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(copy.activeInHierarchy());
  EXPECT_EQ(c->value, 7);
  EXPECT_EQ(c->text, "hello");
  EXPECT_EQ(c->runtimeOnly, 0);  // only editor fields are copied
  SceneObject* copiedChild = copy.Find("child");
  ASSERT_NE(copiedChild, nullptr);
  // References into the template must lead to the matching objects of the copy; otherwise the copy
  // would act on the template's child.
  EXPECT_EQ(c->target.get(), copiedChild);
  EXPECT_EQ(c->peer.get(), copiedChild->Get<Counter>());
  ASSERT_EQ(c->list.size(), 2u);
  EXPECT_EQ(c->list[0].get(), copiedChild);
  EXPECT_EQ(c->list[1].get(), &outside);  // outside the copied hierarchy: unchanged
  EXPECT_EQ(copy.transform().position(), vec3(1, 2, 0));
}

TEST(Clone, InactiveCopyRunsNoCallbacksUntilActivated) {
  engine::testing::World w;
  journal.clear();
  auto& tmpl = Runtime::Get().CreateTemplate("t");
  tmpl.Add<Recorder>();
  EXPECT_TRUE(journal.empty());  // templates never run
  // The final false leaves the copy inactive, so a caller can still set fields before OnCreate and
  // OnEnable run.
  auto& copy = Runtime::Get().Clone(tmpl, vec3(0), quat(1, 0, 0, 0), nullptr, false);
  EXPECT_TRUE(journal.empty());
  copy.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.create", "r.enable"}));
}

// The source here is a live object whose child is switched off. The copy must not switch that
// child on, and the component on it still has its fields copied.
TEST(Clone, LiveObjectCopyKeepsChildActiveFlags) {
  engine::testing::World w;
  auto& root = w.Create("root");
  auto& a = w.Create("a", &root);
  a.SetActive(false);
  a.Add<Counter>().value = 5;
  auto& copy = Clone(root, vec3(0), quat(1, 0, 0, 0));
  SceneObject* ca = copy.Find("a");
  ASSERT_NE(ca, nullptr);
  EXPECT_FALSE(ca->activeSelf());
  EXPECT_EQ(ca->Get<Counter>()->value, 5);
}

TEST(Scenes, KeptObjectsSurviveReplacement) {
  engine::testing::World w;
  journal.clear();
  auto& keep = w.Create("keep");
  auto& kid = w.Create("kid", &keep);
  auto& gone = w.Create("gone");
  gone.Add<Recorder>("g");
  KeepAcrossScenes(kid);  // keeps its whole root
  // Refs are needed here because gone is destroyed by the replacement, after which a plain
  // reference to it must not be used.
  Ref<SceneObject> keepRef(keep), goneRef(gone);
  // Takes effect inside the call, with no step needed. Since no frame ran, the journal has neither
  // a first-frame nor a frame entry for the destroyed object.
  Runtime::Get().ReplaceScene("next", 2);
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(goneRef);
  EXPECT_EQ(FindByName("keep"), &keep);
  EXPECT_EQ(Runtime::Get().activeScene().buildIndex, 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"g.create", "g.enable", "g.disable", "g.destroy"}));
}

TEST(Lookups, ByTypeInterfaceNameAndTag) {
  engine::testing::World w;
  // A plain interface that does not derive from Component: lookups and Refs have to work through
  // such a type as well.
  struct IThing {
    virtual ~IThing() = default;
    virtual int Id() = 0;
  };
  struct Thing : Component, IThing {
    int Id() override { return 1; }
  };
  auto& a = w.Create("a");
  a.SetTag("Player");
  a.Add<Thing>();
  auto& b = w.Create("b");
  b.Add<Thing>();
  b.SetActive(false);
  // Inactive objects are left out unless true is passed: one match on a, and two once b is
  // included.
  EXPECT_EQ(FindAll<IThing>().size(), 1u);
  EXPECT_EQ(FindAll<IThing>(true).size(), 2u);
  EXPECT_EQ(FindFirst<Thing>(), a.Get<Thing>());
  EXPECT_EQ(FindByTag("Player"), &a);
  EXPECT_EQ(FindByName("b"), nullptr);
  EXPECT_EQ(Runtime::Get().FindByName("b", true), &b);
  Ref<IThing> r(a.Get<IThing>());
  EXPECT_EQ(r->Id(), 1);
}

TEST(Transforms, ParentsComposeAndFacingMirrors) {
  engine::testing::World w;
  auto& p = w.Create("p");
  auto& c = w.Create("c", &p);
  p.transform().SetPosition(vec3(10, 0, 0));
  c.transform().SetLocalPosition(vec3(2, 1, 0));
  EXPECT_NEAR(c.transform().position().x, 12.0f, 1e-5f);
  // Half a turn about y flips the child's local x from 2 to -2, so its world x goes from 10 + 2 =
  // 12 to 10 - 2 = 8, while its height stays 1.
  p.transform().SetEulerAngles(vec3(0, 180, 0));  // facing left
  EXPECT_NEAR(c.transform().position().x, 8.0f, 1e-4f);
  EXPECT_NEAR(c.transform().position().y, 1.0f, 1e-4f);
  EXPECT_NEAR(p.transform().eulerAngles().y, 180.0f, 1e-3f);
  c.transform().SetParent(nullptr);  // keeps its world place
  EXPECT_NEAR(c.transform().position().x, 8.0f, 1e-4f);
  EXPECT_EQ(c.parent(), nullptr);
}

}  // namespace
