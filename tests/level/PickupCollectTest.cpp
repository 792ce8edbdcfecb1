// Small items collected by the hero's own contact handler: what each kind gives, once, with its
// sound and its effect from the pool; and the flying and timed phases of a dropped item.
#include "PickupScene.h"
#include "player/RangeAttack.h"

namespace pickuptest {
namespace {

struct CollectCase {
  const char* name;
  ItemType::Type type;
  int amount;
  float multiplier;
  // store and hero before, and what they must read after
  float coinsBefore, coinsAfter;
  int dartsBefore, dartsAfter;
  int healthBefore, healthAfter;
  int spreadAfter;  // darts per normal throw
};

class Collect : public PickupScene, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(Collect, HeroTouchingTheItemGetsItsGiftOnce) {
  const CollectCase& c = GetParam();
  remote->jsnData.CoinCollect_Multiplier = c.multiplier;
  game::GlobalValue::SetSavedCoins(c.coinsBefore);
  game::GlobalValue::SetBullets(c.dartsBefore);
  SceneObject& fx = EffectTemplate();
  Pool({{&fx, 2}});
  Player& p = Playing({0.0f, 0.0f});
  auto& darts = p.object().Add<game::RangeAttack>();
  p.SetHealth(c.healthBefore);

  ItemType& item = Item(c.type, {0.0f, 0.5f});
  item.amount = c.amount;
  item.effect = &fx;
  Ref<SceneObject> obj(&item.object());
  world.StepSeconds(1.0f);  // the hero stands in it for many contact steps

  EXPECT_FALSE(obj) << "a collected item is removed";
  EXPECT_FLOAT_EQ(game::GlobalValue::SavedCoins(), c.coinsAfter);
  EXPECT_EQ(game::GlobalValue::Bullets(), c.dartsAfter);
  EXPECT_EQ(p.Health(), c.healthAfter);
  EXPECT_EQ(darts.normalSpeadBullet, c.spreadAfter);
  EXPECT_EQ(sounds->Count("pick"), 1);
  EXPECT_EQ(EffectProbe::enables, 1);
  EXPECT_NEAR(EffectProbe::lastAt.y, 0.5f, 1e-4f);
}

// Darts read clamped to the capacity (6 with no upgrade); the store rounds halves to even.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Collect,
    ::testing::Values(
        CollectCase{"coin", ItemType::Type::coin, 1, 1.0f, 10, 11, 3, 3, 100, 100, 1},
        CollectCase{"coinTimesTwoAndAHalf", ItemType::Type::coin, 1, 2.5f, 10, 12, 3, 3, 100, 100, 1},
        CollectCase{"coinRoundsUp", ItemType::Type::coin, 1, 1.5f, 10, 12, 3, 3, 100, 100, 1},
        CollectCase{"darts", ItemType::Type::dart, 2, 1.0f, 10, 10, 3, 5, 100, 100, 1},
        CollectCase{"dartsClamped", ItemType::Type::dart, 10, 1.0f, 10, 10, 3, 6, 100, 100, 1},
        CollectCase{"heart", ItemType::Type::hearth, 1, 1.0f, 10, 10, 3, 3, 40, 65, 1},
        CollectCase{"heartCapped", ItemType::Type::hearth, 1, 1.0f, 10, 10, 3, 3, 90, 100, 1},
        CollectCase{"tripleDarts", ItemType::Type::tripleDart, 1, 1.0f, 10, 10, 3, 3, 100, 100, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupScene, SecondCollectInTheSameFrameGivesNothing) {
  game::GlobalValue::SetSavedCoins(10);
  ItemType& coin = Item(ItemType::Type::coin, {5.0f, 5.0f});
  world.Step();
  coin.Collect();
  coin.Collect();
  EXPECT_FLOAT_EQ(game::GlobalValue::SavedCoins(), 11.0f);
  EXPECT_EQ(Plays("pick"), 1);
}

TEST_F(PickupScene, PlacedItemIsATriggerAndWaitsForTheHero) {
  ItemType& coin = Item(ItemType::Type::coin, {5.0f, 5.0f});
  Ref<SceneObject> obj(&coin.object());
  EXPECT_FALSE(coin.allowCollect);  // not before its first frame
  world.StepSeconds(10.0f);
  ASSERT_TRUE(obj);
  EXPECT_TRUE(coin.allowCollect);
  EXPECT_TRUE(coin.Get<Collider>()->isTrigger());
}

TEST_F(PickupScene, ItemWithoutAHeroOrFlowStillCollectsWhatItCan) {
  // Darts and hearts need the flow and the hero; without them the item still goes away quietly.
  for (auto type : {ItemType::Type::dart, ItemType::Type::hearth, ItemType::Type::tripleDart}) {
    ItemType& it = Item(type, {5.0f, 5.0f});
    Ref<SceneObject> obj(&it.object());
    world.Step();
    it.Collect();
    world.Step();
    EXPECT_FALSE(obj);
  }
  EXPECT_EQ(game::GlobalValue::Bullets(), 3);
}

TEST_F(PickupScene, DroppedItemPopsUpCannotBeTakenWhileRisingAndExpires) {
  Floor();
  game::GlobalValue::SetSavedCoins(10);
  ItemType& coin = Item(ItemType::Type::coin, {0.0f, 1.0f});
  coin.Init(true, {0.0f, 3.0f});
  Ref<SceneObject> obj(&coin.object());
  world.Step();
  auto* rig = coin.Get<RigidBody>();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->bodyType(), RigidBodyType::Dynamic);
  EXPECT_NEAR(rig->velocity().x, 0.0f, 1e-4f);  // default push: straight up
  EXPECT_GT(rig->velocity().y, 2.5f);

  // Still rising: touching it does nothing.
  world.Step(Frames(0.15f));
  ASSERT_GT(rig->velocity().y, 0.0f);
  coin.Collect();
  EXPECT_FALSE(coin.allowCollect);
  EXPECT_FALSE(coin.isCollected);
  EXPECT_FLOAT_EQ(game::GlobalValue::SavedCoins(), 10.0f);

  // Falling: collectable, then it lands on the floor and rests there.
  ASSERT_TRUE(world.StepUntil([&] { return coin.allowCollect; }, Frames(1.0f)));
  const double fallStart = Time::time();
  world.StepSeconds(2.0f);
  ASSERT_TRUE(obj);
  EXPECT_GT(coin.transform().position().y, -0.1f) << "it rests on the ground";
  EXPECT_LT(coin.transform().position().y, 0.6f);

  // Six seconds after it started to fall it is gone.
  world.StepSeconds(static_cast<float>(fallStart + 5.8 - Time::time()));
  EXPECT_TRUE(obj);
  world.StepSeconds(0.4f);
  EXPECT_FALSE(obj);
  EXPECT_FLOAT_EQ(game::GlobalValue::SavedCoins(), 10.0f);
}

TEST_F(PickupScene, DroppedItemLandsNearTheHeroAndIsCollectedByIt) {
  game::GlobalValue::SetSavedCoins(10);
  Playing({0.0f, 0.0f});
  ItemType& coin = Item(ItemType::Type::coin, {0.0f, 1.0f});
  coin.Init(true, {0.0f, 2.0f});
  Ref<SceneObject> obj(&coin.object());
  world.StepSeconds(2.0f);
  EXPECT_FALSE(obj);
  EXPECT_FLOAT_EQ(game::GlobalValue::SavedCoins(), 11.0f);
}

TEST_F(PickupScene, InitKeepsTheItemsOwnPushWhenGivenNone) {
  ItemType& it = Item(ItemType::Type::coin, {0.0f, 0.0f});
  it.forceSpawn = {-2.0f, 7.0f};
  it.Init(true, vec2(0.0f));
  EXPECT_TRUE(it.gravity);
  EXPECT_EQ(it.forceSpawn, vec2(-2.0f, 7.0f));
  it.Init(false, {1.0f, 4.0f});
  EXPECT_FALSE(it.gravity);
  EXPECT_EQ(it.forceSpawn, vec2(1.0f, 4.0f));
}

}  // namespace
}  // namespace pickuptest
