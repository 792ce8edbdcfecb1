/*
 * Tests which component supplies the game's defaults and key bindings as scenes and holders come
 * and go, and how such a holder is filled from JSON. The tests add holders to a small world in a
 * chosen order, look at Instance straight away, and step the world before checking work that
 * belongs to a frame, such as copying the bullet limit or removing a surplus holder. GlobalValue
 * is static and shared by the tests, so the fixture resets its run values before and after each
 * one.
 */
#include "core/DefaultValue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/CoreEnumNames.h"
#include "core/DefaultValueKeyboard.h"
#include "core/GlobalValue.h"
#include "core/KeyBindings.h"
#include "engine/core/TypeInfo.h"
#include "engine/testing/World.h"

using engine::Key;
using game::DefaultValue;
using game::DefaultValueKeyboard;
using game::GlobalValue;
using game::KeyBindings;

namespace {

class Defaults : public ::testing::Test {
 protected:
  void SetUp() override { GlobalValue::ResetRunValues(); }
  void TearDown() override { GlobalValue::ResetRunValues(); }
  // Setting the limit after Add is early enough, because it is copied on the first frame. The
  // default of 6 equals the value after a reset, so a test that wants to see the copy must pass
  // another number.
  DefaultValue& Holder(const char* name, int bulletLimit = 6) {
    auto& d = world.Create(name).Add<DefaultValue>();
    d.normalBulletLimited = bulletLimit;
    return d;
  }
  engine::testing::World world;
};

TEST_F(Defaults, FirstHolderIsKeptAcrossScenes) {
  DefaultValue& first = Holder("first", 8);
  EXPECT_EQ(DefaultValue::Instance.get(), &first);
  // The persistent scene is left alone by ReplaceScene, which is why this holder is still there
  // after the change to MainMenu below.
  EXPECT_EQ(first.object().scene(), &world.runtime().persistentScene());
  EXPECT_EQ(GlobalValue::normalBulletLimited, 6);  // copied on its first frame, not before
  world.Step();
  EXPECT_EQ(GlobalValue::normalBulletLimited, 8);

  world.runtime().ReplaceScene("MainMenu", 1);
  world.Step();
  ASSERT_TRUE(DefaultValue::Instance);
  EXPECT_EQ(DefaultValue::Instance.get(), &first);

  // The next scene brings its own copy; it goes, and so does its capacity.
  DefaultValue& second = Holder("second", 20);
  EXPECT_EQ(DefaultValue::Instance.get(), &first);
  // Taken while the second holder is alive: after the step the plain reference must not be used,
  // whereas the Ref turns false.
  engine::Ref<DefaultValue> secondRef(second);
  world.Step();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(world.runtime().FindByName("second", true), nullptr);
  EXPECT_EQ(GlobalValue::normalBulletLimited, 8);
  EXPECT_EQ(DefaultValue::Instance.get(), &first);
}

// On an inactive object neither adding the component nor stepping a frame claims Instance.
// Activation does so at once, without a further step.
TEST_F(Defaults, HolderCreatedInactiveTakesOverWhenActivated) {
  auto& o = world.Create("later");
  o.SetActive(false);
  auto& d = o.Add<DefaultValue>();
  world.Step();
  EXPECT_FALSE(DefaultValue::Instance);
  o.SetActive(true);
  EXPECT_EQ(DefaultValue::Instance.get(), &d);
}

TEST_F(Defaults, KeyboardHolderStandsInOnlyWithoutDefaults) {
  EXPECT_EQ(game::CurrentKeyBindings(), nullptr);
  // With no holder at all the bindings are null, yet BoundKey still answers, with Key::None.
  EXPECT_EQ(game::BoundKey(&KeyBindings::keyJump), Key::None);

  auto& kb = world.Create("keys").Add<DefaultValueKeyboard>();
  kb.keyJump = Key::UpArrow;
  EXPECT_EQ(DefaultValueKeyboard::Instance.get(), &kb);
  EXPECT_EQ(game::BoundKey(&KeyBindings::keyJump), Key::UpArrow);

  // A later keyboard holder takes over while there are no defaults.
  auto& kb2 = world.Create("keys2").Add<DefaultValueKeyboard>();
  // Set after Add and still found, since BoundKey looks the key up in the current holder on each
  // call.
  kb2.keyJump = Key::W;
  EXPECT_EQ(game::BoundKey(&KeyBindings::keyJump), Key::W);

  // The defaults holder wins over the keyboard holder.
  DefaultValue& d = Holder("defaults");
  d.keyJump = Key::Return;
  EXPECT_EQ(game::CurrentKeyBindings(), &d);
  EXPECT_EQ(game::BoundKey(&KeyBindings::keyJump), Key::Return);

  // With defaults present, a new keyboard holder removes its own object.
  auto& third = world.Create("keys3");
  third.Add<DefaultValueKeyboard>();
  EXPECT_EQ(DefaultValueKeyboard::Instance.get(), &kb2);
  // The newcomer is gone after this step, but keys2 stays: a keyboard holder that was there before
  // the defaults is outranked, not removed.
  world.Step();
  EXPECT_EQ(world.runtime().FindByName("keys3", true), nullptr);
  EXPECT_NE(world.runtime().FindByName("keys2"), nullptr);
}

TEST_F(Defaults, DefaultBindingsAreDistinctAndNamed) {
  game::RegisterCoreEnumNames();
  DefaultValue d;
  DefaultValueKeyboard k;
  // Pointers to members of the shared base let one loop compare the same binding in both holders.
  Key KeyBindings::*all[] = {&KeyBindings::keyMoveLeft,    &KeyBindings::keyMoveRight,
                             &KeyBindings::keyMoveDown,    &KeyBindings::keyJump,
                             &KeyBindings::keyMelee,       &KeyBindings::keyNormalBullet,
                             &KeyBindings::keyPowerBullet, &KeyBindings::keyGod,
                             &KeyBindings::keyPause,       &KeyBindings::keyDogge};
  // A set drops duplicates, so its size matches the list only if no two actions share a key.
  std::set<Key> seen;
  for (auto b : all) {
    EXPECT_NE(d.*b, Key::None);
    EXPECT_EQ(d.*b, k.*b);
    seen.insert(d.*b);
  }
  EXPECT_EQ(seen.size(), std::size(all));
  EXPECT_EQ(d.keyJump, Key::Space);
  EXPECT_EQ(d.keyPause, Key::Escape);
  EXPECT_EQ(d.keyDogge, Key::LeftShift);
}

TEST_F(Defaults, EditorFieldsReadFromData) {
  // The JSON below gives enum values as text, so their names are registered before anything is
  // read.
  game::RegisterCoreEnumNames();
  const engine::TypeInfo& t = engine::Types::Of<DefaultValue>();
  const char* names[] = {"continueAdType",
                         "defaultLives",
                         "defaultCoin",
                         "normalBulletType",
                         "normalBulletLimited",
                         "defaultBulletMax",
                         "defaultBullet",
                         "defaultPowerBullet",
                         "defaultGodItem",
                         "livePrice",
                         "bulletPrice",
                         "powerBulletPrice",
                         "godPrice",
                         "char2Price",
                         "char3Price",
                         "gotoCheckpointAd",
                         "nextLevelAd",
                         "restartLevelAd",
                         "rewardedLives",
                         "keyMoveLeft",
                         "keyMoveRight",
                         "keyMoveDown",
                         "keyJump",
                         "keyMelee",
                         "keyNormalBullet",
                         "keyPowerBullet",
                         "keyGod",
                         "keyPause",
                         "keyDogge"};
  for (const char* n : names) EXPECT_NE(t.FindField(n), nullptr) << n;
  // The loop finds missing fields and this count finds extra ones: a newly declared field fails
  // here until its name joins the list.
  EXPECT_EQ(t.fields.size(), std::size(names));
  EXPECT_EQ(engine::Types::Of<DefaultValueKeyboard>().fields.size(), 10u);

  DefaultValue d;
  engine::FieldContext ctx;
  ctx.file = "defaults.prefab.json";
  engine::ReadFields(static_cast<engine::Component*>(&d), t.fields,
                     engine::Json{{"normalBulletType", "HoldShooting"},
                                  {"continueAdType", "None"},
                                  {"keyJump", "W"},
                                  {"keyPause", "F3"},
                                  {"defaultCoin", 500},
                                  {"keyMelee", "NoSuchKey"}},
                     ctx);
  EXPECT_EQ(d.normalBulletType, game::NormalBulletType::HoldShooting);
  EXPECT_EQ(d.continueAdType, game::ContinueAdType::None);
  EXPECT_EQ(d.keyJump, Key::W);
  EXPECT_EQ(d.keyPause, Key::F3);
  EXPECT_EQ(d.defaultCoin, 500);
  EXPECT_EQ(d.keyMelee, Key::J);  // a bad name keeps the default and is reported
  // Exactly one warning also shows that the five good entries were read without complaint.
  EXPECT_EQ(ctx.warnings, 1);
}

}  // namespace
