#include "core/SpawnSystemHelper.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Runtime.h"
#include "engine/testing/World.h"

using engine::SceneObject;
using game::SpawnSystemHelper;

namespace {

// Counts how often its copies are switched on.
class Effect : public engine::Component {
 public:
  int power = 1;
  int enables = 0;
  void OnEnable() override { ++enables; }
  static void DeclareFields(engine::Fields<Effect>& f) { f("power", &Effect::power); }
};

class Pool : public ::testing::Test {
 protected:
  SceneObject& Template(const char* name, int power = 1) {
    auto& t = world.runtime().CreateTemplate(name);
    t.Add<Effect>().power = power;
    t.transform().SetPosition({5, 5, 0});
    return t;
  }
  SpawnSystemHelper& MakePool(std::vector<std::pair<SceneObject*, int>> items, const char* name = "Pool") {
    auto& p = world.Create(name).Add<SpawnSystemHelper>();
    for (auto& [t, n] : items) p.spawns.push_back({t, n});
    return p;
  }
  engine::testing::World world;
};

TEST_F(Pool, PreloadsInactiveCopiesParkedAbove) {
  SceneObject& blood = Template("Blood", 7);
  SceneObject& spark = Template("Spark");
  SpawnSystemHelper& pool = MakePool({{&blood, 3}, {&spark, 2}});
  EXPECT_EQ(pool.CopyCount(blood), 0);  // nothing before its first frame
  world.Step();
  EXPECT_EQ(pool.CopyCount(blood), 3);
  EXPECT_EQ(pool.CopyCount(spark), 2);
  int inactive = 0;
  for (SceneObject* r : world.runtime().activeScene().roots()) {
    if (r->name() != "Blood") continue;
    EXPECT_FALSE(r->activeSelf());
    EXPECT_EQ(r->transform().position(), engine::vec3(0, 100, 0));
    EXPECT_EQ(r->Get<Effect>()->power, 7);
    EXPECT_EQ(r->Get<Effect>()->enables, 0);
    ++inactive;
  }
  EXPECT_EQ(inactive, 3);
}

TEST_F(Pool, HandsCopiesOutInTurnAndCycles) {
  SceneObject& dart = Template("Dart");
  SpawnSystemHelper& pool = MakePool({{&dart, 3}});
  world.Step();
  SceneObject* a = pool.GetNextObject(&dart, false);
  SceneObject* b = pool.GetNextObject(&dart, true);
  SceneObject* c = pool.GetNextObject(&dart);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(std::set<SceneObject*>({a, b, c}).size(), 3u);
  EXPECT_FALSE(a->activeSelf());  // not asked to activate
  EXPECT_TRUE(b->activeInHierarchy());
  EXPECT_EQ(b->Get<Effect>()->enables, 1);
  // The fourth request comes round to the first copy again, even though the others are in use.
  EXPECT_EQ(pool.GetNextObject(&dart), a);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(pool.GetNextObject(&dart), b);
  // Still in use: taken back and started over, as a fresh copy would be.
  EXPECT_EQ(b->Get<Effect>()->enables, 2);
  EXPECT_TRUE(b->activeInHierarchy());
  // Handed out to be set up first, a copy in use comes back switched off.
  SceneObject* again = pool.GetNextObject(&dart, false);
  EXPECT_EQ(again, c);
  EXPECT_FALSE(c->activeSelf());
  c->SetActive(true);
  EXPECT_EQ(c->Get<Effect>()->enables, 2);
}

TEST_F(Pool, TemplateNotPreloadedYieldsNothingAndNamesIt) {
  SceneObject& dart = Template("Dart");
  SceneObject& bomb = Template("Bomb");
  SpawnSystemHelper& pool = MakePool({{&dart, 1}});
  world.Step();
  world.logs().Clear();
  EXPECT_EQ(pool.GetNextObject(&bomb), nullptr);
  EXPECT_EQ(world.logs().CountAtLeast(engine::log::Level::Error), 1);
  EXPECT_TRUE(world.logs().Contains("Bomb"));
  EXPECT_EQ(pool.GetNextObject(nullptr), nullptr);
  // A copy handed out is not a template of its own.
  SceneObject* copy = pool.GetNextObject(&dart);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(pool.GetNextObject(copy), nullptr);
}

TEST_F(Pool, AskedBeforeItsFirstFramePreloadsAtOnce) {
  SceneObject& dart = Template("Dart");
  SpawnSystemHelper& pool = MakePool({{&dart, 2}});
  SceneObject* first = pool.GetNextObject(&dart);
  ASSERT_NE(first, nullptr);
  world.Step();  // the first frame does not make a second set
  EXPECT_EQ(pool.CopyCount(dart), 2);
}

TEST_F(Pool, SecondPoolWarnsAndReplacesTheFirst) {
  SceneObject& dart = Template("Dart");
  SpawnSystemHelper& first = MakePool({{&dart, 1}}, "PoolA");
  EXPECT_EQ(SpawnSystemHelper::Instance.get(), &first);
  world.logs().Clear();
  SpawnSystemHelper& second = MakePool({{&dart, 2}}, "PoolB");
  EXPECT_EQ(SpawnSystemHelper::Instance.get(), &second);
  EXPECT_EQ(world.logs().CountAtLeast(engine::log::Level::Warn), 1);
  EXPECT_TRUE(world.logs().Contains("PoolA"));
  // After a scene change the new scene's pool is no second one.
  world.runtime().ReplaceScene("Playing", 2);
  world.Step();
  EXPECT_FALSE(SpawnSystemHelper::Instance);
  world.logs().Clear();
  MakePool({{&dart, 1}});
  EXPECT_EQ(world.logs().CountAtLeast(engine::log::Level::Warn), 0);
}

TEST_F(Pool, DestroyedCopyIsMadeAgain) {
  SceneObject& dart = Template("Dart");
  SpawnSystemHelper& pool = MakePool({{&dart, 2}});
  world.Step();
  SceneObject* a = pool.GetNextObject(&dart);
  engine::Destroy(*a);
  world.Step();
  pool.GetNextObject(&dart);
  SceneObject* again = pool.GetNextObject(&dart);  // a's turn
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(again->transform().position(), engine::vec3(0, 100, 0));
  EXPECT_EQ(pool.CopyCount(dart), 2);
}

TEST_F(Pool, BadEntriesAreSkipped) {
  SceneObject& dart = Template("Dart");
  SpawnSystemHelper& pool = MakePool({{nullptr, 3}, {&dart, -2}});
  world.logs().Clear();
  world.Step();
  EXPECT_EQ(world.logs().Count("entry 0"), 1);
  EXPECT_EQ(world.logs().Count("entry 1"), 1);
  EXPECT_EQ(pool.CopyCount(dart), 0);
  EXPECT_EQ(pool.GetNextObject(&dart), nullptr);
}

}  // namespace
