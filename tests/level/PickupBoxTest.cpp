// Breakable boxes and drop tables: one break, what drops and how it flies, and loose pieces.
#include "PickupScene.h"
#include "engine/render/Sprite.h"
#include "level/BrokenTreasure.h"
#include "level/EnemySpawnItem.h"
#include "level/SpawnItem.h"

namespace pickuptest {
namespace {

using game::BrokenTreasure;
using game::EnemySpawnItem;

// Breaks boxes and runs drop tables by direct calls, then checks what appears in the scene. Each
// test builds its own object and hangs a table, a breakable component or a thrown body on it.
// SetUp prepares the coin, dart and extra templates that the tables spawn from. Spawned items are
// read before Plays, because Plays steps the world by a frame.
class Boxes : public PickupScene {
 protected:
  void SetUp() override {
    PickupScene::SetUp();
    Random::Seed(7);
    coinT = &Item(ItemType::Type::coin, {0.0f, 0.0f}, true);
    dartT = &Item(ItemType::Type::dart, {0.0f, 0.0f}, true);
    extraT = &world.runtime().CreateTemplate("Extra");
  }
  EnemySpawnItem& Table(SceneObject& owner) {
    auto& t = owner.Add<EnemySpawnItem>();
    t.sound = Clip(AudioClip::Silence("drop", 0.05f));
    return t;
  }
  SceneObject& Owner(vec2 at) {
    SceneObject& o = world.Create("Box");
    o.SetLayer(L("Ground"));
    o.transform().SetPosition(vec3(at, 0.0f));
    o.Add<BoxCollider>().SetSize({1.0f, 1.0f});
    return o;
  }
  // Tells drops from the templates by the gravity flag, which ItemType::Init(true, ...) raises and
  // SetUp leaves alone on coinT and dartT.
  std::vector<ItemType*> Dropped() {
    std::vector<ItemType*> out;
    for (ItemType* i : FindAll<ItemType>())
      if (i->gravity) out.push_back(i);
    return out;
  }
  int Extras() {
    int n = 0;
    Runtime::Get().ForEachObject([&](SceneObject& o) { n += o.name() == "Extra"; });
    return n;
  }
  ItemType* coinT = nullptr;
  ItemType* dartT = nullptr;
  SceneObject* extraT = nullptr;
};

struct DropCase {
  const char* name;
  bool useSpawn, useForce;
  float chance;
  int rolls;
  bool randomList, forceList, extra;
  size_t items;
  int extras, sounds;
};

class DropTable : public Boxes, public ::testing::WithParamInterface<DropCase> {};

// The first row traces as 3 rolls at chance 1.0 giving 3 items, plus 1 forced dart: 4 items, 1
// extra and 1 sound.
TEST_P(DropTable, DropsWhatTheTableSays) {
  const DropCase& c = GetParam();
  SceneObject& owner = Owner({0.0f, 2.0f});
  EnemySpawnItem& t = Table(owner);
  t.useSpawn = c.useSpawn;
  t.useForceSpawnItem = c.useForce;
  t.chanceSpawn = c.chance;
  t.spawnNumber = c.rolls;
  if (c.randomList) t.randomChanceItem = {coinT, dartT};
  if (c.forceList) t.forceSpawnRandomItem = {dartT};
  if (c.extra) t.forceSpawnObj = extraT;
  t.SpawnItem();
  std::vector<ItemType*> items = Dropped();
  EXPECT_EQ(items.size(), c.items);
  for (ItemType* i : items) {
    EXPECT_NEAR(i->transform().position().y, 3.0f, 1e-5f) << "one unit above the owner";
    EXPECT_EQ(i->forceSpawn, vec2(0.0f, 3.0f));
  }
  EXPECT_EQ(Extras(), c.extras);
  EXPECT_EQ(Plays("drop"), c.sounds);
}

// The row nothingToDo fills both lists yet expects silence, since both switches are off, while
// emptyListsStillSound expects the sound although nothing has dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropTable,
    ::testing::Values(DropCase{"threeRollsAlwaysPlusForced", true, true, 1.0f, 3, true, true, true, 4, 1, 1},
                      DropCase{"neverRolledOnlyForced", true, true, 0.0f, 3, true, true, false, 1, 0, 1},
                      DropCase{"nothingToDo", false, false, 1.0f, 3, true, true, true, 0, 0, 0},
                      DropCase{"emptyListsStillSound", true, true, 1.0f, 3, false, false, false, 0, 0, 1},
                      DropCase{"rollsOnly", true, false, 1.0f, 2, true, true, true, 2, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Boxes, HalfChanceDropsUpToThreeRolledItemsPlusTheGuaranteedOne) {
  int seen[5] = {0, 0, 0, 0, 0};
  for (int run = 0; run < 40; ++run) {
    SceneObject& owner = Owner({0.0f, 2.0f});
    EnemySpawnItem& t = Table(owner);
    t.spawnNumber = 3;
    t.randomChanceItem = {coinT, dartT};
    t.forceSpawnRandomItem = {coinT};
    t.SpawnItem();
    size_t n = Dropped().size();
    // These bounds also guard the array: 1 forced coin plus 0 to 3 rolled items gives 1 to 4, and
    // seen has slots 0 to 4.
    ASSERT_GE(n, 1u);
    ASSERT_LE(n, 4u);
    ++seen[n];
    for (ItemType* i : Dropped()) Destroy(i->object());
    Destroy(owner);
    world.Step();
  }
  // With a chance of one half, 0 or 1 of 3 rolls succeed in (1 + 3) / 8 of the runs, so about 20
  // of the 40 land in each pair.
  EXPECT_GT(seen[1] + seen[2], 0);
  EXPECT_GT(seen[3] + seen[4], 0);
}

TEST_F(Boxes, DestroyableBoxBreaksOnceDropsAndBursts) {
  SceneObject& box = Owner({0.0f, 2.0f});
  EnemySpawnItem& t = Table(box);
  t.useSpawn = false;
  t.forceSpawnRandomItem = {coinT};
  auto& b = box.Add<BrokenTreasure>();
  b.sound = Clip(AudioClip::Silence("crack", 0.05f));
  b.destroyFX = &EffectTemplate("Burst");
  Ref<SceneObject> obj(&box);
  b.TakeDamage(1, vec2(0.0f), nullptr, vec3(0.0f));
  b.TakeDamage(100, vec2(0.0f), nullptr, vec3(0.0f));
  b.DestroyAndGivePlayerProp();
  // Read before Plays steps the world, since the box, and b with it, is gone after that frame.
  EXPECT_TRUE(b.isWorked);
  EXPECT_EQ(Dropped().size(), 1u);
  EXPECT_EQ(EffectProbe::enables, 1);
  EXPECT_EQ(Plays("crack"), 1);
  EXPECT_FALSE(obj);
}

TEST_F(Boxes, ChangeSpriteBoxShowsItsBrokenPictureStaysAndIsNoLongerSolid) {
  SceneObject& box = Owner({0.0f, 2.0f});
  auto& sr = box.Add<SpriteRenderer>();
  auto& b = box.Add<BrokenTreasure>();
  b.blockTyle = BrokenTreasure::BlockTyle::ChangeSprite;
  b.changeSprite = std::make_shared<Sprite>();
  Ref<SceneObject> obj(&box);
  b.TakeDamage(1, vec2(0.0f), nullptr, vec3(0.0f));
  world.Step();
  ASSERT_TRUE(obj);
  EXPECT_EQ(sr.sprite, b.changeSprite);
  EXPECT_FALSE(box.Get<BoxCollider>()->enabled());
  // The box is still there, so its switched-off collider is what leaves the query at its centre
  // empty.
  EXPECT_EQ(Physics::OverlapPoint({0.0f, 2.0f}), nullptr);
}

TEST_F(Boxes, HeroBumpingTheBoxFromBelowBreaksItAndStopsRising) {
  Player& p = Playing();
  SceneObject& box = Owner({0.0f, 4.0f});
  auto& b = box.Add<BrokenTreasure>();
  p.velocity.y = 8.0f;
  b.BoxHit();
  EXPECT_TRUE(b.isWorked);
  // No step runs after BoxHit, so the zero comes from the call itself and not from gravity slowing
  // the hero.
  EXPECT_FLOAT_EQ(p.velocity.y, 0.0f);
}

TEST_F(Boxes, LoosePieceIsThrownWithinItsRangeAndRemovedAfterItsTime) {
  SceneObject& o = world.Create("Piece");
  auto& rig = o.Add<RigidBody>();
  // Without gravity the velocity after one step is still the thrown one, so it can be held against
  // minForce and maxForce.
  rig.SetGravityScale(0.0f);
  auto& s = o.Add<game::SpawnItem>();
  s.minForce = {-2.0f, 3.0f};
  s.maxForce = {2.0f, 5.0f};
  s.timeToLive = 1.0f;
  Ref<SceneObject> obj(&o);
  world.Step();
  EXPECT_EQ(s.rig.get(), &rig);
  EXPECT_GE(rig.velocity().x, -2.0f);
  EXPECT_LE(rig.velocity().x, 2.0f);
  EXPECT_GE(rig.velocity().y, 3.0f);
  EXPECT_LE(rig.velocity().y, 5.0f);
  // One step plus 0.9 s is about 0.92 s, short of timeToLive; the next 0.2 s pass 1.0 s.
  world.StepSeconds(0.9f);
  EXPECT_TRUE(obj);
  world.StepSeconds(0.2f);
  EXPECT_FALSE(obj);
}

}  // namespace
}  // namespace pickuptest
