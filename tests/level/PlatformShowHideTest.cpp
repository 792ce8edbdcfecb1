// Platforms that appear in turn: two neighbours at a time, stepping forward every showTime.
#include "LevelScene.h"
#include "level/ShowHidePlatformer.h"

namespace leveltest {
namespace {

class ShowHide : public LevelScene {
 protected:
  game::ShowHidePlatformer& Make(int count) {
    SceneObject& o = world.Create("Row");
    auto& s = o.Add<game::ShowHidePlatformer>();
    // With one second per step, the seconds a test lets pass equal the number of steps the pair
    // takes.
    s.showTime = 1.0f;
    for (int i = 0; i < count; ++i) {
      SceneObject& p = world.Create("P" + std::to_string(i), &o);
      s.platformers.push_back(&p);
      // Same objects in the same order as the component's list, so index i of Visible() is
      // platformer i.
      shown.push_back(&p);
    }
    return s;
  }
  std::vector<bool> Visible() const {
    std::vector<bool> v;
    for (SceneObject* p : shown) v.push_back(p->activeSelf());
    return v;
  }
  std::vector<SceneObject*> shown;
};

TEST_F(ShowHide, TwoNeighboursShowAndThePairStepsRoundTheList) {
  Make(3);
  world.Step();
  EXPECT_EQ(Visible(), (std::vector<bool>{true, false, true}));  // 0 and the one before it
  // The half second moves the later checks to 1.5, 2.5 and 3.5 s, midway between steps, where a
  // frame of rounding cannot change the result.
  world.StepSeconds(0.5f);
  EXPECT_EQ(Visible(), (std::vector<bool>{true, false, true}));
  world.StepSeconds(1.0f);
  EXPECT_EQ(Visible(), (std::vector<bool>{true, true, false}));
  world.StepSeconds(1.0f);
  EXPECT_EQ(Visible(), (std::vector<bool>{false, true, true}));
  // The third step wraps: after the pairs 2+0, 0+1 and 1+2, the row is back at 2+0.
  world.StepSeconds(1.0f);
  EXPECT_EQ(Visible(), (std::vector<bool>{true, false, true}));
}

TEST_F(ShowHide, ASinglePlatformerStaysVisible) {
  Make(1);
  // With one entry, the current platformer and the one before it are the same object, so hiding
  // the old one must not hide the new. The four rounds reach 2.4 s and cross two step times.
  for (int i = 0; i < 4; ++i) {
    world.StepSeconds(0.6f);
    EXPECT_EQ(Visible(), (std::vector<bool>{true}));
  }
}

TEST_F(ShowHide, AStoppedRowHoldsItsPair) {
  auto& s = Make(3);
  world.Step();
  // Set after the first frame, so the starting pair is already up when the row stops.
  s.isStop = true;
  world.StepSeconds(3.0f);
  EXPECT_EQ(Visible(), (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace leveltest
