// Scrolls: the reward is paid once ever, the mark goes to the store, and a scroll collected in an
// earlier run is shown filled and taken out of the level at play start.
#include "PickupScene.h"
#include "level/ScrollItem.h"

namespace pickuptest {
namespace {

using game::GlobalValue;
using game::ScrollItem;

class Scrolls : public PickupScene {
 protected:
  ScrollItem& Scroll(int id, vec2 at) {
    SceneObject& o = PickupObject("Scroll", at);
    o.Get<CircleCollider>()->SetIsTrigger(true);
    ScrollItem& s = o.Add<ScrollItem>();
    s.ID = id;
    s.sound = Clip(AudioClip::Silence("scroll", 0.05f));
    return s;
  }
  FakeHud& Hud() { return world.Create("HUD").Add<FakeHud>(); }
};

TEST_F(Scrolls, HeroWalkingIntoAScrollCollectsItOnceWithEveryReward) {
  GlobalValue::levelPlaying = 4;
  GlobalValue::SetSavedCoins(100);
  Defaults();
  FakeHud& hud = Hud();
  Playing({0.0f, 0.0f}, 3);
  ASSERT_EQ(gm->gameLifes, 2);
  gm->gameLifes = 1;  // one spare life used already
  ScrollItem& s = Scroll(2, {3.0f, 0.5f});
  Ref<SceneObject> obj(&s.object());
  hero->transform().SetPosition({3.0f, 0.0f, 0.0f});
  world.StepSeconds(0.5f);

  EXPECT_FALSE(obj);
  EXPECT_EQ(GlobalValue::Scroll(), 1);
  EXPECT_TRUE(GlobalValue::IsScrollLevelAte(4, 2));
  EXPECT_EQ(SettingsStore::Instance().GetInt("AteScroll42", 0), 1);
  EXPECT_FALSE(GlobalValue::IsScrollLevelAte(4, 1));
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 150.0f);
  EXPECT_EQ(gm->gameLifes, 2);
  ASSERT_EQ(hud.scrolls.size(), 1u);
  EXPECT_EQ(hud.scrolls[0], std::make_pair(2, false));
  EXPECT_EQ(hud.lifeUpdates, 1);
  EXPECT_EQ(sounds->Count("scroll"), 1);
}

TEST_F(Scrolls, RepeatedCollectGivesNothingMore) {
  Defaults();
  GlobalValue::SetSavedCoins(0);
  ScrollItem& s = Scroll(1, {0.0f, 0.0f});
  s.Collect();
  s.Collect();
  EXPECT_EQ(GlobalValue::Scroll(), 1);
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 50.0f);
}

TEST_F(Scrolls, WithoutTheDefaultsHolderNothingIsMarked) {
  GlobalValue::SetSavedCoins(0);
  Scroll(1, {0.0f, 0.0f}).Collect();
  EXPECT_EQ(GlobalValue::Scroll(), 0);
  EXPECT_FALSE(GlobalValue::IsScrollLevelAte(1));
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 50.0f);
}

struct LifeCase {
  int savedLives, spareBefore, spareAfter;
};

TEST(ScrollLives, OneMoreSpareLifeNeverMoreThanOwnedMinusOne) {
  // Two owned lives and one spare stays at one; with no owned life the bounds never cross.
  const LifeCase cases[] = {{2, 1, 1}, {3, 1, 2}, {3, 2, 2}, {5, 0, 1}, {1, 0, 0}, {0, 0, 0}, {3, 7, 2}};
  for (const LifeCase& c : cases)
    EXPECT_EQ(ScrollItem::LivesAfterReward(c.spareBefore, c.savedLives), c.spareAfter)
        << c.savedLives << " owned, " << c.spareBefore << " spare";
}

TEST_F(Scrolls, AScrollCollectedInAnEarlierRunIsFilledAndRemovedAtPlayStart) {
  GlobalValue::levelPlaying = 3;
  Defaults();
  GlobalValue::SetScrollLevelAte(1);
  GlobalValue::SetSavedCoins(10);
  FakeHud& hud = Hud();
  ScrollItem& first = Scroll(1, {5.0f, 0.5f});
  ScrollItem& second = Scroll(2, {8.0f, 0.5f});
  Ref<SceneObject> one(&first.object()), two(&second.object());
  Playing();  // StartGame broadcasts IPlay
  world.Step();
  EXPECT_FALSE(one);
  EXPECT_TRUE(two);
  ASSERT_EQ(hud.scrolls.size(), 1u);
  EXPECT_EQ(hud.scrolls[0], std::make_pair(1, true));
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 10.0f);
  EXPECT_EQ(GlobalValue::Scroll(), 0);
}

TEST_F(Scrolls, AScrollThatComesOutOfABlockDuringPlayHonoursItsStoredMark) {
  GlobalValue::levelPlaying = 2;
  Defaults();
  FakeHud& hud = Hud();
  Playing({0.0f, 0.0f}, 3);
  GlobalValue::SetSavedCoins(10);
  // Collected in an earlier run; this run's copy only appears when its block is hit.
  GlobalValue::SetScrollLevelAte(3);
  ScrollItem& late = Scroll(3, {6.0f, 0.5f});
  Ref<SceneObject> obj(&late.object());
  world.Step();
  EXPECT_FALSE(obj);
  ASSERT_EQ(hud.scrolls.size(), 1u);
  EXPECT_EQ(hud.scrolls[0], std::make_pair(3, true));
  // Even one touched in the frame it appears pays nothing again.
  ScrollItem& touched = Scroll(3, {6.0f, 0.5f});
  touched.Collect();
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 10.0f);
  EXPECT_EQ(GlobalValue::Scroll(), 0);
  EXPECT_EQ(gm->gameLifes, 2);
  // A scroll not collected before still pays when it comes out during play.
  ScrollItem& fresh = Scroll(1, {0.0f, 0.5f});
  Ref<SceneObject> freshObj(&fresh.object());
  world.StepSeconds(0.3f);
  EXPECT_FALSE(freshObj);
  EXPECT_EQ(GlobalValue::Scroll(), 1);
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 60.0f);
}

}  // namespace
}  // namespace pickuptest
