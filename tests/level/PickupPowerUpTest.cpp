// Speed boots, the god shield, the finish flag and the teleport pair, each met by the real hero.
#include "PickupScene.h"
#include "engine/anim/Animator.h"
#include "level/GameFinishFlag.h"
#include "level/GodItemProp.h"
#include "level/SpeedItem.h"
#include "level/Teleport.h"
#include "level/TeleportPoint.h"

namespace pickuptest {
namespace {

using game::GameState;

// Puts triggers in the way of the real hero and checks what the contact does to hero, store, game
// state and sounds. Some tests create the trigger inside the standing hero; the flag and teleport
// tests start the hero at x = -3 and later set its position onto the trigger, so the scene can be
// arranged before contact. Playing has to run before gm or hero is used, as it creates both.
class PowerUps : public PickupScene {
 protected:
  SceneObject& Trigger(const char* name, vec2 at) {
    SceneObject& o = PickupObject(name, at);
    o.Get<CircleCollider>()->SetIsTrigger(true);
    return o;
  }
};

TEST_F(PowerUps, SpeedBootsBoostTheHeroForTheirTime) {
  Player& p = Playing();
  SceneObject& o = Trigger("Boots", {0.0f, 0.5f});
  auto& s = o.Add<game::SpeedItem>();
  s.mulSpeed = 2.0f;
  s.time = 1.0f;
  s.sound = Clip(AudioClip::Silence("boots", 0.05f));
  Ref<SceneObject> obj(&o);
  world.StepSeconds(0.2f);
  // The boots are gone while the boost still runs, so its timing can't depend on the pickup object
  // staying alive.
  EXPECT_FALSE(obj);
  EXPECT_FLOAT_EQ(p.mulSpeedc, 2.0f);
  EXPECT_EQ(sounds->Count("boots"), 1);
  world.StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(p.mulSpeedc, 1.0f);
}

TEST_F(PowerUps, GodShieldStartsGodModeAtOnce) {
  Player& p = Playing();
  SceneObject& o = Trigger("God", {0.0f, 0.5f});
  o.Add<game::GodItemProp>();
  world.StepSeconds(0.2f);
  EXPECT_TRUE(p.GodMode);
  EXPECT_EQ(game::GlobalValue::storeGod(), 0);
}

TEST_F(PowerUps, GodShieldNotUsedAtOnceGoesToTheStockOnce) {
  game::GlobalValue::SetstoreGod(1);
  Player& p = Playing();
  SceneObject& o = Trigger("God", {0.0f, 0.5f});
  auto& g = o.Add<game::GodItemProp>();
  g.useImmediately = false;
  Ref<SceneObject> obj(&o);
  world.StepSeconds(0.5f);
  EXPECT_FALSE(p.GodMode);
  // One pickup adds 3 to the 1 already stored; half a second of contact would show a second grant
  // as more than 4.
  EXPECT_EQ(game::GlobalValue::storeGod(), 4);
  EXPECT_FALSE(obj);
}

class FinishFlag : public PowerUps {
 protected:
  game::GameFinishFlag& Flag(vec2 at) {
    SceneObject& o = Trigger("Flag", at);
    auto& f = o.Add<game::GameFinishFlag>();
    f.sound = Clip(AudioClip::Silence("flag", 0.05f));
    flag = &o;
    return f;
  }
  // Holds the object rather than the component, because the component is removed once the level is
  // finished.
  SceneObject* flag = nullptr;
};

TEST_F(FinishFlag, HeroTouchingItWhilePlayingFinishesTheLevelOnce) {
  Playing({-3.0f, 0.0f});
  Flag({0.0f, 0.5f});
  Ref<SceneObject> obj(flag);
  // At 3 units apart the hero can't touch the flag, as the two reach only 0.3 + 0.3 along x.
  world.StepSeconds(0.2f);
  EXPECT_EQ(gm->State, GameState::Playing);
  hero->transform().SetPosition({0.0f, 0.0f, 0.0f});
  world.StepSeconds(0.2f);
  EXPECT_EQ(gm->State, GameState::Finish);
  EXPECT_EQ(sounds->Count("flag"), 1);
  ASSERT_TRUE(obj) << "the flag stays";
  EXPECT_EQ(flag->Get<game::GameFinishFlag>(), nullptr) << "its component is gone";
  // Touching it again does nothing more.
  hero->transform().SetPosition({-3.0f, 0.0f, 0.0f});
  // Stepping while apart ends the old contact, so the return is a new one.
  world.StepSeconds(0.2f);
  hero->transform().SetPosition({0.0f, 0.0f, 0.0f});
  world.StepSeconds(0.2f);
  EXPECT_EQ(sounds->Count("flag"), 1);
}

struct FlagCase {
  const char* name;
  GameState state;
  bool heroDead;
};

class FlagIgnored : public FinishFlag, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlagIgnored, FlagDoesNothingOutsidePlayOrForADeadHero) {
  Playing({-3.0f, 0.0f});
  Flag({0.0f, 0.5f});
  // Set after Playing, whose StartGame would put the state back to Playing, and before the move,
  // so that the first contact already sees it.
  gm->State = GetParam().state;
  hero->isDead = GetParam().heroDead;
  hero->transform().SetPosition({0.0f, 0.0f, 0.0f});
  world.StepSeconds(0.3f);
  EXPECT_EQ(gm->State, GetParam().state);
  EXPECT_EQ(sounds->Count("flag"), 0);
  EXPECT_NE(flag->Get<game::GameFinishFlag>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlagIgnored,
                         ::testing::Values(FlagCase{"finishedByABoss", GameState::Finish, false},
                                           FlagCase{"gameOver", GameState::Dead, false},
                                           FlagCase{"beforeStart", GameState::Menu, false},
                                           FlagCase{"deadHero", GameState::Playing, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class Teleports : public PowerUps {
 protected:
  // Each end points to the shared component and the component refers to both ends, so a contact at
  // one end can look up the other.
  game::Teleport& Pair(vec2 a, vec2 b) {
    SceneObject& o = world.Create("Teleport");
    auto& t = o.Add<game::Teleport>();
    SceneObject& p1 = Trigger("Point1", a);
    SceneObject& p2 = Trigger("Point2", b);
    t.position1 = &p1;
    t.position2 = &p2;
    t.teleportTimer = 0.5f;
    t.sound = Clip(AudioClip::Silence("teleport", 0.05f));
    p1.Add<game::TeleportPoint>().Teleport = &t;
    p2.Add<game::TeleportPoint>().Teleport = &t;
    return t;
  }
};

TEST_F(Teleports, DestinationIsTheOtherEndAndPosition1WhenTheSpotMatchesNeither) {
  game::Teleport& t = Pair({0.0f, 0.5f}, {10.0f, 0.5f});
  EXPECT_EQ(t.Destination({0.0f, 0.5f, 0.0f}), t.position2.get());
  EXPECT_EQ(t.Destination({10.0f, 0.5f, 0.0f}), t.position1.get());
  // The match is tight: 0.001 off position1 no longer counts as standing on it, so the fallback
  // gives position1 itself.
  EXPECT_EQ(t.Destination({0.001f, 0.5f, 0.0f}), t.position1.get());
  t.position1 = nullptr;
  // With position1 cleared the spot matches neither end, and the fallback to position1 yields
  // null.
  EXPECT_EQ(t.Destination({0.0f, 0.5f, 0.0f}), nullptr);
}

TEST_F(Teleports, HeroSteppingOnOneEndArrivesAtTheOtherAndStaysThere) {
  Playing({-3.0f, 0.0f});
  Pair({0.0f, 0.5f}, {10.0f, 0.5f});
  hero->transform().SetPosition({0.0f, 0.0f, 0.0f});
  // Nothing here walks the hero, so passing x = 9 means the jump took place.
  ASSERT_TRUE(world.StepUntil([&] { return hero->transform().position().x > 9.0f; }, Frames(2.0f)));
  EXPECT_EQ(sounds->Count("teleport"), 1);
  // The hero now stands in the other trigger; a return trip in these 2 s would move x and add a
  // second sound.
  world.StepSeconds(2.0f);
  EXPECT_NEAR(hero->transform().position().x, 10.0f, 0.05f);
  EXPECT_TRUE(hero->isPlaying());
  EXPECT_EQ(sounds->Count("teleport"), 1);
}

TEST_F(Teleports, TheJumpFlashesAtBothEndsAndTheHeroShowsAtOnceWhereItArrives) {
  SceneObject& flash = EffectTemplate("Flash");
  Pool({{&flash, 2}});
  Player& p = Playing({-3.0f, 0.0f});
  auto* sprite = p.imageCharacterSprite.get();
  ASSERT_NE(sprite, nullptr);
  game::Teleport& t = Pair({0.0f, 0.5f}, {10.0f, 0.5f});
  t.effect = &flash;
  hero->transform().SetPosition({0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(world.StepUntil([&] { return hero->transform().position().x > 9.0f; }, Frames(2.0f)));
  EXPECT_EQ(EffectProbe::enables, 2);  // where it left and where it arrives
  EXPECT_NEAR(EffectProbe::lastAt.x, 10.0f, 0.05f);
  // Seen again within a third of a second, still standing for the rest of the wait.
  world.StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
  EXPECT_FALSE(hero->isPlaying());
  world.StepSeconds(0.5f);
  EXPECT_TRUE(hero->isPlaying());
}

TEST_F(Teleports, AHeroNotInPlayIsNotSent) {
  Playing({-3.0f, 0.0f});
  Pair({0.0f, 0.5f}, {10.0f, 0.5f});
  hero->SetisPlaying(false);
  hero->transform().SetPosition({0.0f, 0.0f, 0.0f});
  // Twice the teleportTimer of 0.5 s, long enough for a jump to show.
  world.StepSeconds(1.0f);
  EXPECT_NEAR(hero->transform().position().x, 0.0f, 0.05f);
  EXPECT_EQ(sounds->Count("teleport"), 0);
}

}  // namespace
}  // namespace pickuptest
