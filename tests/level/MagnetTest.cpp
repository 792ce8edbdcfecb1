// The magnet: the pickup switches the hero's field on for its time (a second one restarts it), and
// coins inside the working field fly to the hero and are collected by it.
#include "PickupScene.h"
#include "level/Magnet.h"
#include "level/MagnetItem.h"
#include "level/Star.h"

namespace pickuptest {
namespace {

using game::Magnet;

class Magnets : public PickupScene {
 protected:
  // The field around the hero: a trigger of radius 3 on its own kinematic body, so that what it
  // touches is not taken for the hero's own contacts.
  Magnet& Field(Player& p) {
    SceneObject& o = world.Create("Magnet", &p.object());
    o.SetActive(false);  // set up first, as a loaded level is
    o.SetLayer(L("Trigger"));
    o.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    o.Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
    auto& c = o.Add<CircleCollider>();
    c.SetRadius(3.0f);
    c.SetIsTrigger(true);
    icon = &world.Create("Icon", &o);
    Magnet& m = o.Add<Magnet>();
    m.icon = icon;
    o.SetActive(true);
    return m;
  }
  game::MagnetItem& Pickup(vec2 at, float timeUse) {
    SceneObject& o = PickupObject("MagnetItem", at);
    o.Get<CircleCollider>()->SetIsTrigger(true);
    auto& m = o.Add<game::MagnetItem>();
    m.timeUse = timeUse;
    m.sound = Clip(AudioClip::Silence("magnet", 0.05f));
    m.Effect = &EffectTemplate();
    return m;
  }
  SceneObject* icon = nullptr;
};

TEST_F(Magnets, PickupSwitchesTheFieldOnForItsTimeAndASecondRestartsIt) {
  Player& p = Playing();
  Magnet& m = Field(p);
  EXPECT_FALSE(icon->activeSelf()) << "hidden on creation";
  EXPECT_EQ(Magnet::Instance.get(), &m);
  Ref<SceneObject> item(&Pickup({0.0f, 0.5f}, 2.0f).object());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(item);
  EXPECT_TRUE(m.isWorking);
  EXPECT_TRUE(icon->activeSelf());
  EXPECT_EQ(sounds->Count("magnet"), 1);
  EXPECT_EQ(EffectProbe::enables, 1);

  world.StepSeconds(1.5f);
  m.ActiveMagnet(2.0f);  // a second magnet: the full time again
  world.StepSeconds(1.5f);
  EXPECT_TRUE(m.isWorking);
  world.StepSeconds(0.7f);
  EXPECT_FALSE(m.isWorking);
  EXPECT_FALSE(icon->activeSelf());
}

TEST_F(Magnets, WorkingFieldPullsCoinsToTheHeroWhoCollectsThem) {
  game::GlobalValue::SetSavedCoins(0);
  Player& p = Playing();
  Magnet& m = Field(p);
  ItemType& near = Item(ItemType::Type::coin, {2.5f, 0.5f});
  ItemType& far = Item(ItemType::Type::coin, {8.0f, 0.5f});
  Ref<SceneObject> nearObj(&near.object()), farObj(&far.object());
  world.StepSeconds(0.5f);
  EXPECT_EQ(near.object().GetAll<game::Star>().size(), 0u) << "an idle field pulls nothing";
  EXPECT_NEAR(near.transform().position().x, 2.5f, 1e-5f);

  m.ActiveMagnet(10.0f);
  world.StepSeconds(0.1f);
  ASSERT_TRUE(nearObj);
  EXPECT_GE(near.object().GetAll<game::Star>().size(), 2u) << "one more mover each step in the field";
  EXPECT_LT(near.transform().position().x, 2.5f);
  ASSERT_TRUE(world.StepUntil([&] { return !nearObj; }, Frames(3.0f)));
  EXPECT_FLOAT_EQ(game::GlobalValue::SavedCoins(), 1.0f);
  ASSERT_TRUE(farObj);
  EXPECT_NEAR(far.transform().position().x, 8.0f, 1e-5f);
  EXPECT_TRUE(far.object().GetAll<game::Star>().empty());
}

TEST_F(Magnets, FieldIgnoresWhatIsNotACoin) {
  Player& p = Playing();
  Magnet& m = Field(p);
  m.ActiveMagnet(10.0f);
  ItemType& heart = Item(ItemType::Type::hearth, {2.5f, 0.5f});
  world.StepSeconds(0.5f);
  EXPECT_TRUE(heart.object().GetAll<game::Star>().empty());
}

TEST_F(Magnets, WithoutAFieldThePickupOnlyPlaysItsSoundAndEffect) {
  Playing();
  Ref<SceneObject> item(&Pickup({0.0f, 0.5f}, 2.0f).object());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(item);
  EXPECT_EQ(sounds->Count("magnet"), 1);
  EXPECT_EQ(EffectProbe::enables, 1);
}

TEST_F(Magnets, StarMovesItsObjectStraightToTheHero) {
  Player& p = Playing({0.0f, 0.0f});
  SceneObject& o = world.Create("Thing");
  o.transform().SetPosition({3.0f, 4.0f, 0.0f});
  o.Add<game::Star>().speed = 2.0f;
  world.Step(30);  // half a second: one unit along the line
  vec3 at = o.transform().position();
  EXPECT_NEAR(glm::length(at - vec3(3.0f, 4.0f, 0.0f)), 1.0f, 0.04f);
  EXPECT_NEAR(at.x / at.y, 0.75f, 1e-3f);
  world.StepSeconds(4.0f);
  EXPECT_NEAR(glm::length(o.transform().position() - p.transform().position()), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace pickuptest
